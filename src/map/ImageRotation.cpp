/*
 * Turns a pixmap about its centre onto a transparent canvas of the same pixel size and device
 * pixel ratio, so any corners that turn outside that rectangle are cut off.
 */
#include "ImageRotation.h"
#include <QPainter>
#include <QTransform>

namespace qxmap {

QPixmap ImageRotation::imageRotatedByDegrees(const QPixmap& image, double degrees) {
    if (image.isNull()) return image;
    QPixmap out(image.size());
    out.setDevicePixelRatio(image.devicePixelRatio());
    out.fill(Qt::transparent);
    // The painter works in device-independent units, so the centre comes from
    // deviceIndependentSize and not from the pixel size.
    const QSizeF size = image.deviceIndependentSize();
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(size.width() / 2.0, size.height() / 2.0);
    p.rotate(degrees); // positive angles turn clockwise on the screen
    p.drawPixmap(QPointF(-size.width() / 2.0, -size.height() / 2.0), image);
    p.end();
    return out;
}

} // namespace qxmap
