#include <QPainter>
#include "QxTest.h"
#include "QtPrinters.h"
#include "Button.h"
#include "Overflow.h"
#include "ScrollView.h"
#include "Touch.h"
#include "View.h"
#include "ViewSnapshot.h"
#include "ViewFrame.h"
#include "Window.h"

// Children outside a view's frame are drawn and touched where their frames put them,
// unless the view clips; the view's own frame, drawing and touches keep their meaning.
namespace {

// A view that paints a mark in its top-left corner and records where touches land.
class MarkedView : public pf::View {
public:
    using pf::View::View;
    QList<QPointF> touches;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.translate(pf::paintOrigin(this));
        p.fillRect(QRectF(0, 0, 4, 4), Qt::blue);
    }
    bool touchesBegan(const QPointF& p) override {
        touches << p;
        return true;
    }
};

pf::View* box(QWidget* parent, const QRectF& frame, const QColor& colour) {
    auto* v = new pf::View(frame, parent);
    pf::setBackgroundColor(v, colour);
    return v;
}

class OverflowTest : public QxTest {
protected:
    pf::Window window;
    pf::View* root = nullptr;
    void SetUp() override {
        QxTest::SetUp();
        window.makeKeyAndVisible();
        root = box(&window, QRectF(0, 0, 320, 568), Qt::white);
    }
    QColor pixel(double x, double y) { return window.snapshot().pixelColor(int(x), int(y)); }
    static QPointF inWindow(QWidget* v, const QPointF& p) { return pf::convertPoint(p, v, nullptr); }
};

} // namespace

// The leaf row: a 13 x 14 view holding four leaves side by side.
TEST_F(OverflowTest, ChildrenOutsideTheFrameAreDrawnWhereTheirFramesPutThem) {
    pf::View* row = box(root, QRectF(64, 100, 13, 14), QColor());
    for (int k = 0; k < 4; ++k) box(row, QRectF(14 * k, 0, 13, 14), Qt::green);
    auto* left = box(row, QRectF(-30, -20, 10, 10), Qt::red); // beyond the top-left corner too

    for (int k = 0; k < 4; ++k) EXPECT_EQ(pixel(64 + 14 * k + 6, 107), QColor(Qt::green)) << "leaf " << k;
    EXPECT_EQ(pixel(64 - 30 + 5, 100 - 20 + 5), QColor(Qt::red));
    // Between the leaves and beside the corner child, what lies beneath shows.
    EXPECT_EQ(pixel(64 + 13.5, 107), QColor(Qt::white));
    EXPECT_EQ(pixel(64 - 10, 100 - 10), QColor(Qt::white));
    // Frames and converted points are those of the frames, whatever the widgets cover.
    EXPECT_EQ(pf::frame(row), QRectF(64, 100, 13, 14));
    EXPECT_EQ(pf::frame(left), QRectF(-30, -20, 10, 10));
    EXPECT_EQ(inWindow(left, QPointF(0, 0)), QPointF(34, 80));
    EXPECT_EQ(pf::convertPoint(QPointF(34, 80), nullptr, row), QPointF(-30, -20));

    // Hidden or gone, they no longer count.
    pf::setHidden(left, true);
    EXPECT_EQ(pixel(64 - 30 + 5, 100 - 20 + 5), QColor(Qt::white));
    EXPECT_EQ(pf::overflowMargins(row), QMargins(0, 0, 42, 0));
    for (QWidget* leaf : pf::subviews(row)) delete leaf;
    QxTest::runUntilIdle();
    EXPECT_EQ(pf::overflowMargins(row), QMargins());
    EXPECT_EQ(pf::frame(row), QRectF(64, 100, 13, 14));
}

TEST_F(OverflowTest, OverflowReachesThroughNonClippingAncestorsButNotPastAClippingOne) {
    const struct {
        bool clips;
        QColor expected;
    } cases[] = {{false, Qt::red}, {true, Qt::white}};
    for (const auto& c : cases) {
        pf::View* outer = box(root, QRectF(100, 300, 50, 50), QColor());
        pf::setClipsToBounds(outer, c.clips);
        pf::View* inner = box(outer, QRectF(0, 0, 50, 50), QColor());
        pf::View* label = box(inner, QRectF(-20, 10, 16, 10), Qt::red);
        EXPECT_EQ(pixel(88, 315), c.expected) << "clips " << c.clips;
        EXPECT_EQ(pf::clipsToBounds(outer), c.clips);
        // A finger there touches the label only where it shows.
        EXPECT_EQ(window.childAt(88, 315) == label, !c.clips);
        delete outer;
    }
    // A scroll view clips: only the content under it shows.
    auto* scroll = new pf::ScrollView(QRectF(0, 400, 320, 50), root);
    box(scroll, QRectF(0, 60, 320, 20), Qt::red);
    EXPECT_TRUE(pf::clipsToBounds(scroll));
    EXPECT_EQ(pixel(160, 470), QColor(Qt::white));
}

