/*
 * Holds an annotation's view state and paints its image stretched over the whole view. setImage
 * sizes the view to the image in device-independent points.
 */
#include "MapAnnotationView.h"
#include <QPainter>
#include "ViewFrame.h"

namespace qxmap {

MapAnnotationView::MapAnnotationView(std::shared_ptr<MapAnnotation> annotation, const QString& reuseIdentifier,
                                     QWidget* parent)
    : pf::View(parent), annotation_(std::move(annotation)), reuseIdentifier_(reuseIdentifier) {}

void MapAnnotationView::setImage(const QPixmap& image) {
    image_ = image;
    // A 44x60 pixel image at ratio 2 makes a 22x30 view; a ratio of zero or less counts as 1.
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
    pf::setSize(this, QSizeF(image.width() / ratio, image.height() / ratio));
    update();
}

void MapAnnotationView::paintEvent(QPaintEvent* event) {
    pf::View::paintEvent(event);
    if (image_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), image_);
}

} // namespace qxmap
