/*
 * Tests two ring gauges for the home screen. The fee gauge colours its ring by level and counts
 * its figure up; the month gauge turns a needle by usage tier and counts its use. The fixture
 * builds each gauge in a 320 x 568 host with a 1.2 second animation and a line width of 4.
 * feeGauge also calls startInit, while monthGauge calls only InitView and leaves startInit to the
 * tests. TearDown turns animations off; with them off, gauges reach their final state at once.
 */
#include <QFontMetricsF>
#include <QObject>
#include "Animation.h"
#include "Button.h"
#include "Label.h"
#include "QXAnimationBrzierPathView.h"
#include "QXBrzierPathLine.h"
#include "QXChangeColorBrzierPathView.h"
#include "QtPrinters.h"
#include "QxTest.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

const QColor kGreen(0, 255, 0), kYellow(255, 255, 0), kRed(255, 0, 0);

// The refresh test expects the gauge's delegate to become null once this listener is destroyed.
struct TagListener : QObject, OnImageButtonTouchUpInsideDelegate {
    QList<long long> tags;
    void onImageTouchUpInside(long long tag) override { tags << tag; }
};

class HomeGaugesTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        host = std::make_unique<pf::View>(QRectF(0, 0, 320, 568));
    }
    void TearDown() override {
        host.reset();
        pf::Animation::setEnabled(false);
        QxTest::TearDown();
    }
    QXAnimationBrzierPathView* feeGauge() {
        auto* g = new QXAnimationBrzierPathView(QRectF(0, 120, 144, 144), host.get());
        g->setAnimationduring(1.2);
        g->setLinewidth(4);
        g->startInit();
        return g;
    }
    QXChangeColorBrzierPathView* monthGauge() {
        auto* g = new QXChangeColorBrzierPathView(QRectF(176, 136, 128, 128), host.get());
        g->setStartAngle(-210);
        g->setEndAngle(30);
        g->setAnimationduring(1.2);
        g->setLinewidth(4);
        g->setUsepower(270);
        g->InitView();
        return g;
    }
    std::unique_ptr<pf::View> host;
};

