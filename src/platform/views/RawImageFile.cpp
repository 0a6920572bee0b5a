#include "RawImageFile.h"
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>

namespace pf {

namespace {
constexpr char kMagic[8] = {'Q', 'X', 'R', 'A', 'W', '1', 0, 0};
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

QByteArray header(int width, int height) {
    QByteArray h(kMagic, sizeof kMagic);
    h.resize(RawImageFile::kHeaderBytes);
    qToLittleEndian<quint32>(quint32(width), h.data() + 8);
    qToLittleEndian<quint32>(quint32(height), h.data() + 12);
    return h;
}
} // namespace

bool RawImageFile::write(const QImage& image, const QString& path) {
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide) return false;
    const QImage pixels = image.convertToFormat(kFormat);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(header(pixels.width(), pixels.height()));
    const qint64 row = qint64(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        out.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), row);
    return out.commit();
}

QImage RawImageFile::read(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return {};
    char h[kHeaderBytes];
    if (in.read(h, kHeaderBytes) != kHeaderBytes || std::memcmp(h, kMagic, sizeof kMagic) != 0) return {};
    const quint32 width = qFromLittleEndian<quint32>(h + 8);
    const quint32 height = qFromLittleEndian<quint32>(h + 12);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return {};
    const qint64 bytes = qint64(width) * height * 4;
    if (in.size() != kHeaderBytes + bytes) return {};
    QImage image(int(width), int(height), kFormat);
    // A 32-bit image's rows lie back to back, so the pixels come in one read.
    if (image.isNull() || image.sizeInBytes() != bytes ||
        in.read(reinterpret_cast<char*>(image.bits()), bytes) != bytes)
        return {};
    return image;
}

} // namespace pf
