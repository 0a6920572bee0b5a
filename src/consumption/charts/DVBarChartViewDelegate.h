#pragma once
#include <QtGlobal>

class DVBarChartView;

// Hears the bar selected in a scrolling bar chart.
class DVBarChartViewDelegate {
public:
    virtual ~DVBarChartViewDelegate() = default;
    virtual void barChartViewDidSelectedBarAtIndex(DVBarChartView*, qint64) {}
};
