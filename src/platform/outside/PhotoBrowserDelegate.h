#pragma once
#include <QImage>

namespace pf {

class PhotoBrowser;

// What a photo browser shows and what it asks to delete.
class PhotoBrowserDelegate {
public:
    virtual ~PhotoBrowserDelegate() = default;
    virtual int numberOfPhotosInPhotoBrowser(PhotoBrowser*) = 0;
    // A null image when there is none at the index.
    virtual QImage photoBrowserPhotoAtIndex(PhotoBrowser*, int index) = 0;
    virtual void photoBrowserDeletePhotoAtIndex(PhotoBrowser*, int) {}
};

} // namespace pf
