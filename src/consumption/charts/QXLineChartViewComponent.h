#pragma once
#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantList>

// One series of a month line chart: one entry per month column (a number or numeric
// text; a null entry is skipped), its colour and whether its values are labelled.
class QXLineChartViewComponent {
public:
    QString title;
    QVariantList points;
    QColor colour;               // invalid: #0099CC at the first drawing
    bool shouldLabelValues = false;
    QString labelFormat = QStringLiteral("%0.f度");
};
