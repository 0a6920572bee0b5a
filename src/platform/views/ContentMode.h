#pragma once
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace pf {

// How an image fills the rectangle it is drawn in.
enum class ContentMode {
    ScaleToFill, ScaleAspectFit, ScaleAspectFill,
    Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight,
};

// Where `imageSize` (points) lands in `area` for the mode.
QRectF placeImage(const QSizeF& imageSize, const QRectF& area, ContentMode mode);
// Draws the image in `area` (clipped to it) by the mode.
void drawImage(QPainter& painter, const QPixmap& image, const QRectF& area, ContentMode mode);

} // namespace pf
