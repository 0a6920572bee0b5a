#include <gtest/gtest.h>
#include <QtEndian>
#include <functional>
#include "QXPhotoLook.h"
#include "QXPhotoPairing.h"

namespace {
constexpr int kCells = QXPhotoLook::kSide * QXPhotoLook::kSide;
// A look whose cells are `brightness(i)` levels bright, of no colour, as a record keeps it.
std::optional<QXPhotoLook> lookOf(const std::function<double(int)>& brightness) {
    QByteArray bytes(kCells * 3 * 2, Qt::Uninitialized);
    for (int i = 0; i < kCells; ++i)
        for (int c = 0; c < 3; ++c)
            qToBigEndian(quint16(std::lround((c == 0 ? brightness(i) : 128.0) * 64)), bytes.data() + 2 * (3 * i + c));
    return QXPhotoLook::fromText(bytes.toBase64());
}
std::optional<QXPhotoLook> flat(double level) { return lookOf([level](int) { return level; }); }
} // namespace

// Of every one-to-one pairing of pictures with the photographs each shows, the one that pairs the
// most, then the nearest overall. Flat looks of no contrast show the same within 2.5 levels.
TEST(PhotoPairing, PicturesArePairedAsAWhole) {
    struct Row {
        const char* name;
        QList<std::optional<QXPhotoLook>> pictures, photos;
        QList<qsizetype> paired;
    };
    const QList<Row> rows = {
        // The first picture is nearer the second photograph than the second picture is; that
        // one shows only the second: taken nearest first, the first photograph would go unpaired.
        {"one nearer another's photograph than that one's own", {flat(101.5), flat(103.6)}, {flat(100), flat(102)}, {0, 1}},
        {"each the nearest", {flat(102.2), flat(100.3)}, {flat(100), flat(102)}, {1, 0}},
        {"two pictures of one photograph: the nearer", {flat(101), flat(100.5)}, {flat(100)}, {-1, 0}},
        {"a picture that shows none", {flat(120), flat(100)}, {flat(100), flat(140)}, {-1, 0}},
        {"a picture that does not read", {std::nullopt, flat(100)}, {flat(100)}, {-1, 0}},
        {"a photograph whose look is not known", {flat(100)}, {std::nullopt, flat(101)}, {1}},
        // Three in a row, each picture a little towards the next: the pairing over all three.
        {"three in a row", {flat(101.2), flat(103.2), flat(105.2)}, {flat(100), flat(102), flat(104)}, {0, 1, 2}},
        {"nothing given back", {}, {flat(100)}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QXPhotoPairing::pair(row.pictures, row.photos), row.paired);
    }
}

// What a cell may differ by is taken from the picture of more contrast: a picture whose re-save
// smoothed it a little still shows what its sharper self shows.
TEST(PhotoPairing, APictureAllowsWhatTheOneOfMoreContrastAllows) {
    // Contrast 2 (allows 4 levels) and 8 (allows 14); the largest cell differs by 6.
    const auto sharper = lookOf([](int i) { return i % 2 ? 108.0 : 92.0; });
    const auto smoother = lookOf([](int i) { return i % 2 ? 102.0 : 98.0; });
    ASSERT_TRUE(sharper && smoother);
    EXPECT_TRUE(smoother->showsSameAs(*sharper)) << smoother->distance(*sharper);
    EXPECT_TRUE(sharper->showsSameAs(*smoother));
    EXPECT_FALSE(smoother->showsSameAs(*lookOf([](int i) { return i % 2 ? 108.0 : 104.0; }))) << "both of contrast 2";
}
