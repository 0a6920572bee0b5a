// Colours from hex text, the layer border colour, the one-pixel image, MainButton and LineView.
#include <QImage>
#include "QxTest.h"
#include "QtPrinters.h"
#include "Color.h"
#include "Image.h"
#include "Layer.h"
#include "LineView.h"
#include "MainButton.h"
#include "View.h"

using ViewHelpersTest = QxTest;

namespace {
// Expected channel values, each from 0 to 255.
struct Rgba { int r, g, b, a; };
}

TEST_F(ViewHelpersTest, ColorWithHexString) {
    // Once every '#' is stripped, 3, 4, 6 and 8 digits are read as RGB, ARGB, RRGGBB and AARRGGBB;
    // single digits are doubled, so '8000' gives alpha 0x88 = 136 on black.
    const struct { const char* text; Rgba expected; } colours[] = {
        {"#4b9877", {75, 152, 119, 255}},
        {"4b9877", {75, 152, 119, 255}},
        {"4b#98#77", {75, 152, 119, 255}}, // every '#' goes, wherever it stands
        {"#f5f5f5", {245, 245, 245, 255}},
        {"#FFF", {255, 255, 255, 255}},    // RGB
        {"8000", {0, 0, 0, 136}},          // ARGB
        {"80FF0000", {255, 0, 0, 128}},    // AARRGGBB
        {"##abc##", {170, 187, 204, 255}},
    };
    for (const auto& c : colours) {
        const QColor col = pf::Color::colorWithHexString(c.text);
        ASSERT_TRUE(col.isValid()) << c.text;
        EXPECT_EQ(col.red(), c.expected.r) << c.text;
        EXPECT_EQ(col.green(), c.expected.g) << c.text;
        EXPECT_EQ(col.blue(), c.expected.b) << c.text;
        EXPECT_EQ(col.alpha(), c.expected.a) << c.text;
    }
    // Any other digit count gives an invalid colour, including no digits at all once the '#' signs
    // are removed.
    for (const char* none : {"", "#", "1", "12", "#12345", "1234567", "123456789", "#########"})
        EXPECT_FALSE(pf::Color::colorWithHexString(none).isValid()) << none;
}

TEST_F(ViewHelpersTest, ColorComponentFrom) {
    // Reads `length` hex digits from `start` and divides the value by 255, so '4B' = 75 gives
    // 75/255.
    EXPECT_DOUBLE_EQ(pf::Color::colorComponentFrom("4B9877", 0, 2), 75.0 / 255);
    EXPECT_DOUBLE_EQ(pf::Color::colorComponentFrom("4B9877", 4, 2), 119.0 / 255);
    EXPECT_DOUBLE_EQ(pf::Color::colorComponentFrom("F80", 1, 1), 136.0 / 255); // one digit doubled
    EXPECT_DOUBLE_EQ(pf::Color::colorComponentFrom("FFF", 0, 1), 1.0);
    EXPECT_DOUBLE_EQ(pf::Color::colorComponentFrom("4G", 0, 2), 4.0 / 255); // read as far as hex goes
    EXPECT_DOUBLE_EQ(pf::Color::colorComponentFrom("GG", 0, 2), 0.0);
}

TEST_F(ViewHelpersTest, BorderColourGivenAsViewColourIsStoredAndApplied) {
    pf::View v;
    pf::Layer* layer = pf::Layer::of(&v);
    EXPECT_FALSE(layer->borderColorFromUIColor().isValid()); // nothing until set
    // The stored colour is what borderColorFromUIColor returns, and this setter also applies it as
    // the border colour; the later setBorderColorFromUI call changes only the applied colour.
    layer->setBorderColorFromUIColor(Qt::red);
    EXPECT_EQ(layer->borderColorFromUIColor(), QColor(Qt::red));
    EXPECT_EQ(layer->borderColor(), QColor(Qt::red));
    layer->setBorderColorFromUI(Qt::blue); // applies without storing
    EXPECT_EQ(layer->borderColor(), QColor(Qt::blue));
    EXPECT_EQ(layer->borderColorFromUIColor(), QColor(Qt::red));
    EXPECT_EQ(pf::Layer::of(&v), layer); // one layer per view
}

TEST_F(ViewHelpersTest, ImageWithColorIsOnePixel) {
    const QPixmap p = pf::Image::imageWithColor(QColor(37, 136, 214));
    EXPECT_EQ(p.size(), QSize(1, 1));
    EXPECT_DOUBLE_EQ(p.devicePixelRatio(), 1.0);
    EXPECT_EQ(p.toImage().pixelColor(0, 0), QColor(37, 136, 214));
}

TEST_F(ViewHelpersTest, MainButtonPutsIconAboveTitleWhateverItsHeight) {
    // The icon and title rectangles stay in the same place for heights 40, 80 and 120, so this
    // layout does not follow the button's height.
    for (double h : {40.0, 80.0, 120.0}) {
        pf::MainButton b(QRectF(0, 0, 60, h));
        b.setImage(pf::Image::imageWithColor(Qt::red));
        b.setTitle("购电");
        EXPECT_EQ(b.imageRect(), QRectF(0, 19, 60, 22)) << h;
        EXPECT_EQ(b.titleRect(), QRectF(0, 53, 60, 20)) << h;
    }
    pf::MainButton b;
    EXPECT_EQ(b.imageContentMode(), pf::ContentMode::Center); // the icon is not scaled
    EXPECT_EQ(b.titleAlignment(), Qt::AlignHCenter);
}

TEST_F(ViewHelpersTest, LineViewIsLightGrey) {
    pf::LineView line;
    // LineView's background reads back as 245, 245, 245, the same grey that '#f5f5f5' gives above.
    EXPECT_EQ(pf::backgroundColor(&line), QColor(245, 245, 245));
}
