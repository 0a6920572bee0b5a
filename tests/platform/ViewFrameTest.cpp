/*
 * Checks the real-valued frame helpers on views. Each setter moves only its own part of the frame,
 * and the getters read the frame and its centre. Plain Qt geometry moves are read back, and
 * children of a scroll view keep content coordinates while being drawn at the scrolled place. The
 * frame is a fractional rectangle, and the widget's integer geometry is what is drawn.
 */
#include <functional>
#include "QxTest.h"
#include "QtPrinters.h"
#include "ScrollView.h"
#include "View.h"
#include "ViewFrame.h"

using ViewFrameTest = QxTest;

TEST_F(ViewFrameTest, EachSetterChangesOnlyItsOwnComponent) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> set;
        QRectF expected;
    };
    // Every case starts from this frame under a parent, so each expected rectangle differs in one
    // part only; centre setters keep the size, so setCenterX(0) with width 100 gives x = 0 - 50 =
    // -50.
    const QRectF start(10, 20, 100, 40); // centre 60, 40
    const Case cases[] = {
        {"x", [](QWidget* v) { pf::setX(v, 5); }, {5, 20, 100, 40}},
        {"y", [](QWidget* v) { pf::setY(v, 7.5); }, {10, 7.5, 100, 40}},
        {"width", [](QWidget* v) { pf::setWidth(v, 30); }, {10, 20, 30, 40}},
        {"height", [](QWidget* v) { pf::setHeight(v, 227.2); }, {10, 20, 100, 227.2}},
        {"size", [](QWidget* v) { pf::setSize(v, QSizeF(1, 2)); }, {10, 20, 1, 2}},
        {"centerX", [](QWidget* v) { pf::setCenterX(v, 0); }, {-50, 20, 100, 40}},
        {"centerY", [](QWidget* v) { pf::setCenterY(v, 42); }, {10, 22, 100, 40}},
        {"center", [](QWidget* v) { pf::setCenter(v, QPointF(160, 284)); }, {110, 264, 100, 40}},
    };
    for (const auto& c : cases) {
        pf::View parent;
        pf::View v(start, &parent);
        c.set(&v);
        EXPECT_EQ(pf::frame(&v), c.expected) << c.what;
    }
}

TEST_F(ViewFrameTest, GettersReadFrameAndCentre) {
    pf::View v(QRectF(105, 90.6, 46, 46));
    EXPECT_DOUBLE_EQ(pf::x(&v), 105);
    EXPECT_DOUBLE_EQ(pf::y(&v), 90.6); // fractional points are kept exactly
    EXPECT_DOUBLE_EQ(pf::width(&v), 46);
    EXPECT_DOUBLE_EQ(pf::height(&v), 46);
    EXPECT_EQ(pf::size(&v), QSizeF(46, 46));
    // The centre is the origin plus half the size: 105 + 23 = 128 and 90.6 + 23 = 113.6.
    EXPECT_DOUBLE_EQ(pf::centerX(&v), 128);
    EXPECT_DOUBLE_EQ(pf::centerY(&v), 113.6);
    EXPECT_EQ(v.geometry(), QRect(105, 91, 46, 46)); // drawn at the nearest pixels
}

TEST_F(ViewFrameTest, PlainQtMovesAreReadBack) {
    pf::View v(QRectF(0.4, 0, 10, 10));
    // The stored fractional x of 0.4 does not survive a setGeometry call; afterwards the frame
    // equals the new integer geometry.
    v.setGeometry(3, 4, 5, 6);
    EXPECT_EQ(pf::frame(&v), QRectF(3, 4, 5, 6));
}

TEST_F(ViewFrameTest, ScrollViewChildrenKeepContentCoordinates) {
    pf::ScrollView scroll(QRectF(0, 0, 320, 568));
    scroll.setContentSize(QSizeF(1600, 568));
    pf::View page(QRectF(640, 0, 320, 568), &scroll);
    // With the content scrolled by 640, the page at content x 640 is drawn at x 0; moving it to
    // 700 draws it at 700 - 640 = 60, and the scroll view's bounds start at the offset.
    scroll.setContentOffset(QPointF(640, 0));
    EXPECT_EQ(pf::frame(&page), QRectF(640, 0, 320, 568));
    EXPECT_EQ(page.geometry(), QRect(0, 0, 320, 568)); // what is on screen
    pf::setX(&page, 700);
    EXPECT_EQ(page.geometry(), QRect(60, 0, 320, 568));
    EXPECT_EQ(pf::bounds(&scroll), QRectF(640, 0, 320, 568));
    EXPECT_EQ(pf::convertPoint(QPointF(700, 10), &scroll, nullptr), QPointF(60, 10));
}
