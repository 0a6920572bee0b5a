/*
 * Shows the delegate's photos one at a time. loadView builds the image view, the counter label and
 * two swipe recognisers. Every change of index goes through setCurrentPhotoIndex, which clamps the
 * index against the delegate's current count and redraws through show(). Deletion is only
 * forwarded to the delegate, and reloadData() clamps the index to whatever count the delegate
 * reports afterwards.
 */
#include "PhotoBrowser.h"
#include <algorithm>
#include "BarButtonItem.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "SwipeGestureRecognizer.h"
#include "View.h"
#include "ViewFrame.h"

namespace pf {

PhotoBrowser::PhotoBrowser(PhotoBrowserDelegate* delegate, QObject* parent) : ViewController(parent), delegate_(delegate) {
    // The delete button is built before any view exists because it lives in the navigation item,
    // not in the view.
    auto* remove = new Button(QRectF(0, 0, 44, 30));
    remove->setObjectName("photoBrowserDelete");
    remove->setTitle(QStringLiteral("删除"));
    remove->setTitleColor(Qt::white);
    remove->onTouchUpInside(this, [this] { deleteCurrentPhoto(); });
    NavigationItem::of(this)->setRightBarButtonItem(new BarButtonItem(remove, this));
}

void PhotoBrowser::loadView() {
    auto* root = new View(Screen::bounds());
    setBackgroundColor(root, Qt::black);
    imageView_ = new ImageView(QRectF(0, 0, width(root), height(root) - 40), root);
    imageView_->setObjectName("photoBrowserImage");
    imageView_->setContentMode(ContentMode::ScaleAspectFit);
    counter_ = new Label(QRectF(0, height(root) - 40, width(root), 30), root);
    counter_->setObjectName("photoBrowserCounter");
    counter_->setTextColor(Qt::white);
    counter_->setTextAlignment(Qt::AlignHCenter);
    counter_->setFont(systemFont(14));
    // A left swipe moves to the next photo; past the end, the clamp keeps the last one.
    new SwipeGestureRecognizer(root, SwipeGestureRecognizer::Left, [this](GestureRecognizer*) {
        setCurrentPhotoIndex(index_ + 1);
    });
    new SwipeGestureRecognizer(root, SwipeGestureRecognizer::Right, [this](GestureRecognizer*) {
        setCurrentPhotoIndex(index_ - 1);
    });
    setView(root);
    show();
}

void PhotoBrowser::setCurrentPhotoIndex(int index) {
    const int count = delegate_ ? delegate_->numberOfPhotosInPhotoBrowser(this) : 0;
    // The upper bound never goes below 0: with 3 photos, index 5 becomes 2; with none, any index
    // becomes 0.
    index_ = std::clamp(index, 0, std::max(0, count - 1));
    show();
}

void PhotoBrowser::reloadData() { setCurrentPhotoIndex(index_); }

void PhotoBrowser::deleteCurrentPhoto() {
    if (delegate_) delegate_->photoBrowserDeletePhotoAtIndex(this, index_);
}

void PhotoBrowser::show() {
    // When called before loadView has run, it only keeps the index.
    if (!imageView_) return;
    const int count = delegate_ ? delegate_->numberOfPhotosInPhotoBrowser(this) : 0;
    // The delegate is asked for a photo only when it reports at least one; otherwise a null image
    // clears the view.
    const QImage photo = delegate_ && count > 0 ? delegate_->photoBrowserPhotoAtIndex(this, index_) : QImage();
    imageView_->setImage(QPixmap::fromImage(photo));
    // The counter is one-based, so index 0 of 3 reads "1/3"; it is blank when there are no photos.
    counter_->setText(count > 0 ? QStringLiteral("%1/%2").arg(index_ + 1).arg(count) : QString());
}

} // namespace pf
