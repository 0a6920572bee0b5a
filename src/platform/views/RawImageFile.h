#pragma once
#include <QImage>
#include <QString>

namespace pf {

// Pixels exactly as the painter keeps them (32 bits, this machine's byte order; opaque
// pictures without alpha, others premultiplied) behind a 16-byte header: the artwork
// rendered at build time is mapped into memory and drawn from there, with no decoding and
// no copy, where a PNG of a full-screen picture takes milliseconds to inflate.
// Header: "QXRAW1", a format byte (0 premultiplied ARGB, 1 opaque RGB), a zero byte, then
// width and height as 32-bit little-endian. Files are only ever replaced whole (written
// under another name and renamed), never rewritten in place, so a mapping stays valid.
class RawImageFile {
public:
    static constexpr int kHeaderBytes = 16;
    static constexpr int kMaxSide = 16384;

    static bool write(const QImage& image, const QString& path);
    // Null when the file is missing, is not such a file, or is short or long.
    static QImage read(const QString& path);
};

} // namespace pf
