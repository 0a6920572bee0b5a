#include "QXPhotoLook.h"
#include <QImage>
#include <cmath>

namespace {
constexpr qsizetype kCells = qsizetype(QXPhotoLook::kSide) * QXPhotoLook::kSide * 3;

quint8 clamp(int v) { return quint8(qBound(0, v, 255)); }
} // namespace

std::optional<QXPhotoLook> QXPhotoLook::of(const QByteArray& image) {
    const QImage picture = QImage::fromData(image);
    if (picture.isNull()) return std::nullopt;
    // The smooth scaling of a picture down averages what each cell covers.
    const QImage small = picture.convertToFormat(QImage::Format_RGB32)
                             .scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray cells;
    cells.reserve(kCells);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const QRgb p = small.pixel(x, y);
            const int luma = (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000;
            cells.append(char(clamp(luma)));
            cells.append(char(clamp(128 + (qBlue(p) - luma) / 2)));
            cells.append(char(clamp(128 + (qRed(p) - luma) / 2)));
        }
    return QXPhotoLook(cells);
}

QByteArray QXPhotoLook::text() const { return cells_.toBase64(); }

std::optional<QXPhotoLook> QXPhotoLook::fromText(const QByteArray& text) {
    const auto cells = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!cells || cells.decoded.size() != kCells) return std::nullopt;
    return QXPhotoLook(cells.decoded);
}

bool QXPhotoLook::showsSameAs(const QXPhotoLook& other) const {
    for (qsizetype i = 0; i < kCells; ++i)
        if (std::abs(quint8(cells_.at(i)) - quint8(other.cells_.at(i))) > kMostCell) return false;
    return true;
}
