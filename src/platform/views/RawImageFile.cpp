/*
 * Writes a QImage as a raw header-plus-pixels file and reads it back by memory-mapping the file.
 * The mapping is wrapped in a QImage whose cleanup callback unmaps it. Writing picks the opaque
 * format when every pixel has full alpha, converts to that format, and streams the rows through
 * QSaveFile, so the file appears only on commit. Reading checks the magic, the format byte, the
 * zero byte, the dimensions and the exact length before handing out any pixels.
 */
#include "RawImageFile.h"
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pf {

namespace {
constexpr char kMagic[6] = {'Q', 'X', 'R', 'A', 'W', '1'};
constexpr QImage::Format kFormats[] = {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32};

// Owned by the returned image; unmap releases both the mapping and this record.
struct Mapping {
    void* base;
    size_t length;
};

void unmap(void* info) {
    auto* m = static_cast<Mapping*>(info);
    munmap(m->base, m->length);
    delete m;
}

// Images without an alpha channel count as opaque at once; the others are scanned pixel by pixel,
// stopping at the first alpha below 255.
bool isOpaque(const QImage& image) {
    if (!image.hasAlphaChannel()) return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

QByteArray header(quint8 format, int width, int height) {
    QByteArray h(RawImageFile::kHeaderBytes, '\0');
    std::memcpy(h.data(), kMagic, sizeof kMagic);
    h[6] = char(format);
    qToLittleEndian<quint32>(quint32(width), h.data() + 8);
    qToLittleEndian<quint32>(quint32(height), h.data() + 12);
    return h;
}
} // namespace

bool RawImageFile::write(const QImage& image, const QString& path) {
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide) return false;
    const quint8 format = isOpaque(image) ? 1 : 0;
    const QImage pixels = image.convertToFormat(kFormats[format]);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(header(format, pixels.width(), pixels.height()));
    // Each row is written as exactly width times 4 bytes, so rows lie back to back in the file, as
    // read() expects.
    const qint64 row = qint64(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        out.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), row);
    return out.commit();
}

QImage RawImageFile::read(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    void* base = MAP_FAILED;
    // Files shorter than the header are never mapped, so reading the header fields below stays
    // inside the mapping.
    if (fstat(fd, &st) == 0 && st.st_size >= kHeaderBytes)
        base = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) return {};
    auto* mapping = new Mapping{base, size_t(st.st_size)};
    const auto* h = static_cast<const char*>(base);
    const quint8 format = quint8(h[6]);
    const quint32 width = qFromLittleEndian<quint32>(h + 8);
    const quint32 height = qFromLittleEndian<quint32>(h + 12);
    // The length must match exactly: a 2 by 3 picture needs 16 + 2 × 3 × 4 = 40 bytes.
    const bool valid = std::memcmp(h, kMagic, sizeof kMagic) == 0 && format <= 1 && h[7] == 0 && width > 0 &&
                       height > 0 && width <= kMaxSide && height <= kMaxSide &&
                       st.st_size == kHeaderBytes + qint64(width) * height * 4;
    if (!valid) {
        unmap(mapping);
        return {};
    }
    // The picture is drawn straight from the read-only mapping (32-bit rows lie back to
    // back); whoever wants to change it gets a copy.
    return QImage(static_cast<const uchar*>(base) + kHeaderBytes, int(width), int(height), qsizetype(width) * 4,
                  kFormats[format], unmap, mapping);
}

} // namespace pf
