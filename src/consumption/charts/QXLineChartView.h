#pragma once
#include <QStringList>
#include "MonthLineChart.h"

// The history panel's month line chart: columns at x = 32 + 50 i whatever the width,
// "dian.png" dots joined by 1-point segments, a "dian_hover.png" ring, and above each
// point a tier badge: a text on "dang1.png" … "dang3.png", the text taken from xDangLabels
// or, with calcMonthCount, worked out by the chart. A value label that finds no room
// above its point goes beside it or is dropped.
class QXLineChartView : public MonthLineChart {
    Q_OBJECT
public:
    explicit QXLineChartView(const QRectF& frame, QWidget* parent = nullptr);

    QStringList xDangLabels;
    bool calcMonthCount = false;

    static QSizeF CalcLabelSize(const QString& text, double fontSize);
    double columnX(int index) const override { return double(int(32 + 50.0 * index)); }

protected:
    QString dotImage(int) const override { return QStringLiteral("dian.png"); }
    QString ringImage() const override { return QStringLiteral("dian_hover.png"); }
    double segmentWidth() const override { return 1; }
    double legendWidth() const override { return 32; }
    QFont aboveLabelFont() const override;
    bool labelsCrowdedBelow() const override { return false; }
    bool hasGridAndShadows() const override { return false; }
    void addBadge(int index, double m, double u, int yb, int& monthCounter) override;

private:
    // Badge text and image of column `index` for value u.
    QPair<QString, QString> badgeFor(int index, double u, int& monthCounter) const;
};
