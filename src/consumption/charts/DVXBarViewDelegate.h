#pragma once
#include <QtGlobal>

class DVXBarView;

// Hears the bar selected in a bar chart's bar view (by a tap or after a draw).
class DVXBarViewDelegate {
public:
    virtual ~DVXBarViewDelegate() = default;
    virtual void xBarViewDidClickButtonAtIndex(DVXBarView*, qint64) {}
};
