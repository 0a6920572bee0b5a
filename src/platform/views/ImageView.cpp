/*
 * Paints the normal or highlighted pixmap into its own rect by the content mode; every setter
 * repaints.
 */
#include "ImageView.h"
#include "Overflow.h"
#include "ViewFrame.h"
#include <QPainter>

namespace pf {

// Interaction is off, so touches pass through to the parent.
ImageView::ImageView(QWidget* parent) : View(parent) { setUserInteractionEnabled(this, false); }

ImageView::ImageView(const QRectF& f, QWidget* parent) : ImageView(parent) { setFrame(this, f); }

ImageView::ImageView(const QPixmap& image, QWidget* parent) : ImageView(parent) {
    setImage(image);
    // The frame is sized in points, so a 100x100 pixel image at ratio 2 gets a 50x50 frame.
    setFrame(this, QRectF(QPointF(0, 0), image.deviceIndependentSize()));
}

void ImageView::setImage(const QPixmap& image) { image_ = image; update(); }
void ImageView::setHighlightedImage(const QPixmap& image) { highlighted_ = image; update(); }
void ImageView::setHighlighted(bool h) { isHighlighted_ = h; update(); }
void ImageView::setContentMode(ContentMode mode) { mode_ = mode; update(); }

void ImageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // When highlighted but no highlighted image is set, the normal image is shown.
    const QPixmap& shown = isHighlighted_ && !highlighted_.isNull() ? highlighted_ : image_;
    drawImage(p, shown, ownRect(this), mode_);
}

} // namespace pf
