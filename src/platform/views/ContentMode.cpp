/*
 * Computes where an image lands in an area for each content mode, then draws it clipped to that
 * area. The three scaling modes resize the image, and every other mode keeps its natural size and
 * pins it to a centre, edge or corner.
 */
#include "ContentMode.h"
#include <QPainter>

namespace pf {

QRectF placeImage(const QSizeF& s, const QRectF& a, ContentMode mode) {
    // An empty image size returns a null rect before the divisions below could divide by zero.
    if (s.isEmpty()) return {};
    switch (mode) {
    case ContentMode::ScaleToFill: return a;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        const double sx = a.width() / s.width(), sy = a.height() / s.height();
        // Example: a 100x50 image in a 200x200 area gives sx 2 and sy 4. Fit uses 2 and gives
        // 200x100, while fill uses 4 and gives 400x200. Both are centred, and fill spills past the
        // area.
        const double k = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        QRectF r(0, 0, s.width() * k, s.height() * k);
        r.moveCenter(a.center());
        return r;
    }
    default: break;
    }
    // Unscaled modes start centred, then move vertically and horizontally in turn; TopLeft takes
    // both moves.
    QRectF r(QPointF(0, 0), s);
    r.moveCenter(a.center());
    switch (mode) {
    case ContentMode::Top: case ContentMode::TopLeft: case ContentMode::TopRight: r.moveTop(a.top()); break;
    case ContentMode::Bottom: case ContentMode::BottomLeft: case ContentMode::BottomRight: r.moveBottom(a.bottom()); break;
    default: break;
    }
    switch (mode) {
    case ContentMode::Left: case ContentMode::TopLeft: case ContentMode::BottomLeft: r.moveLeft(a.left()); break;
    case ContentMode::Right: case ContentMode::TopRight: case ContentMode::BottomRight: r.moveRight(a.right()); break;
    default: break;
    }
    return r;
}

void drawImage(QPainter& painter, const QPixmap& image, const QRectF& area, ContentMode mode) {
    if (image.isNull() || area.isEmpty()) return;
    // The point size is used so a pixmap with ratio 2 is placed at half its pixel size.
    const QRectF target = placeImage(image.deviceIndependentSize(), area, mode);
    painter.save();
    // Clipping trims aspect-fill and oversized images to the area.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, image, QRectF(image.rect()));
    // Restoring hands the caller back its own clip and render hints.
    painter.restore();
}

} // namespace pf
