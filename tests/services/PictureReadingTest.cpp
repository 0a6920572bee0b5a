/*
 * Runs two readers against answers built from one upload by PictureAnswers.h. The first test gives
 * QXHeldPhoto::read a status, a body and a short-reply limit. It expects Photo with the exact
 * decoded bytes, or None, or Unknown, and QXFaultRepairParser must decode the same text alike. The
 * second test builds a QXPhotoLook from many pictures. It requires that re-encodings show the
 * same, both ways and at equal distance, that near but different pictures do not, that a look's
 * text survives a round trip, and that damaged text or non-picture bytes give no look.
 */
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

// Quality 100 keeps the source JPEG as near the drawn image as the writer allows, before the
// re-saves below are made from it.
QByteArray jpegOf(const QImage& image) { return answers::encoded(image, "JPEG", 100); }
// Blanks and line breaks spread through the text.
QByteArray spread(const QByteArray& text) {
    QByteArray out;
    // After each run of 10 letters it adds a line break when the run starts at a multiple of 20,
    // else a blank and a tab. For example, 25 letters become ten, a line break, ten, a blank and a
    // tab, five, and a line break.
    for (qsizetype i = 0; i < text.size(); i += 10) out += text.mid(i, 10) + (i % 20 ? " \t" : "\n");
    return out;
}
} // namespace

