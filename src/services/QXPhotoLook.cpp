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

// Sums of brightness and colour differences, in thousandths of a level.
struct Sums {
    qint64 luma = 0, blue = 0, red = 0, count = 0;
};

QList<quint16> cellsOf(const QImage& picture) {
    const int w = picture.width(), h = picture.height(), side = QXPhotoLook::kSide;
    QList<Sums> sums(qsizetype(side) * side);
    QList<int> column(w);
    for (int x = 0; x < w; ++x) column[x] = int(qint64(x) * side / w);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        Sums* row = sums.data() + qsizetype(y) * side / h * side;
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            const int luma = 299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p);
            Sums& cell = row[column[x]];
            cell.luma += luma;
            cell.blue += 1000 * qBlue(p) - luma;
            cell.red += 1000 * qRed(p) - luma;
            ++cell.count;
        }
    }
    QList<quint16> cells;
    cells.reserve(kCells);
    const auto level = [](double v) { return quint16(std::lround(std::clamp(v, 0.0, 255.0) * kScale)); };
    for (const Sums& cell : sums) {
        const double n = 1000.0 * double(cell.count);
        cells << level(cell.luma / n) << level(128 + cell.blue / n / 2) << level(128 + cell.red / n / 2);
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
    contrast_ = std::sqrt(spread / double(kCells / 3)) / kScale;
}

std::optional<QXPhotoLook> QXPhotoLook::of(const QByteArray& image) {
    QImage picture = QImage::fromData(image);
    if (picture.isNull()) return std::nullopt;
    // Every cell covers some of it.
    if (picture.width() < kSide || picture.height() < kSide)
        picture = picture.scaled(std::max(picture.width(), kSide), std::max(picture.height(), kSide));
    return QXPhotoLook(cellsOf(picture.convertToFormat(QImage::Format_RGB32)));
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
    const double allowed =
        std::min(kMostCell, std::max(kLeastCell, kContrastShare * std::max(contrast_, other.contrast_)));
    return most / kScale / allowed;
}
