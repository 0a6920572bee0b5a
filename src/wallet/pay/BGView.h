#pragma once
#include "View.h"

// The dimming cover the pay screens lay behind their alerts: black at alpha 0.5 unless
// its creator recolours it. It swallows touches, so nothing behind the alert is reached.
class BGView : public pf::View {
    Q_OBJECT
public:
    explicit BGView(const QRectF& frame, QWidget* parent = nullptr);

protected:
    bool touchesBegan(const QPointF&) override { return true; }
    bool touchesMoved(const QPointF&) override { return true; }
    bool touchesEnded(const QPointF&) override { return true; }
};
