#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include "QxTest.h"
#include "QtPrinters.h"
#include "Image.h"
#include "Paths.h"

namespace {
class ImageTest : public QxTest {
protected:
    QTemporaryDir resources;
    QString saved;
    void SetUp() override {
        QxTest::SetUp();
        saved = pf::Paths::resourceDirectory();
        pf::Paths::setResourceDirectory(resources.path());
    }
    void TearDown() override {
        pf::Paths::setResourceDirectory(saved);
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
    png("back_icon@2x.png", QSize(30, 48), Qt::green);
    png("blueChose_ok.png", QSize(4, 4), Qt::blue);
    const QPixmap plain = pf::Image::named("Default1.png");
    EXPECT_EQ(plain.deviceIndependentSize(), QSizeF(20, 10));
    EXPECT_EQ(pf::Image::named("Default1").size(), QSize(20, 10));
    const QPixmap retina = pf::Image::named("back_icon.png");
    EXPECT_EQ(retina.deviceIndependentSize(), QSizeF(15, 24)); // points, not pixels
    EXPECT_EQ(pf::Image::named("back_icon").deviceIndependentSize(), QSizeF(15, 24));
    EXPECT_EQ(pf::Image::skinned("blue", "Chose_ok.png").size(), QSize(4, 4));
}

TEST_F(ImageTest, MissingOrBrokenImagesAreEmpty) {
    QFile f(resources.path() + "/broken.png");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an image");
    f.close();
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
    ASSERT_TRUE(marked.convertToFormat(QImage::Format_RGB32).save(artwork.path() + "/icon_del@2x.ppm", "PPM"));
    const QPixmap p = pf::Image::named("icon_del.png");
    EXPECT_EQ(p.deviceIndependentSize(), QSizeF(22, 22));
    EXPECT_EQ(p.toImage().pixelColor(10, 10), QColor(Qt::red));

    QFile broken(artwork.path() + "/icon_del@2x.ppm");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not an image");
    broken.close();
    EXPECT_EQ(pf::Image::named("icon_del").toImage().pixelColor(10, 10), QColor(0x25, 0x88, 0xd6));
    pf::Paths::setRenderedArtworkDirectory({});
}
