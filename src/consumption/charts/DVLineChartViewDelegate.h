#pragma once
#include <QtGlobal>

class DVLineChartView;

// Hears the point selected in a scrolling line chart.
class DVLineChartViewDelegate {
public:
    virtual ~DVLineChartViewDelegate() = default;
    virtual void lineChartViewDidClickPointAtIndex(DVLineChartView*, qint64) {}
};
