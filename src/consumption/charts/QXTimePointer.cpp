/*
 * Paints the needle as a white triangle turned about the view's centre. Each setter stores its
 * value and asks for a repaint.
 */
#include "QXTimePointer.h"
#include <QPainter>
#include <QPainterPath>

QXTimePointer::QXTimePointer(const QRectF& frame, QWidget* parent) : pf::View(frame, parent) {
    setObjectName(QStringLiteral("QXTimePointer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QXTimePointer::setNeedleSize(const QSizeF& size) {
    needle_ = size;
    update();
}

void QXTimePointer::setRotation(double degrees) {
    rotation_ = degrees;
    update();
}

void QXTimePointer::paintEvent(QPaintEvent*) {
    if (needle_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(rotation_);
    const double w = needle_.width(), h = needle_.height();
    QPainterPath triangle;
    // The apex lies h above the centre and the base runs w/2 either side of it. For example, size
    // 8×40 gives apex (0,−40) and base (−4,0) to (4,0).
    triangle.moveTo(0, -h);
    triangle.lineTo(-w / 2, 0);
    triangle.lineTo(w / 2, 0);
    triangle.closeSubpath();
    p.fillPath(triangle, Qt::white);
}
