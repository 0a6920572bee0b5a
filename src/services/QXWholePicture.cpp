#include "QXWholePicture.h"
#include <QImage>

namespace {
quint8 at(const QByteArray& b, qsizetype i) { return quint8(b.at(i)); }

// Where the code of the next marker from i stands (past the end if none), passing over what its
// decoder passes over before a marker: a scan's coded data and stray bytes between segments alike
// (no 0xFF, or a 0xFF stuffed with 0x00), and fill bytes 0xFF.
qsizetype nextMarker(const QByteArray& b, qsizetype i) {
    for (;;) {
        while (i < b.size() && at(b, i) != 0xFF) ++i;
        while (i < b.size() && at(b, i) == 0xFF) ++i;
        if (i >= b.size() || at(b, i) != 0x00) return i;
        ++i;
    }
}
} // namespace

bool QXWholePicture::isWhole(const QByteArray& bytes) {
    const bool whole = wholeJpeg(bytes) || wholePng(bytes);
    return whole && !QImage::fromData(bytes).isNull();
}

// Marker by marker from the start mark, each segment as long as it says, to the end marker (the
// decoder checks that a frame and a scan came before it). Half a picture ends inside a segment or
// inside coded data, with no end marker after it; bytes after the end marker are no part of it.
bool QXWholePicture::wholeJpeg(const QByteArray& b) {
    if (b.size() < 4 || at(b, 0) != 0xFF || at(b, 1) != 0xD8) return false;
    for (qsizetype i = nextMarker(b, 2); i < b.size(); i = nextMarker(b, i)) {
        const quint8 marker = at(b, i++);
        if (marker == 0xD9) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // restarts: no length
        if (i + 1 >= b.size()) return false;
        const qsizetype length = (qsizetype(at(b, i)) << 8) | at(b, i + 1);
        if (length < 2 || i + length > b.size()) return false;
        i += length;
    }
    return false;
}

// Its decoder refuses one cut short or without its end chunk.
bool QXWholePicture::wholePng(const QByteArray& b) { return b.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)); }