TEST(PictureReading, WhatAFetchOfAHeldPhotographSays) {
    const QByteArray jpeg = jpegOf(answers::card("Wang Fang", "110101199001011234"));
    const QByteArray png = answers::asPng(jpeg);
    const QByteArray progressive = answers::encoded(QImage::fromData(jpeg), "JPEG", 90, true);
    const QByteArray b64 = jpeg.toBase64();
    // Two letters outside the Base64 alphabet go in the middle. The row below and the parser check
    // at the end both expect this text to be refused.
    QByteArray notBase64 = b64;
    notBase64.insert(b64.size() / 2, "#!"); // a lenient decoder passes over them
    const QByteArray stray = answers::withStrayBytes(jpeg), fill = answers::withFillBytes(jpeg);
    // There is a line break and four zero bytes after the end marker, and the row expects Photo
    // with these trailing bytes kept in bytes().
    const QByteArray trailing = jpeg + QByteArray("\r\n\0\0\0\0", 6);
    // A 160 x 8 grey image holds 20 blocks of 8 x 8, so withRestarts writes 19 restart markers.
    // The x / 8 * 50 term steps each block's level. The uchar keeps the low byte: x = 7, y = 0
    // gives 259, stored as 3.
    QImage grey(160, 8, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) grey.scanLine(y)[x] = uchar(x * 37 + y * 11 + x / 8 * 50);
    const QByteArray restarts = answers::withRestarts(grey);
    // Decoded pixels are compared because the bytes differ by the restart interval and markers, so
    // the restart row tests the reader on a file that decodes.
    ASSERT_EQ(QImage::fromData(restarts), QImage::fromData(answers::encoded(grey, "JPEG", 90))); // made as written
    struct Row {
        const char* name;
        int status;
        QByteArray body;
        qsizetype noneUpTo;
        Reading reading;
        QByteArray bytes; // with Photo
    };
    // The rows read statuses 200 and 204, and the other statuses shown, 0 included, give Unknown
    // even with the photograph's text. With noneUpTo 100, a body of 100 letters reads as None and
    // one of 101 as Unknown. The blanks around a body seem not to count: 112 bytes holding 96
    // letters is still None. With -1, no short body reads as None.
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
    // For every reading but Photo, bytes() must be empty. For Photo, it must equal the uploaded
    // bytes exactly.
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

// The same picture in other bytes shows the same, dark ones included; a different photograph does
// not, the nearest made included, nor a night scene another near-black one.
TEST(PictureReading, APictureIsKnownByWhatItShows) {
    const QImage card = answers::card("Wang Fang", "110101199001011234");
    const QImage scene = answers::scene(1);
    const QImage photograph = answers::photograph(1);
    const QImage night = answers::photograph(1, 0, 1.0, 1, true);
    QImage dark(400, 400, QImage::Format_RGB32);
    dark.fill(QColor(3, 3, 4));
    // Quartering uses integer division, so a channel of 201 becomes 50 and the scene's grain of up
    // to 10 levels shrinks to about 2.
    QImage dim = scene; // grainy, in a quarter of the light
    for (int y = 0; y < dim.height(); ++y)
        for (int x = 0; x < dim.width(); ++x) {
            const QRgb p = dim.pixel(x, y);
            dim.setPixel(x, y, qRgb(qRed(p) / 4, qGreen(p) / 4, qBlue(p) / 4));
        }
    QList<std::pair<std::string, QImage>> pictures = {{"a card", card},          {"a scene", scene},
                                                      {"a dim scene", dim},      {"a photograph", photograph},
                                                      {"a night scene", night}, {"a dark picture", dark}};
    // Re-saved, a flat picture's cells all shift alike.
    for (int hue = 0; hue < 360; hue += 45)
        for (const int value : {16, 64, 128, 240})
            for (const int saturation : {0, 100, 255}) {
                // Eight hues, three saturations and four values add 96 flat pictures. At
                // saturation 0 the hue does nothing, so each grey recurs under eight names.
                QImage flat(400, 400, QImage::Format_RGB32);
                flat.fill(QColor::fromHsv(hue, saturation, value));
                pictures.append({"a flat picture " + std::to_string(hue) + "/" + std::to_string(saturation) + "/" +
                                     std::to_string(value),
                                 flat});
            }
    for (const auto& [name, image] : pictures) {
        SCOPED_TRACE(name);
        const QByteArray jpeg = jpegOf(image);
        const std::optional<QXPhotoLook> look = QXPhotoLook::of(jpeg);
        ASSERT_TRUE(look);
        QList<std::pair<std::string, QByteArray>> same = {{"as PNG", answers::asPng(jpeg)},
                                                         {"a comment added", answers::withComment(jpeg)},
                                                         {"re-saved twice at 50", answers::resaved(answers::resaved(jpeg, 50), 50)}};
        for (int quality = 50; quality <= 95; quality += 5)
            same.append({"re-saved at " + std::to_string(quality), answers::resaved(jpeg, quality)});
        for (const auto& [how, bytes] : same) {
            const std::optional<QXPhotoLook> other = QXPhotoLook::of(bytes);
            ASSERT_TRUE(other) << how;
            // Sameness and distance are checked in both directions, since each look may judge the
            // pair from its own side.
            EXPECT_TRUE(look->showsSameAs(*other)) << how << ": " << look->distance(*other);
            EXPECT_TRUE(other->showsSameAs(*look)) << how;
            EXPECT_DOUBLE_EQ(look->distance(*other), other->distance(*look)) << how;
        }
    }
    // Flat pictures of one brightness, in colours that differ only in one colour difference.
    QImage ground(400, 400, QImage::Format_RGB32), bluer(ground), redder(ground);
    // By the weights lastVersionsLook uses, the three fills are all about 126.5 to 126.9 bright,
    // so only the colour differences tell them apart.
    ground.fill(QColor(150, 120, 100));
    bluer.fill(QColor(150, 108, 160));  // the same brightness, more blue
    redder.fill(QColor(190, 100, 100)); // the same brightness, more red
    const QList<std::tuple<const char*, QImage, QImage>> different = {
        {"a card with one digit changed", card, answers::card("Wang Fang", "110101199001011235")},
        {"a card of another", card, answers::card("Li Na", "320102198805052468")},
        {"a card moved by 2 pixels", card, answers::card("Wang Fang", "110101199001011234", 2)},
        {"a scene moved by 3 pixels", scene, answers::scene(1, 3)},
        {"another scene", scene, answers::scene(2)},
        {"the scene mirrored", scene, scene.mirrored(true, false)},
        {"the photograph with a tenth more light", photograph, answers::photograph(1, 0, 1.1, 2)},
        {"another night scene", night, answers::photograph(2, 0, 1.0, 1, true)},
        {"a third night scene", night, answers::photograph(3, 0, 1.0, 1, true)},
        {"night scenes in less light", answers::photograph(1, 0, 0.7, 1, true), answers::photograph(3, 0, 0.7, 1, true)},
        {"a night scene beside a dark picture", night, dark},
        {"another colour, bluer", ground, bluer},
        {"another colour, redder", ground, redder},
    };
    // Both orders are checked because what a cell may differ by comes from the picture of more
    // contrast, so one order could pass on only one side's allowance.
    for (const auto& [name, a, b] : different) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QXPhotoLook::of(jpegOf(a))->showsSameAs(*QXPhotoLook::of(jpegOf(b))));
        EXPECT_FALSE(QXPhotoLook::of(jpegOf(b))->showsSameAs(*QXPhotoLook::of(jpegOf(a))));
    }
    // A second shot a pixel off, or with a little more light, shows the same, by day or at night:
    // told apart from the first by its bytes, or, re-saved, by which is nearer overall.
    for (quint32 subject = 1; subject <= 4; ++subject)
        for (const bool atNight : {false, true})
            for (const auto& [how, alike] : {std::pair{"a pixel off", answers::photograph(subject, 1, 1.0, 2, atNight)},
                                              std::pair{"a little brighter", answers::photograph(subject, 0, 1.05, 2, atNight)}}) {
                SCOPED_TRACE(std::string(how) + (atNight ? " at night, subject " : ", subject ") + std::to_string(subject));
                // The first shot carries grain 1 and each alike shot grain 2, so even the shot a
                // pixel off differs in every pixel's noise.
                const QByteArray one = jpegOf(answers::photograph(subject, 0, 1.0, 1, atNight)), two = jpegOf(alike);
                const QXPhotoLook first = *QXPhotoLook::of(one), second = *QXPhotoLook::of(two);
                EXPECT_TRUE(first.showsSameAs(second));
                for (const int quality : {50, 70, 90}) {
                    const QXPhotoLook oneResaved = *QXPhotoLook::of(answers::resaved(one, quality));
                    const QXPhotoLook twoResaved = *QXPhotoLook::of(answers::resaved(two, quality));
                    // gap ranks nearness. At each quality tried, each re-save must be nearer its
                    // own source than the other shot.
                    EXPECT_LT(oneResaved.gap(first), oneResaved.gap(second)) << quality;
                    EXPECT_LT(twoResaved.gap(second), twoResaved.gap(first)) << quality;
                }
            }

    // As a record keeps it, and as the last version kept it: whole levels of the same brightness
    // and colour differences, as smooth scaling averaged them (a colourful picture: another
    // brightness would tell it apart).
    const QXPhotoLook look = *QXPhotoLook::of(jpegOf(scene));
    const std::optional<QXPhotoLook> kept = QXPhotoLook::fromText(look.text());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text(), look.text());
    EXPECT_EQ(kept->distance(look), 0);
    // The last version's record keeps one byte per value and is built from a re-save at 70. It
    // must still show what the current look shows and not what another scene shows.
    const std::optional<QXPhotoLook> earlier = QXPhotoLook::fromText(answers::lastVersionsLook(answers::resaved(jpegOf(scene), 70)));
    ASSERT_TRUE(earlier);
    EXPECT_TRUE(earlier->showsSameAs(look)) << earlier->distance(look);
    EXPECT_FALSE(earlier->showsSameAs(*QXPhotoLook::of(jpegOf(answers::scene(2)))));
    QByteArray beyond = QByteArray::fromBase64(look.text());
    // The pairing test's lookOf writes a record's values as big-endian 16-bit numbers at 64 steps
    // a level. A first byte of 0xFF makes the first value at least 65280, which is 1020 levels.
    beyond[0] = char(0xFF); // more than 255 levels
    // chopped(4) drops one group of Base64 letters, which is three record bytes.
    for (const QByteArray& damaged : {QByteArray(), QByteArray("not a look"), look.text().chopped(4), beyond.toBase64()})
        EXPECT_FALSE(QXPhotoLook::fromText(damaged)) << damaged.left(20).constData();
    EXPECT_FALSE(QXPhotoLook::of("no picture"));
    // A picture smaller than the look's cells is looked at all the same.
    EXPECT_TRUE(QXPhotoLook::of(answers::encoded(card.scaled(20, 30), "PNG")));
}
