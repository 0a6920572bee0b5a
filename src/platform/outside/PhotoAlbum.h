#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

namespace pf {

// The device's photo album: a saved image lands as a PNG in the documents folder's
// "album" folder (album/photo-0001.png, ...), without telling the caller when it is done.
class PhotoAlbum {
public:
    static QString directory();
    // The path of the written file, or an empty text when the image is null or cannot be written.
    static QString save(const QImage& image);
    // The album's pictures, oldest first.
    static QStringList photos();
};

} // namespace pf
