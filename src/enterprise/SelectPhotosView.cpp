/*
 * A strip of picked photos laid out in rows of kRowPhotos, followed by an add button while there
 * is still room. reloadData rebuilds every photo view from photosArray_, places the add button in
 * the next free slot, and sets the strip's height, which it reports through
 * photosViewHeightChanged. The add button opens a source sheet presented from the delegate's page.
 * A picked photo is appended through picked, and a tapped photo is passed on to the delegate with
 * its index.
 */
#include "SelectPhotosView.h"
#include "AlertView.h"
#include "Button.h"
#include "Color.h"
#include "Image.h"
#include "ImageView.h"
#include "Layer.h"
#include "PhotoSource.h"
#include "TapGestureRecognizer.h"
#include "ViewController.h"
#include "ViewFrame.h"

SelectPhotosView::SelectPhotosView(const QRectF& frame, QWidget* parent)
    : pf::View(frame, parent),
      photoSource_(new pf::PhotoSource(this, [this](const pf::PickedPhoto& photo) { picked(photo); })) {
    setObjectName("photoView");
    // A frame 340 wide gives 100-point squares and a first height of 120.
    const double side = (frame.width() - 40) / 3;
    photosSize_ = QSizeF(side, side);
    setHeight(side + 20);
    reloadData();
}

void SelectPhotosView::setNumberOfMaxPhotos(int count) {
    numberOfMaxPhotos_ = count;
    reloadData();
}

void SelectPhotosView::setPhotosArray(const QList<QImage>& photos) {
    photosArray_ = photos;
    reloadData();
}

void SelectPhotosView::removePhotoAtIndex(int index) {
    // An index outside the list is ignored.
    if (index < 0 || index >= photosArray_.size()) return;
    photosArray_.removeAt(index);
    reloadData();
}

void SelectPhotosView::setPhotosSize(const QSizeF& size) {
    photosSize_ = size;
    // Moves only the add button; the photos take the new size at the next reloadData.
    pf::setFrame(addButton(), QRectF(QPointF(kGap, kGap), size));
}

void SelectPhotosView::setHeight(double height) {
    height_ = height;
    pf::setHeight(this, height);
    // Runs on every height change, including each one made by reloadData.
    if (photosViewHeightChanged) photosViewHeightChanged(height);
}

pf::Button* SelectPhotosView::addButton() {
    // The button is made once and kept, so reloadData can leave it in place.
    if (addButton_) return addButton_;
    addButton_ = new pf::Button(QRectF(QPointF(kGap, kGap), photosSize_), this);
    addButton_->setObjectName("addButton");
    addButton_->setImage(pf::Image::named("添加图片.png"));
    pf::Layer::of(addButton_)->setBorderWidth(0.5);
    pf::Layer::of(addButton_)->setBorderColor(pf::Color::colorWithHexString("f5f5f5"));
    pf::setBackgroundColor(addButton_, pf::Color::colorWithHexString("f5f5f5"));
    addButton_->onTouchUpInside(this, [this] { openPictureSource(); });
    return addButton_;
}

void SelectPhotosView::reloadData() {
    pf::Button* add = addButton();
    const double w = photosSize_.width(), h = photosSize_.height();
    // With no photos, the add button takes the first slot.
    if (photosArray_.isEmpty()) pf::setFrame(add, QRectF(QPointF(kGap, kGap), photosSize_));
    // Every view except the add button is deleted, and the photos are then rebuilt from the list.
    for (QWidget* child : pf::subviews(this))
        if (child != add) delete child;
    double rowTop = kGap;
    for (int i = 0; i < photosArray_.size(); ++i) {
        // Photo i goes in column i % kRowPhotos of row i / kRowPhotos.
        const int c = i % kRowPhotos, r = i / kRowPhotos;
        rowTop = r * (h + kGap) + kGap;
        auto* image = new pf::ImageView(QRectF(c * (w + kGap) + kGap, rowTop, w, h), this);
        image->setObjectName(QStringLiteral("photo%1").arg(i));
        // The tag holds the photo's index.
        pf::setTag(image, i);
        image->setContentMode(pf::ContentMode::ScaleAspectFill);
        pf::Layer::of(image)->setMasksToBounds(true);
        image->setImage(QPixmap::fromImage(photosArray_.at(i)));
        // The tap captures i, so the delegate learns which photo was touched.
        new pf::TapGestureRecognizer(image, [this, i](pf::GestureRecognizer*) { touchImage(i); });
        pf::addSubview(this, image);
    }
    // The add button shows only while the list is below the maximum.
    if (photosArray_.size() < numberOfMaxPhotos_) {
        // Column and row of the last photo; the empty case skips them through the first branch
        // below.
        const int c = int(photosArray_.size() - 1) % kRowPhotos;
        const int r = int(photosArray_.size() - 1) / kRowPhotos;
        if (photosArray_.isEmpty()) {
            rowTop = kGap;
        } else if (c + 1 == kRowPhotos) {
            rowTop = (r + 1) * (h + kGap) + kGap;
            pf::setFrame(add, QRectF(QPointF(kGap, rowTop), photosSize_));
        } else {
            // Otherwise it goes in the slot just to the right of the last photo.
            pf::setFrame(add, QRectF(QPointF((c + 1) * (w + kGap) + kGap, r * (h + kGap) + kGap), photosSize_));
        }
        pf::setHidden(add, false);
    } else {
        pf::setHidden(add, true);
    }
    // The height ends one gap below the lowest row, which holds either the add button or the last
    // photo.
    setHeight(rowTop + h + kGap);
    // Raised so the add button stays above the photo views.
    add->raise();
}

// The picture-source sheet: "打开照相机" (nothing happens on a phone without a camera),
// "从手机相册获取", and "取消" last.
void SelectPhotosView::openPictureSource() {
    SelectPhotosViewDelegate* d = delegate();
    pf::ViewController* presenter = d ? d->photosViewPresenter(this) : nullptr;
    if (!presenter) return;
    // The guarded pointer lets the sheet's callback tell if the page has gone before the album
    // opens.
    QPointer<pf::ViewController> page(presenter);
    pf::AlertView::show(QString(), QString(), {kTakePhoto, kLocalPhoto, kCancel}, this, [this, page](int index) {
        // The camera opens only on a device that has one; the index for cancel does nothing.
        if (index == 0 && pf::PhotoSource::hasCamera()) photoSource_->openCamera();
        if (index == 1 && page) photoSource_->openAlbum(page);
    });
}

void SelectPhotosView::picked(const pf::PickedPhoto& photo) {
    // The album offers only what is still free; a strip that is full takes nothing more.
    if (photosArray_.size() >= numberOfMaxPhotos_ || photo.image.isNull()) return;
    photosArray_.append(photo.image);
    reloadData();
}

void SelectPhotosView::touchImage(int index) {
    // Keeps the touched index before telling the delegate, if there is one.
    index_ = index;
    if (SelectPhotosViewDelegate* d = delegate()) d->photosViewDidSelectedPhotosAtIndex(this, index);
}
