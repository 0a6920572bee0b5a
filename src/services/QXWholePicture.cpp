#include "QXWholePicture.h"
#include <QImage>

namespace {
quint8 at(const QByteArray& b, qsizetype i) { return quint8(b.at(i)); }
} // namespace

bool QXWholePicture::isWhole(const QByteArray& bytes) {
    const bool whole = wholeJpeg(bytes) || wholePng(bytes);
    return whole && !QImage::fromData(bytes).isNull();
}

// Segment by segment from the start mark: each scan's coded data ends at a marker (a 0xFF in it
// is followed by 0x00 or a restart mark), and the end marker comes last (the decoder checks that
// a frame and a scan came before it).
bool QXWholePicture::wholeJpeg(const QByteArray& b) {
    if (b.size() < 4 || at(b, 0) != 0xFF || at(b, 1) != 0xD8) return false;
    qsizetype i = 2;
    while (i + 1 < b.size()) {
        if (at(b, i) != 0xFF) return false;
        const quint8 marker = at(b, i + 1);
        if (marker == 0xFF) { ++i; continue; } // fill bytes before a marker
        i += 2;
        if (marker == 0xD9) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (i + 1 >= b.size()) return false;
        const qsizetype length = (qsizetype(at(b, i)) << 8) | at(b, i + 1);
        if (length < 2 || i + length > b.size()) return false;
        i += length;
        if (marker != 0xDA) continue;
        // Coded data up to the next marker that is no stuffed byte nor restart.
        while (i + 1 < b.size() && !(at(b, i) == 0xFF && at(b, i + 1) != 0x00 &&
                                     !(at(b, i + 1) >= 0xD0 && at(b, i + 1) <= 0xD7)))
            ++i;
        if (i + 1 >= b.size()) return false;
    }
    return false;
}

// Its decoder refuses one cut short or without its end chunk.
bool QXWholePicture::wholePng(const QByteArray& b) { return b.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)); }
