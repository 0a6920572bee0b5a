#pragma once
#include <QPixmap>
#include "ContentMode.h"
#include "View.h"

namespace pf {

// Shows an image by its content mode (scale to fill by default). Like the phone's,
// it lets touches through to its parent unless user interaction is enabled.
class ImageView : public View {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const QRectF& frame, QWidget* parent = nullptr);
    explicit ImageView(const QPixmap& image, QWidget* parent = nullptr); // sized to the image

    QPixmap image() const { return image_; }
    void setImage(const QPixmap& image);
    QPixmap highlightedImage() const { return highlighted_; }
    void setHighlightedImage(const QPixmap& image);
    bool isHighlighted() const { return isHighlighted_; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return mode_; }
    void setContentMode(ContentMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap image_, highlighted_;
    bool isHighlighted_ = false;
    ContentMode mode_ = ContentMode::ScaleToFill;
};

} // namespace pf
