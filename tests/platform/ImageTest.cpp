/*
 * Tests how pf::Image finds, decodes and scales images, and the RawImageFile format for prebuilt
 * artwork. The fixture points the resource directory at a fresh temporary folder in SetUp.
 * TearDown restores the old directory and clears the rendered artwork directory, so each test sees
 * only the files it writes itself. png writes a solid ARGB PNG into that folder. The lookup tests
 * cover suffixes, @2x files, skins, missing or broken files and SVG drawing. The RawImageFile
 * tests cover a full round trip and damaged files.
 */
#include <QFile>
#include <QtEndian>
#include <QImage>
#include <QTemporaryDir>
#include "QxTest.h"
#include "QtPrinters.h"
#include "Image.h"
#include "Paths.h"
#include "RawImageFile.h"

namespace {
class ImageTest : public QxTest {
protected:
    QTemporaryDir resources;
    QString saved;
    void SetUp() override {
        QxTest::SetUp();
        // Saved so TearDown can restore the directory other tests rely on.
        saved = pf::Paths::resourceDirectory();
        pf::Paths::setResourceDirectory(resources.path());
    }
    void TearDown() override {
        pf::Paths::setResourceDirectory(saved);
        // A test may set a rendered artwork directory; clearing it makes later tests draw SVGs
        // themselves.
        pf::Paths::setRenderedArtworkDirectory({});
        QxTest::TearDown();
    }
    void png(const QString& name, QSize size, QColor colour) {
        QImage img(size, QImage::Format_ARGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(resources.path() + "/" + name, "PNG"));
    }
};
}

TEST_F(ImageTest, FindsByNameWithOrWithoutExtensionAndAtScaleTwo) {
    png("Default1.png", QSize(20, 10), Qt::red);
    // 30x48 pixels in an @2x file is 15x24 in points, as checked below.
    png("back_icon@2x.png", QSize(30, 48), Qt::green);
    png("blueChose_ok.png", QSize(4, 4), Qt::blue);
    const QPixmap plain = pf::Image::named("Default1.png");
    EXPECT_EQ(plain.deviceIndependentSize(), QSizeF(20, 10));
    EXPECT_EQ(pf::Image::named("Default1").size(), QSize(20, 10));
    const QPixmap retina = pf::Image::named("back_icon.png");
    EXPECT_EQ(retina.deviceIndependentSize(), QSizeF(15, 24)); // points, not pixels
    EXPECT_EQ(pf::Image::named("back_icon").deviceIndependentSize(), QSizeF(15, 24));
    // The skin name is put in front of the file name, so "blue" and "Chose_ok.png" find
    // blueChose_ok.png.
    EXPECT_EQ(pf::Image::skinned("blue", "Chose_ok.png").size(), QSize(4, 4));
}

TEST_F(ImageTest, MissingOrBrokenImagesAreEmpty) {
    QFile f(resources.path() + "/broken.png");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an image");
    f.close();
    // A missing file, undecodable bytes, an empty name and empty or junk data all give a null
    // pixmap.
    EXPECT_TRUE(pf::Image::named("greenfirst_topback.png").isNull());
    EXPECT_TRUE(pf::Image::named("broken.png").isNull());
    EXPECT_TRUE(pf::Image::named("").isNull());
    EXPECT_TRUE(pf::Image::fromData("garbage").isNull());
    EXPECT_TRUE(pf::Image::fromData({}).isNull());
}

TEST_F(ImageTest, SvgArtworkIsDrawnAtScaleTwo) {
    QFile f(resources.path() + "/icon_del.svg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<svg xmlns='http://www.w3.org/2000/svg' width='22' height='22'><rect width='22' height='22' fill='#2588d6'/></svg>");
    f.close();
    // Asked for as .png, the lookup finds icon_del.svg and draws it at scale two: 22x22 points,
    // 44x44 pixels, in the SVG's fill colour.
    const QPixmap p = pf::Image::named("icon_del.png");
    EXPECT_EQ(p.deviceIndependentSize(), QSizeF(22, 22));
    EXPECT_EQ(p.size(), QSize(44, 44));
    EXPECT_EQ(p.toImage().pixelColor(10, 10), QColor(0x25, 0x88, 0xd6));
}

