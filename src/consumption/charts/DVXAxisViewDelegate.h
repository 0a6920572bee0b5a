#pragma once
#include <QtGlobal>

class DVXAxisView;

// Hears the point selected in a line chart's x-axis view (by a tap or after a draw).
class DVXAxisViewDelegate {
public:
    virtual ~DVXAxisViewDelegate() = default;
    virtual void xAxisViewDidClickButtonAtIndex(DVXAxisView*, qint64) {}
};
