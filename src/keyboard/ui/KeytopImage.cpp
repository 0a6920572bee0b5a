/*
 * Draws the balloon shown over a pressed key. outline() traces the head and stem as one closed
 * path on an 82 by 124 unit grid, and create() renders that path into a transparent premultiplied
 * image. create() sizes the image by `s` points per unit and by pixelsPerPoint pixels per point.
 */
#include "KeytopImage.h"
#include <QLinearGradient>
#include <QPainter>

namespace kb {

namespace {
// The stem's left side for each kind; the stem is 32 units wide.
double stemLeft(int kind) { return kind == 2 ? 15 : kind == 0 ? 35 : 25; }
}

QPainterPath KeytopImage::outline(int kind) {
    // The head spans x 15 to 67. Kind 2 gives a stem from 15 to 47, flush with the head's left
    // edge; kind 0 gives 35 to 67, flush with its right edge; kind 1 gives 25 to 57.
    const double left = stemLeft(kind), right = left + 32;
    QPainterPath p;
    p.moveTo(22, 10);
    p.lineTo(60, 10);
    p.arcTo(QRectF(53, 10, 14, 14), 90, -90);
    p.lineTo(67, 64);
    // The curve runs from the head's right side at y 64 down to the stem's right side at y 89. For
    // kind 0 both ends lie at x 67, so the side falls straight.
    p.cubicTo(67, 71, right, 82, right, 89);
    p.lineTo(right, 107);
    p.arcTo(QRectF(right - 14, 100, 14, 14), 0, -90);
    p.lineTo(left + 7, 114);
    p.arcTo(QRectF(left, 100, 14, 14), 270, -90);
    p.lineTo(left, 89);
    p.cubicTo(left, 82, 15, 71, 15, 64);
    p.lineTo(15, 17);
    p.arcTo(QRectF(15, 10, 14, 14), 180, -90);
    p.closeSubpath();
    return p;
}

QImage KeytopImage::create(int kind, double s, double pixelsPerPoint) {
    const double u = s * pixelsPerPoint;
    // The pixel size is units × s × pixelsPerPoint. For example, s 0.5 at 2 pixels per point gives
    // 82 by 124 pixels, which is 41 by 62 points.
    QImage image(QSize(qRound(kWidth * u), qRound(kHeight * u)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelsPerPoint);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The device pixel ratio already maps points to pixels, so the painter scales only by s.
    painter.scale(s, s); // the painter works in points; one unit is s points
    const QPainterPath path = outline(kind);
    const QRectF box = path.boundingRect();
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setSpread(QGradient::PadSpread);
    for (double stop : {0.0, 0.35, 0.7, 1.0}) fill.setColorAt(stop, Qt::white);
    painter.fillPath(path, fill);
    return image;
}

} // namespace kb
