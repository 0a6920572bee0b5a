#pragma once
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

namespace pf {

class ViewController;

// The phone's photographs: the camera and the album, behind one small interface.
//
//   auto* source = new pf::PhotoSource(page, [page](const pf::PickedPhoto& p) {
//       show(p.image.copy(p.crop));                       // upright, full-size, plus the crop
//   });                                                   // dies with its owner
//   source->ask(page, "选择证件照片");
//
// ask() shows an action sheet (an alert with "取消" first, then "拍照" when the phone has a
// camera, as the stand-in phone has unless told otherwise, then "从相册选择"). The album is a grid page of the images found in the
// documents folder's "album/" and in the folder named by the strings-table entry
// "PhotoAlbumFolder"; tapping one picks it. The camera stand-in takes the image named by
// "PhotoCameraImage" (a drawn test card when there is none). Images are read upright
// (their EXIF orientation applied); the crop is the largest centred square, as the
// phone's editing frame reports it. Tests may call pickFile() instead of touching views.
struct PickedPhoto {
    QImage image; // upright, full size
    QRect crop;   // the edit frame in the image's pixels
};

class PhotoSource : public QObject {
    Q_OBJECT
public:
    using Picked = std::function<void(const PickedPhoto&)>;
    static constexpr const char* kAlbumFolderKey = "PhotoAlbumFolder";
    static constexpr const char* kCameraImageKey = "PhotoCameraImage";

    // `picked` is called for every image chosen (never on cancel).
    PhotoSource(QObject* parent, Picked picked);

    static bool hasCamera();
    static void setHasCamera(bool has); // a phone without camera, for tests
    // The action sheet.
    void ask(ViewController* presenter, const QString& title);
    void openAlbum(ViewController* presenter);
    void openCamera();
    // Delivers a file as if it had been chosen; false when it is no readable image.
    bool pickFile(const QString& path);

    // The image files of the album folders, in name order.
    static QStringList albumFiles();
    // Reads an image upright; null when unreadable.
    static QImage readUpright(const QString& path);
    static QRect centredSquare(const QSize& size);

private:
    void deliver(const QImage& image);
    Picked picked_;
};

} // namespace pf