TEST_F(OverflowTest, OverflowingChildrenTakeTouchesAndTheEmptyCornersPassThem) {
    int underneath = 0, outside = 0;
    auto* below = new pf::Button(QRectF(0, 200, 320, 100), root);
    below->onTouchUpInside(root, [&underneath] { ++underneath; });
    pf::View* holder = box(root, QRectF(100, 150, 40, 40), QColor());
    auto* button = new pf::Button(QRectF(0, 100, 40, 30), holder); // at y 250, over `below`
    button->onTouchUpInside(root, [&outside] { ++outside; });
    box(holder, QRectF(200, 0, 10, 10), QColor()); // widens the holder over `below` to the right

    EXPECT_TRUE(ui::tap(button));
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(underneath, 0);
    // Under the holder's widened widget but outside its frame and children: the button beneath.
    QString why;
    EXPECT_TRUE(pf::Touch::tapAt(below, QPointF(250, 60), &why)) << why.toStdString();
    EXPECT_EQ(underneath, 1);
    EXPECT_EQ(outside, 1);
}

TEST_F(OverflowTest, AViewKeepsDrawingAndBeingTouchedInItsOwnCoordinates) {
    auto* view = new MarkedView(QRectF(100, 100, 40, 40), root);
    box(view, QRectF(-50, -60, 10, 10), Qt::red);
    ASSERT_EQ(pf::overflowMargins(view), QMargins(50, 60, 0, 0));
    EXPECT_EQ(pixel(101, 101), QColor(Qt::blue)); // its mark at its frame's corner
    EXPECT_EQ(pixel(51, 41), QColor(Qt::red));
    EXPECT_TRUE(ui::tap(view));
    ASSERT_EQ(view->touches.size(), 1);
    EXPECT_EQ(view->touches.first(), QPointF(20, 20));
    // Its background is its frame's, not its widget's.
    pf::setBackgroundColor(view, Qt::yellow);
    EXPECT_EQ(pixel(120, 120), QColor(Qt::yellow));
    EXPECT_EQ(pixel(90, 90), QColor(Qt::white));
    // A snapshot of it (as shared) is its frame, not what it reaches over.
    const QImage own = pf::snapshot(view);
    EXPECT_EQ(own.size(), QSize(40, 40));
    EXPECT_EQ(own.pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(own.pixelColor(20, 20), QColor(Qt::yellow));
    // Faded, it draws the same (through another road of Qt's painting).
    pf::setAlpha(view, 0.5);
    const QColor mark = pixel(101, 101), ground = pixel(120, 120);
    EXPECT_TRUE(mark.blue() > 200 && mark.red() < 160) << mark.name().toStdString();
    EXPECT_TRUE(ground.red() > 200 && ground.blue() < 160) << ground.name().toStdString();
}

TEST_F(OverflowTest, MovingChildrenAndMovingTheViewKeepEverythingInPlace) {
    pf::View* wheel = box(root, QRectF(20, 300, 280, 100), QColor());
    pf::View* tile = box(wheel, QRectF(0, 0, 20, 20), Qt::red);
    // A tile travelling around a circle partly outside the wheel, as during a turn.
    for (const QPointF& at : {QPointF(-15, 40), QPointF(130, -80), QPointF(250, 110), QPointF(100, 40)}) {
        pf::setFrame(tile, QRectF(at, QSizeF(20, 20)));
        EXPECT_EQ(pf::frame(tile), QRectF(at, QSizeF(20, 20)));
        EXPECT_EQ(pixel(20 + at.x() + 10, 300 + at.y() + 10), QColor(Qt::red)) << at.x() << "," << at.y();
        EXPECT_TRUE(pf::Touch::whyUntouchable(tile).isEmpty()) << at.x() << "," << at.y();
    }
    EXPECT_EQ(pf::overflowMargins(wheel), QMargins());
    // A move that makes the wheel reach further keeps the tile's exact frame.
    pf::setFrame(tile, QRectF(-15.5, 40.25, 20, 20));
    EXPECT_EQ(pf::frame(tile), QRectF(-15.5, 40.25, 20, 20));
    pf::setFrame(tile, QRectF(-15, 40, 20, 20));
    pf::setFrame(wheel, QRectF(40, 320, 280, 100));
    EXPECT_EQ(pf::frame(wheel), QRectF(40, 320, 280, 100));
    EXPECT_EQ(pixel(40 - 15 + 10, 320 + 50), QColor(Qt::red));
}
