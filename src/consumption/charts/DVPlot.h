#pragma once
#include <QColor>
#include <QVariantList>

// One series of a scrolling line chart.
struct DVPlot {
    QColor lineColor = Qt::black;        // the line is always opaque; a filled area keeps the alpha
    QVariantList pointArray;             // values in x order: numbers or numeric texts
    QColor pointColor = Qt::black;
    QColor pointSelectedColor = QColor(255, 149, 0);
    bool chartViewFill = false;          // a filled area instead of a line
    bool withPoint = false;              // markers (and value labels) on every value
};