// Artwork rendered at build time is read instead of parsing the SVG; without it (or
// when the picture is unreadable) the SVG is drawn as before.
TEST_F(ImageTest, ArtworkRenderedAtBuildTimeIsReadInsteadOfTheSvg) {
    QFile f(resources.path() + "/icon_del.svg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<svg xmlns='http://www.w3.org/2000/svg' width='22' height='22'><rect width='22' height='22' fill='#2588d6'/></svg>");
    f.close();
    QTemporaryDir artwork;
    pf::Paths::setRenderedArtworkDirectory(artwork.path());
    const QImage rendered = pf::Image::renderSvg(resources.path() + "/icon_del.svg", 2.0);
    EXPECT_EQ(rendered.size(), QSize(44, 44));
    QImage marked = rendered;
    marked.setPixelColor(10, 10, Qt::red);  // tells the picture from a fresh rendering
    ASSERT_TRUE(pf::RawImageFile::write(marked, artwork.path() + "/icon_del@2x.qxraw"));
    const QPixmap p = pf::Image::named("icon_del.png");
    EXPECT_EQ(p.deviceIndependentSize(), QSizeF(22, 22));
    EXPECT_EQ(p.toImage().pixelColor(10, 10), QColor(Qt::red));

    QFile broken(artwork.path() + "/icon_del@2x.qxraw");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not an image");
    broken.close();
    // With the raw file overwritten by junk, the lookup draws the SVG again and gets its blue
    // back.
    EXPECT_EQ(pf::Image::named("icon_del").toImage().pixelColor(10, 10), QColor(0x25, 0x88, 0xd6));
}

// A resource whose contents do not match its suffix still loads.
TEST_F(ImageTest, AnImageUnderAnotherFormatsSuffixStillLoads) {
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::white);
    // The file holds JPEG bytes under a .png name, so loading must go by contents; it still reads
    // as 8x6.
    ASSERT_TRUE(img.save(resources.path() + "/photo.png", "JPEG"));
    EXPECT_EQ(pf::Image::named("photo.png").size(), QSize(8, 6));
}

TEST(RawImageFileTest, KeepsEveryPixelIncludingTransparency) {
    QTemporaryDir dir;
    QImage img(3, 2, QImage::Format_ARGB32);
    img.fill(QColor(0x25, 0x88, 0xd6));
    img.setPixelColor(1, 1, QColor(255, 0, 0, 128));
    img.setPixelColor(2, 0, Qt::transparent);
    const QString file = dir.filePath("a.qxraw");
    ASSERT_TRUE(pf::RawImageFile::write(img, file));
    // The size is the header plus 4 bytes per pixel: 3 x 2 x 4 = 24 bytes of pixels.
    EXPECT_EQ(QFile(file).size(), pf::RawImageFile::kHeaderBytes + 3 * 2 * 4);
    const QImage back = pf::RawImageFile::read(file);
    ASSERT_EQ(back.size(), QSize(3, 2));
    // The expected image is img sent through premultiplied form first, so a lossy value such as
    // the (255,0,0,128) pixel must match that round trip.
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                                                .convertToFormat(QImage::Format_ARGB32));
    // Writing a null image reports failure.
    EXPECT_FALSE(pf::RawImageFile::write(QImage(), dir.filePath("none.qxraw")));

    // An opaque picture is kept without alpha, so drawing it needs no blending.
    img.fill(Qt::green);
    ASSERT_TRUE(pf::RawImageFile::write(img, file));
    const QImage opaque = pf::RawImageFile::read(file);
    // After filling green, no pixel has any transparency, so the file reads back as RGB32.
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaque.pixelColor(1, 1), QColor(Qt::green));
}

// A file that is not whole, not this format, or claims an absurd size reads as nothing.
TEST(RawImageFileTest, DamagedFilesReadAsNothing) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.qxraw");
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::green);
    ASSERT_TRUE(pf::RawImageFile::write(img, good));
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Rewrites the little-endian width and height at header offsets 8 and 12 and keeps the pixel
    // bytes as they are.
    const auto withSize = [&](quint32 w, quint32 h) {
        QByteArray b = bytes;
        qToLittleEndian<quint32>(w, b.data() + 8);
        qToLittleEndian<quint32>(h, b.data() + 12);
        return b;
    };
    // Each case is the good file cut short, lengthened, given a PNG signature in its first 8
    // bytes, given byte 6 set to 7, or given another size. The 8x2 case holds as many pixels as
    // 4x4, plus 16 zero bytes.
    const struct {
        const char* what;
        QByteArray contents;
    } cases[] = {
        {"empty", {}},
        {"header only", bytes.left(pf::RawImageFile::kHeaderBytes)},
        {"one byte short", bytes.chopped(1)},
        {"one byte long", bytes + 'x'},
        {"another format", QByteArray("\x89PNG\r\n\x1a\n") + bytes.mid(8)},
        {"unknown pixel format", bytes.left(6) + char(7) + bytes.mid(7)},
        {"zero width", withSize(0, 4)},
        {"absurd size", withSize(100000, 100000)},
        {"size not matching the pixels", withSize(8, 2) + QByteArray(16, 0)},
    };
    // Every case rewrites the same bad.qxraw, truncating it first, and each must read as a null
    // image.
    for (const auto& c : cases) {
        const QString file = dir.filePath("bad.qxraw");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.contents);
        out.close();
        EXPECT_TRUE(pf::RawImageFile::read(file).isNull()) << c.what;
    }
    EXPECT_TRUE(pf::RawImageFile::read(dir.filePath("missing.qxraw")).isNull());
    // The untouched good file still reads, so the failures above come from the damage and not from
    // the reader.
    EXPECT_EQ(pf::RawImageFile::read(good).pixelColor(2, 2), QColor(Qt::green));
}
