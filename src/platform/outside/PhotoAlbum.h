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
    // The path of the written file, written whole; an empty text, and no new file in the album,
    // when the image is null or cannot be written (a full disk).
    static QString save(const QImage& image);
    // The album's pictures, oldest first.
    static QStringList photos();
};

} // namespace pf
