/*
 * A view that hands every repaint to its painter function, with antialiasing and smooth pixmap
 * scaling, and lets mouse events pass through.
 */
#include "QXPaintLayer.h"
#include <QPainter>

QXPaintLayer::QXPaintLayer(const QRectF& frame, Painter painter, QWidget* parent)
    : pf::View(frame, parent), painter_(std::move(painter)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QXPaintLayer::paintEvent(QPaintEvent*) {
    if (!painter_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    painter_(p);
}
