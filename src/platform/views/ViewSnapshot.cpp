/*
 * Renders a view and its children into a transparent image whose size is rounded up to whole
 * pixels.
 */
#include "ViewSnapshot.h"
#include "Overflow.h"
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace pf {

QImage snapshot(QWidget* view, double scale) {
    // The view's frame, not the children it reaches over beyond it.
    const QRect own = ownRect(view);
    if (!view || own.width() <= 0 || own.height() <= 0 || scale <= 0) return {};
    // Example: own size 101x40 at scale 1.5 gives ceil(151.5) by 60, a 152x60 image.
    QImage image(int(std::ceil(own.width() * scale)), int(std::ceil(own.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    view->render(&painter, QPoint(), QRegion(own), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

} // namespace pf
