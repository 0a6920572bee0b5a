#include <gtest/gtest.h>
#include <QImage>
#include "PictureAnswers.h"
#include "QXFaultRepairParser.h"
#include "QXHeldPhoto.h"
#include "QXPhotoLook.h"

// How a fetch of a photograph the service holds is read: one reader for every fetch, and what
// a picture shows, whatever bytes carry it.
namespace {
using Reading = QXHeldPhoto::Reading;

QByteArray jpegOf(const QImage& image) { return answers::encoded(image, "JPEG", 100); }
// Blanks and line breaks spread through the text.
QByteArray spread(const QByteArray& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); i += 10) out += text.mid(i, 10) + (i % 20 ? " \t" : "\n");
    return out;
}
} // namespace

TEST(PictureReading, WhatAFetchOfAHeldPhotographSays) {
    const QByteArray jpeg = jpegOf(answers::card("Wang Fang", "110101199001011234"));
    const QByteArray png = answers::asPng(jpeg);
    const QByteArray progressive = answers::encoded(QImage::fromData(jpeg), "JPEG", 90, true);
    const QByteArray b64 = jpeg.toBase64();
    QByteArray notBase64 = b64;
    notBase64.insert(b64.size() / 2, "#!"); // a lenient decoder passes over them
    const QByteArray stray = answers::withStrayBytes(jpeg), fill = answers::withFillBytes(jpeg);
    const QByteArray trailing = jpeg + QByteArray("\r\n\0\0\0\0", 6);
    QImage grey(160, 8, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) grey.scanLine(y)[x] = uchar(x * 37 + y * 11 + x / 8 * 50);
    const QByteArray restarts = answers::withRestarts(grey);
    ASSERT_EQ(QImage::fromData(restarts), QImage::fromData(answers::encoded(grey, "JPEG", 90))); // made as written
    struct Row {
        const char* name;
        int status;
        QByteArray body;
        qsizetype noneUpTo;
        Reading reading;
        QByteArray bytes; // with Photo
    };
    const QList<Row> rows = {
        {"the photograph", 200, b64, 100, Reading::Photo, jpeg},
        {"in lines of 76", 200, answers::inLines(jpeg), 100, Reading::Photo, jpeg},
        {"a trailing CRLF", 200, b64 + "\r\n", 100, Reading::Photo, jpeg},
        {"blanks and line breaks inside", 200, spread(b64), 100, Reading::Photo, jpeg},
        {"a whole PNG", 204, png.toBase64(), -1, Reading::Photo, png},
        {"a whole progressive JPEG", 200, progressive.toBase64(), -1, Reading::Photo, progressive},
        {"stray bytes between segments", 200, stray.toBase64(), 100, Reading::Photo, stray},
        {"fill bytes before markers", 200, fill.toBase64(), 100, Reading::Photo, fill},
        {"a JPEG with restarts", 200, restarts.toBase64(), 100, Reading::Photo, restarts},
        {"bytes after the end marker", 200, trailing.toBase64(), 100, Reading::Photo, trailing},
        {"the same picture as BMP", 200, answers::encoded(QImage::fromData(jpeg), "BMP").toBase64(), 100, Reading::Unknown, {}},
        {"a redirection", 302, b64, 100, Reading::Unknown, {}},
        {"not modified", 304, b64, 100, Reading::Unknown, {}},
        {"no status", 0, b64, 100, Reading::Unknown, {}},
        {"an error status", 500, b64, 100, Reading::Unknown, {}},
        {"an error status, empty", 503, {}, 100, Reading::Unknown, {}},
        {"empty", 200, {}, 100, Reading::None, {}},
        {"100 bytes", 200, QByteArray(100, 'x'), 100, Reading::None, {}},
        {"101 bytes", 200, QByteArray(101, 'x'), 100, Reading::Unknown, {}},
        {"short, blanks around it", 200, "\r\n" + QByteArray(96, 'x') + QByteArray(12, ' ') + "\r\n", 100, Reading::None, {}},
        {"short where no short reply means none", 200, QByteArray(40, 'x'), -1, Reading::Unknown, {}},
        {"letters that are no Base64", 200, notBase64, 100, Reading::Unknown, {}},
        {"half a JPEG", 200, answers::firstHalf(jpeg), 100, Reading::Unknown, {}},
        {"a JPEG without its end marker", 200, jpeg.chopped(2).toBase64(), 100, Reading::Unknown, {}},
        {"half a progressive JPEG", 200, answers::firstHalf(progressive), 100, Reading::Unknown, {}},
        {"half a PNG", 200, answers::firstHalf(png), 100, Reading::Unknown, {}},
        {"a PNG without its end chunk", 200, png.chopped(12).toBase64(), 100, Reading::Unknown, {}},
        {"a PNG with a chunk not as written", 200, QByteArray(png).replace(40, 1, "\x01").toBase64(), 100, Reading::Unknown, {}},
        {"a long result word", 200, "<response><result>" + QByteArray(120, 'x') + "</result></response>", 100, Reading::Unknown, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QXHeldPhoto read = QXHeldPhoto::read(row.status, row.body, row.noneUpTo);
        EXPECT_EQ(read.reading(), row.reading);
        EXPECT_EQ(read.bytes(), row.bytes);
    }
    // The details page reads the same text alike.
    EXPECT_EQ(QXFaultRepairParser::ParSerImageData(spread(b64)), jpeg);
    EXPECT_FALSE(QXFaultRepairParser::ParSerImageData(notBase64));
}

// The same picture in other bytes shows the same; a different photograph does not, the nearest
// made included.
TEST(PictureReading, APictureIsKnownByWhatItShows) {
    const QImage card = answers::card("Wang Fang", "110101199001011234");
    const QImage scene = answers::scene(1);
    QImage flat(400, 400, QImage::Format_RGB32);
    flat.fill(QColor::fromHsv(0, 100, 128)); // re-saved, all its cells shift alike
    for (const auto& [name, image] : {std::pair{"a card", card}, std::pair{"a scene", scene}, std::pair{"a flat picture", flat}}) {
        SCOPED_TRACE(name);
        const QByteArray jpeg = jpegOf(image);
        const std::optional<QXPhotoLook> look = QXPhotoLook::of(jpeg);
        ASSERT_TRUE(look);
        QList<std::pair<std::string, QByteArray>> same = {{"as PNG", answers::asPng(jpeg)},
                                                         {"a comment added", answers::withComment(jpeg)}};
        for (int quality = 50; quality <= 95; quality += 5)
            same.append({"re-saved at " + std::to_string(quality), answers::resaved(jpeg, quality)});
        for (const auto& [how, bytes] : same) {
            const std::optional<QXPhotoLook> other = QXPhotoLook::of(bytes);
            ASSERT_TRUE(other) << how;
            EXPECT_TRUE(look->showsSameAs(*other)) << how;
            EXPECT_TRUE(other->showsSameAs(*look)) << how;
        }
    }
    const QList<std::tuple<const char*, QImage, QImage>> different = {
        {"a card with one digit changed", card, answers::card("Wang Fang", "110101199001011235")},
        {"a card of another", card, answers::card("Li Na", "320102198805052468")},
        {"a card moved by 2 pixels", card, answers::card("Wang Fang", "110101199001011234", 2)},
        {"a scene moved by 3 pixels", scene, answers::scene(1, 3)},
        {"another scene", scene, answers::scene(2)},
        {"the scene mirrored", scene, scene.mirrored(true, false)},
    };
    for (const auto& [name, a, b] : different) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QXPhotoLook::of(jpegOf(a))->showsSameAs(*QXPhotoLook::of(jpegOf(b))));
        EXPECT_FALSE(QXPhotoLook::of(jpegOf(b))->showsSameAs(*QXPhotoLook::of(jpegOf(a))));
    }
    // As a record keeps it.
    const QXPhotoLook look = *QXPhotoLook::of(jpegOf(card));
    const std::optional<QXPhotoLook> kept = QXPhotoLook::fromText(look.text());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text(), look.text());
    EXPECT_TRUE(kept->showsSameAs(look));
    for (const QByteArray& damaged : {QByteArray(), QByteArray("not a look"), look.text().chopped(4)})
        EXPECT_FALSE(QXPhotoLook::fromText(damaged)) << damaged.left(20).constData();
    EXPECT_FALSE(QXPhotoLook::of("no picture"));
}