TEST_F(HomeGaugesTest, FeeRingColourFollowsTheLevel) {
    struct Case { double fee; QString text; bool textForm; QColor colour; };
    // From 50 up the ring is green, from 0 to 49.99 yellow, and below 0 red. A "-" text in text
    // form gives green whatever the fee, and outside text form the level decides again.
    const Case cases[] = {
        {50, "50.00", true, kGreen},     {49.99, "49.99", true, kYellow}, {0, "0.00", true, kYellow},
        {-0.01, "-0.01", true, kRed},    {-12.5, "-", true, kGreen},      {-12.5, "-", false, kRed},
        {120, QString(), false, kGreen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QXAnimationBrzierPathView::ringColorFor(c.fee, c.text, c.textForm), c.colour) << c.fee;
}

TEST_F(HomeGaugesTest, FeeFigureCountsUpOnTheClockWithoutSign) {
    pf::Animation::setEnabled(true);
    QXAnimationBrzierPathView* g = feeGauge();
    g->initAnimationV1(-12.5, QStringLiteral("-12.50"), QStringLiteral("截止2026年05月"), QStringLiteral("需缴纳电费"));
    EXPECT_EQ(g->ringColor(), kRed);
    EXPECT_TRUE(g->isCounting());
    EXPECT_EQ(g->firstCaption()->text(), "截止2026年05月");
    EXPECT_EQ(g->secondCaption()->text(), "需缴纳电费");
    // Halfway through 1.2 seconds the figure shows half of 12.50, without the minus sign.
    advance(0.6);
    EXPECT_EQ(g->figureLabel()->text(), "6.25"); // half the way, from the time passed
    EXPECT_GT(g->strokeEnd(), 0.0);
    EXPECT_LT(g->strokeEnd(), 1.0);
    advance(0.7);
    EXPECT_EQ(g->figureLabel()->text(), "12.50");
    EXPECT_EQ(g->strokeEnd(), 1.0);
    EXPECT_FALSE(g->isCounting());
}

TEST_F(HomeGaugesTest, FeeWithoutFigureShowsADashAndAPlainStartKeepsIt) {
    QXAnimationBrzierPathView* g = feeGauge();
    // A "-" text shows a dash, gives green and starts no count.
    g->initAnimationV1(-3, QStringLiteral("-"), QStringLiteral("剩余电费(元)"), QString());
    EXPECT_EQ(g->figureLabel()->text(), "-");
    EXPECT_EQ(g->ringColor(), kGreen);
    EXPECT_FALSE(g->isCounting());
    // The plain start keeps the dash but colours by value, so −3 turns the ring red.
    g->initAnimation(-3, QStringLiteral("x"), QString());
    EXPECT_EQ(g->figureLabel()->text(), "-");
    EXPECT_EQ(g->ringColor(), kRed);
}

TEST_F(HomeGaugesTest, ASecondFeeStartReplacesTheFirst) {
    pf::Animation::setEnabled(true);
    QXAnimationBrzierPathView* g = feeGauge();
    g->initAnimationV1(100, QStringLiteral("100.00"), QStringLiteral("a"), QString());
    advance(0.5);
    // The second start resets the stroke and recolours for 20 (yellow). At 1.3 seconds the first
    // start's 1.2-second end has passed, yet counting goes on for the second.
    g->initAnimationV1(20, QStringLiteral("20.00"), QStringLiteral("b"), QString());
    EXPECT_EQ(g->strokeEnd(), 0.0);
    EXPECT_EQ(g->ringColor(), kYellow);
    advance(0.8); // the first start's end passes by without effect
    EXPECT_TRUE(g->isCounting());
    EXPECT_NE(g->figureLabel()->text(), "100.00");
    advance(0.5);
    EXPECT_EQ(g->figureLabel()->text(), "20.00");
    // Only the figure and the two captions remain, so the first start's labels have been removed.
    EXPECT_EQ(g->findChildren<pf::Label*>().size(), 3 + 0) << "old labels are gone";
}

TEST_F(HomeGaugesTest, RefreshReportsTag376AndNeverToAGoneDelegate) {
    QXAnimationBrzierPathView* g = feeGauge();
    g->initAnimation(0, QStringLiteral("-"), QString());
    runUntilIdle();
    auto* button = qobject_cast<pf::Button*>(pf::viewWithTag(g, QXAnimationBrzierPathView::kRefreshTag));
    ASSERT_NE(button, nullptr);
    // The 26-point button is centred on the 144-point width (72 − 13) and placed 15% down (21.6).
    EXPECT_EQ(pf::frame(button), QRectF(72 - 13, 0.15 * 144, 26, 26));
    auto listener = std::make_unique<TagListener>();
    g->setDelegate(listener.get());
    g->Refreshdata();
    EXPECT_EQ(listener->tags, QList<long long>{376});
    listener.reset();
    g->Refreshdata(); // must not reach the destroyed listener
    EXPECT_EQ(g->delegate(), nullptr);
}

TEST_F(HomeGaugesTest, SkinColoursOfBothGauges) {
    QXAnimationBrzierPathView* fee = feeGauge();
    QXChangeColorBrzierPathView* month = monthGauge();
    fee->initAnimation(1, QStringLiteral("t"), QStringLiteral("m"));
    for (const auto& [skin, caption, ring] : {std::tuple{QStringLiteral("green"), QColor(193, 233, 179), QColor(51, 153, 51)},
                                              std::tuple{QStringLiteral("blue"), QColor(210, 230, 243), QColor(7, 89, 161)},
                                              std::tuple{QStringLiteral("red"), QColor(210, 230, 243), QColor(7, 89, 161)}}) {
        fee->changeSkin(skin);
        month->changeSkin(skin);
        EXPECT_EQ(fee->firstCaption()->textColor(), caption) << skin.toStdString();
        EXPECT_EQ(fee->secondCaption()->textColor(), caption);
        EXPECT_EQ(month->captionLabel()->textColor(), caption);
        EXPECT_EQ(month->hubRingColor(), ring);
    }
    fee->changeSkin(QStringLiteral("green"));
    fee->initAnimation(2, QStringLiteral("t"), QStringLiteral("m")); // a new start keeps the skin
    EXPECT_EQ(fee->firstCaption()->textColor(), QColor(193, 233, 179));
}

TEST_F(HomeGaugesTest, NeedleAngleByTier) {
    struct Case { double use, angle; };
    // From 0 to 180 the angle is half a degree per kWh (90 gives 45). From 180 to 280 it is 0.75
    // per kWh (230 gives 127.5). Just above 280 it jumps from 165 to 170 and then rises to a cap
    // of 179.9. Negative use gives 0.
    const Case cases[] = {{-5, 0},     {0, 0},         {90, 45},       {180, 90},     {230, 127.5},
                          {280, 165},  {100280, 179.9}, {200000, 179.9}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(QXChangeColorBrzierPathView::needleAngleFor(c.use), c.angle) << c.use;
    EXPECT_GT(QXChangeColorBrzierPathView::needleAngleFor(280.01), 170.0);
    EXPECT_LT(QXChangeColorBrzierPathView::needleAngleFor(280.01), 170.001);
}

TEST_F(HomeGaugesTest, MonthGaugeTurnsAndCountsOnTheClock) {
    QXChangeColorBrzierPathView* g = monthGauge();
    // Before startInit the figure shows the use power of 270 set in monthGauge.
    EXPECT_EQ(g->figureLabel()->text(), "270.00"); // the placeholder until startInit
    g->startInit();
    EXPECT_EQ(g->figureLabel()->text(), "-");
    // Needle rotation is the tier angle minus 120, so angle 0 rests at −120.
    EXPECT_EQ(g->needleRotation(), -120);

    pf::Animation::setEnabled(true);
    // The use text "230.000000" is shown as a whole number, and at 0.6 seconds the count stands at
    // half of it, 115.
    g->turnCirCleV1(230, QStringLiteral("230.000000"), QStringLiteral("01"), QStringLiteral("04.25-05.25"));
    EXPECT_EQ(g->captionLabel()->text(), "04.25-05.25用电量(度)");
    EXPECT_EQ(g->needleRotation(), -120);
    advance(0.6);
    EXPECT_EQ(g->figureLabel()->text(), "115");
    EXPECT_GT(g->needleRotation(), -120);
    advance(0.7);
    EXPECT_EQ(g->figureLabel()->text(), "230");
    EXPECT_DOUBLE_EQ(g->needleRotation(), 127.5 - 120);
    EXPECT_FALSE(g->isCounting());

    // A use text "-" keeps the dash while the needle still turns.
    g->turnCirCleV1(90, QStringLiteral("-"), QStringLiteral("01"), QStringLiteral("p"));
    advance(1.3);
    EXPECT_EQ(g->figureLabel()->text(), "-");
    EXPECT_DOUBLE_EQ(g->needleRotation(), 45 - 120);

    // A negative use counts down and leaves the needle at the start.
    g->turnCirCleV1(-12, QStringLiteral("-"), QStringLiteral("02"), QStringLiteral("p"));
    // A negative use maps to angle 0, so after either call the needle stays at −120.
    g->turnCirCle(-12, QStringLiteral("02"), QStringLiteral("p"));
    advance(1.3);
    EXPECT_EQ(g->needleRotation(), -120);
}

// A long period keeps its unit: the caption keeps its frame and takes a smaller type.
TEST_F(HomeGaugesTest, ALongPeriodCaptionFitsItsFrameWithItsUnit) {
    QXChangeColorBrzierPathView* g = monthGauge();
    g->startInit();
    const QRectF frame = pf::frame(g->captionLabel());
    g->turnCirCleV1(230, QStringLiteral("230"), QStringLiteral("01"), QStringLiteral("2026.04-2026.05"));
    EXPECT_EQ(g->captionLabel()->text(), "2026.04-2026.05用电量(度)");
    EXPECT_EQ(pf::frame(g->captionLabel()), frame);
    const pf::Label* caption = g->captionLabel();
    EXPECT_LE(QFontMetricsF(caption->font()).horizontalAdvance(caption->text()), pf::width(caption));
    EXPECT_LT(caption->font().pixelSize(), 10);

    g->turnCirCleV1(230, QStringLiteral("230"), QStringLiteral("01"), QStringLiteral("04.25"));
    // The caption shrinks below its 10-pixel size only when the text would overflow its frame.
    EXPECT_EQ(g->captionLabel()->font().pixelSize(), 10) << "a short one keeps the full size";
}

TEST_F(HomeGaugesTest, ModeWithoutReadingsShowsDashesAndLeavesTheNeedle) {
    QXChangeColorBrzierPathView* g = monthGauge();
    g->turnCirCleV1(180, QStringLiteral("180.000000"), QStringLiteral("01"), QStringLiteral("p"));
    // 180 kWh gives an angle of 90, and 90 − 120 = −30.
    EXPECT_DOUBLE_EQ(g->needleRotation(), -30); // animations off: the final state at once
    EXPECT_EQ(g->figureLabel()->text(), "180");
    // Mode "05" blanks the figure and the caption and leaves the needle where it was.
    g->turnCirCleV1(300, QStringLiteral("300.000000"), QStringLiteral("05"), QStringLiteral("q"));
    EXPECT_DOUBLE_EQ(g->needleRotation(), -30);
    EXPECT_EQ(g->figureLabel()->text(), "-");
    EXPECT_EQ(g->captionLabel()->text(), "-");
    EXPECT_FALSE(g->isCounting());
}

TEST_F(HomeGaugesTest, TicksSitOnTheArcAtTheTierBounds) {
    QXChangeColorBrzierPathView* g = monthGauge();
    QList<QXBrzierPathLine*> ticks = g->findChildren<QXBrzierPathLine*>();
    ASSERT_EQ(ticks.size(), 2);
    // l is the centre of the 128-point gauge and r is that radius less the line width of 4. The
    // "180" tick's top-left corner lies at 120 degrees on this circle and the other tick's
    // top-right corner at 45 degrees, with y growing downward.
    const double l = 64, r = l - 4;
    for (QXBrzierPathLine* t : ticks) {
        if (t->AngleText() == "180") EXPECT_EQ(pf::frame(t).topLeft(), QPointF(l - 0.5 * r, l - 0.8660254 * r));
        else EXPECT_EQ(pf::frame(t).topRight(), QPointF(l + 0.70710677 * r, l - 0.70710677 * r));
    }
}

} // namespace
