#pragma once
#include <functional>
#include "View.h"

class QPainter;

// A transparent view that paints what its owner draws with the given function and lets
// touches through: for pictures that turn beyond a view's own frame (a gauge's needle).
class QXPaintLayer : public pf::View {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&)>;
    QXPaintLayer(const QRectF& frame, Painter painter, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};
