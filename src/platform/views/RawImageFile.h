#pragma once
#include <QImage>
#include <QString>

namespace pf {

// Pixels exactly as the painter keeps them (premultiplied ARGB, 32 bits, this machine's byte
// order) behind a 16-byte header: the artwork rendered at build time is read with one read
// and no decoding, where a PNG of a full-screen picture takes milliseconds to inflate.
// Header: "QXRAW1" and two zero bytes, then width and height as 32-bit little-endian.
class RawImageFile {
public:
    static constexpr int kHeaderBytes = 16;
    static constexpr int kMaxSide = 16384;

    static bool write(const QImage& image, const QString& path);
    // Null when the file is missing, is not such a file, or is short or long.
    static QImage read(const QString& path);
};

} // namespace pf
