#pragma once
#include "DelegatePtr.h"
#include "PhotoBrowserDelegate.h"
#include "ViewController.h"

namespace pf {

class ImageView;
class Label;

// The phone's photo browser: one photo at a time on black with "index/count" under it, a
// swipe to the next or previous one, and a delete button that asks the delegate to delete
// the photo shown. It is pushed on a navigation container.
class PhotoBrowser : public ViewController {
    Q_OBJECT
public:
    explicit PhotoBrowser(PhotoBrowserDelegate* delegate, QObject* parent = nullptr);

    int currentIndex() const { return index_; }
    void setCurrentPhotoIndex(int index);
    // Asks the delegate again (after a deletion).
    void reloadData();
    void deleteCurrentPhoto();

    ImageView* imageView() const { return imageView_; }
    Label* counter() const { return counter_; }

protected:
    void loadView() override;

private:
    void show();

    DelegatePtr<PhotoBrowserDelegate> delegate_;
    int index_ = 0;
    ImageView* imageView_ = nullptr;
    Label* counter_ = nullptr;
};

} // namespace pf
