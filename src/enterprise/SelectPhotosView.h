#pragma once
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <functional>
#include "DelegatePtr.h"
#include "SelectPhotosViewDelegate.h"
#include "View.h"

namespace pf {
class Button;
class PhotoSource;
struct PickedPhoto;
}

// The photo strip: the chosen pictures three to a row, and after them an add button that
// offers the camera or the album, until numberOfMaxPhotos are chosen (pictures beyond it are
// not taken). The strip is as tall as the rows it uses and tells its height to
// photosViewHeightChanged; a tapped picture is reported to the delegate.
class SelectPhotosView : public pf::View {
    Q_OBJECT
public:
    static constexpr int kRowPhotos = 3;
    static constexpr double kGap = 10;

    explicit SelectPhotosView(const QRectF& frame, QWidget* parent = nullptr);

    SelectPhotosViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SelectPhotosViewDelegate* delegate) { delegate_ = delegate; }

    int numberOfMaxPhotos() const { return numberOfMaxPhotos_; }
    void setNumberOfMaxPhotos(int count);
    int numberOfRowPhotos() const { return kRowPhotos; }
    const QList<QImage>& photosArray() const { return photosArray_; }
    void setPhotosArray(const QList<QImage>& photos);
    void removePhotoAtIndex(int index);
    int index() const { return index_; }
    QSizeF photosSize() const { return photosSize_; }
    void setPhotosSize(const QSizeF& size);
    double height() const { return height_; }
    void setHeight(double height);
    std::function<void(double)> photosViewHeightChanged;
    pf::Button* addButton();
    pf::PhotoSource* photoSource() const { return photoSource_; }

    void reloadData();
    static constexpr const char* kTakePhoto = "打开照相机";
    static constexpr const char* kLocalPhoto = "从手机相册获取";
    static constexpr const char* kCancel = "取消";
    void openPictureSource();
    void touchImage(int index);

private:
    void picked(const pf::PickedPhoto& photo);

    pf::DelegatePtr<SelectPhotosViewDelegate> delegate_;
    int numberOfMaxPhotos_ = 0;
    QList<QImage> photosArray_;
    int index_ = 0;
    QSizeF photosSize_;
    double height_ = 0;
    QPointer<pf::Button> addButton_;
    pf::PhotoSource* photoSource_;
};
