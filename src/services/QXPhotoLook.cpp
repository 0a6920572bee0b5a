/*
 * Reduces a picture to a small signature and compares two signatures. The picture is smooth-scaled
 * to kSide by kSide cells, and each cell keeps a brightness and two colour differences in 64ths of
 * a level. The constructor derives a contrast from those cells. text and fromText carry the cells
 * as Base64 of big-endian 16-bit values, and fromText also takes one byte per value. distance sets
 * the largest cell difference against an allowance that the contrast sets, while gap is the root
 * mean square of all differences.
 */
#include "QXPhotoLook.h"
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {
constexpr qsizetype kCells = qsizetype(QXPhotoLook::kSide) * QXPhotoLook::kSide * 3;
// A cell's level is kept in 64ths: a dark picture's cells differ by a level or two, which
// whole levels would blur.
constexpr double kScale = 64;

// Each cell the average of what it covers, as smooth scaling makes it (as the last version's
// looks were made), in 16 bits a channel.
QList<quint16> cellsOf(const QImage& picture) {
    const int side = QXPhotoLook::kSide;
    const QImage small = picture.convertToFormat(QImage::Format_RGBX64)
                             .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QList<quint16> cells;
    cells.reserve(kCells);
    // Clamped to 0..255 before scaling, so a level is at most 255 * 64 = 16320 and fits in 16
    // bits; for example, a luma of 100.5 becomes 6432.
    const auto level = [](double v) { return quint16(std::lround(std::clamp(v, 0.0, 255.0) * kScale)); };
    for (int y = 0; y < side; ++y) {
        const auto* line = reinterpret_cast<const QRgba64*>(small.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            const double red = line[x].red() / 257.0, green = line[x].green() / 257.0, blue = line[x].blue() / 257.0;
            const double luma = 0.299 * red + 0.587 * green + 0.114 * blue;
            cells << level(luma) << level(128 + (blue - luma) / 2) << level(128 + (red - luma) / 2);
        }
    }
    return cells;
}
} // namespace

QXPhotoLook::QXPhotoLook(QList<quint16> cells) : cells_(std::move(cells)) {
    double mean[3] = {0, 0, 0};
    for (qsizetype i = 0; i < kCells; ++i) mean[i % 3] += cells_.at(i);
    for (double& m : mean) m /= double(kCells / 3);
    double spread = 0;
    for (qsizetype i = 0; i < kCells; ++i) spread += std::pow(cells_.at(i) - mean[i % 3], 2);
    // The spread is summed over all three channels, each about its own mean, and divided by the
    // cell count alone, so contrast is the square root of the three channel variances added
    // together, in whole levels.
    contrast_ = std::sqrt(spread / double(kCells / 3)) / kScale;
}

std::optional<QXPhotoLook> QXPhotoLook::of(const QByteArray& image) {
    const QImage picture = QImage::fromData(image);
    if (picture.isNull()) return std::nullopt;
    return QXPhotoLook(cellsOf(picture));
}

QByteArray QXPhotoLook::text() const {
    QByteArray bytes(kCells * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < kCells; ++i) qToBigEndian(cells_.at(i), bytes.data() + 2 * i);
    return bytes.toBase64();
}

std::optional<QXPhotoLook> QXPhotoLook::fromText(const QByteArray& text) {
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    const QByteArray& bytes = decoded.decoded;
    QList<quint16> cells;
    cells.reserve(kCells);
    if (bytes.size() == kCells * 2) {
        for (qsizetype i = 0; i < kCells; ++i) cells << qFromBigEndian<quint16>(bytes.constData() + 2 * i);
        // No value above 16320 can come from cellsOf, so a larger one means the text is not a
        // look.
        if (std::any_of(cells.cbegin(), cells.cend(), [](quint16 c) { return c > 255 * kScale; })) return std::nullopt;
    } else if (bytes.size() == kCells) {
        // The last version kept whole levels.
        for (const char c : bytes) cells << quint16(quint8(c) * kScale);
    } else {
        return std::nullopt;
    }
    return QXPhotoLook(cells);
}

double QXPhotoLook::distance(const QXPhotoLook& other) const {
    int most = 0;
    for (qsizetype i = 0; i < kCells; ++i) most = std::max(most, std::abs(int(cells_.at(i)) - int(other.cells_.at(i))));
    // The larger contrast of the two is used, so distance is symmetric. A contrast of 0.8 gives
    // 1.6, raised to 2.5; a contrast of 4 gives 8; a contrast of 10 gives 20, capped at 14. A
    // largest difference of 5 levels (320) against 2.5 gives 2.0, which is not the same picture.
    const double allowed =
        std::min(kMostCell, std::max(kLeastCell, kContrastShare * std::max(contrast_, other.contrast_)));
    return most / kScale / allowed;
}

double QXPhotoLook::gap(const QXPhotoLook& other) const {
    double sum = 0;
    for (qsizetype i = 0; i < kCells; ++i) sum += std::pow(int(cells_.at(i)) - int(other.cells_.at(i)), 2);
    return std::sqrt(sum / double(kCells)) / kScale;
}
