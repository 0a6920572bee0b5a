#pragma once

class SelectPhotosView;
namespace pf {
class ViewController;
}

// The page of a photo strip: it presents the camera and the album, and hears which picture
// was tapped.
class SelectPhotosViewDelegate {
public:
    virtual ~SelectPhotosViewDelegate() = default;
    // The page that presents the picture sources; none: the add button does nothing.
    virtual pf::ViewController* photosViewPresenter(SelectPhotosView*) { return nullptr; }
    virtual void photosViewDidSelectedPhotosAtIndex(SelectPhotosView*, int) {}
};
