/*
 * Tests the arc meter: a 30-tick gauge whose needle moves one tick per step on the test clock
 * toward the tick for a value. Ticks and scale labels it passes are coloured, and the number
 * counts up. walk drives the steps, and colouredTicks and colouredLabels read back what was
 * coloured, using the start colour as the test for a coloured label.
 */
#include <QImage>
#include "Label.h"
#include "QxTest.h"
#include "UIMeterView.h"
#include "View.h"

namespace {

class ArcMeterTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        host = std::make_unique<pf::View>(QRectF(0, 0, 285, 285));
        gauge = new UIMeterView(QRectF(0, 0, 285, 285), host.get());
    }
    void TearDown() override {
        host.reset();
        QxTest::TearDown();
    }
    // Runs the needle to its end; returns the ticks it visited, in order.
    QList<int> walk() {
        QList<int> visited;
        // The 100-step cap makes a gauge that never stops stepping fail the test instead of
        // hanging it. The first recorded tick is the one the needle starts from.
        for (int i = 0; i < 100 && gauge->isStepping(); ++i) {
            advance(UIMeterView::kStepSeconds);
            visited.append(gauge->currentTick());
        }
        return visited;
    }
    QList<int> colouredTicks() const {
        QList<int> ticks;
        for (int i = 0; i < gauge->scaleCount(); ++i)
            if (gauge->isTickColoured(i)) ticks.append(i);
        return ticks;
    }
    QStringList colouredLabels() const {
        QStringList texts;
        for (pf::Label* label : gauge->scaleLabels())
            if (label->textColor() == gauge->startColor()) texts << label->text();
        return texts;
    }
    static QList<int> upTo(int last) {
        QList<int> l;
        for (int i = 0; i <= last; ++i) l << i;
        return l;
    }

    std::unique_ptr<pf::View> host;
    UIMeterView* gauge = nullptr;
};

} // namespace

TEST_F(ArcMeterTest, DefaultsAndTexts) {
    EXPECT_EQ(gauge->scaleCount(), 30);
    EXPECT_EQ(gauge->textLabel()->text(), "0");
    EXPECT_EQ(gauge->tipsLabel()->text(), "截止5.23 13:00");
    EXPECT_EQ(gauge->unitLabel()->text(), "剩余电费(万元)");
    QStringList labels;
    for (pf::Label* l : gauge->scaleLabels()) labels << l->text();
    EXPECT_EQ(labels, QStringList({"0", "10", "50", "100", "150"}));
    // The needle rests at −220 degrees, and each tick adds 260/30 degrees.
    EXPECT_EQ(gauge->needleAngle(), -220);
    // The arc shades from the start colour left of 30 % to the end colour right of 70 %.
    EXPECT_EQ(gauge->colorOfPoint({10, 100}), QColor(239, 122, 107));
    EXPECT_EQ(gauge->colorOfPoint({280, 100}), QColor(75, 152, 119));
    // In the 285-point view the centre is (142.5, 142.5), so angle 0 at radius 100 points right,
    // to (242.5, 142.5).
    const QPointF p = gauge->pointWithAngle(0, 100);
    EXPECT_NEAR(p.x(), 242.5, 1e-3);
    EXPECT_NEAR(p.y(), 142.5, 1e-3);
}

TEST_F(ArcMeterTest, ValuesReachTheirTicks) {
    struct Case { double value; int tick; };
    // The table implies 2 units per tick up to 10, then 4 per tick up to 30, with fractions
    // dropped: 12.5 gives 5 + 2.5/4 → 5, and 14 gives 6. Values clamp to ticks 0 through 29, so
    // 150 and above give 29 and negative values give 0.
    for (const Case& c : QList<Case>{{0, 0}, {10, 5}, {12.5, 5}, {14, 6}, {30, 10}, {100, 25}, {150, 29}, {151, 29}, {1e9, 29}, {-5, 0}})
        EXPECT_EQ(gauge->targetTick(c.value), c.tick) << c.value;
}

TEST_F(ArcMeterTest, NeedleStepsUpColouringTicksAndCounting) {
    gauge->setValue(30);
    // Ten ticks to travel take 0.3 seconds per step here.
    EXPECT_NEAR(gauge->stepSeconds(), 0.3, 1e-9);
    EXPECT_EQ(walk(), upTo(10));
    EXPECT_EQ(colouredTicks(), upTo(10));
    // Tick 10 is where the "10" label sits, so a value of 30 colours only "0" and "10".
    EXPECT_EQ(colouredLabels(), QStringList({"0", "10"}));
    EXPECT_NEAR(gauge->needleAngle(), -220 + 10 * 260.0 / 30, 1e-6);
    advance(2.2);
    EXPECT_EQ(gauge->textLabel()->text(), "30.0");
}

TEST_F(ArcMeterTest, OutOfRangeStopsOnTheColouredLastTick) {
    gauge->setValue(4000);
    walk();
    EXPECT_EQ(gauge->currentTick(), 29);
    EXPECT_TRUE(gauge->isTickColoured(29));
    EXPECT_EQ(colouredLabels(), QStringList({"0", "10", "50", "100", "150"}));
}

TEST_F(ArcMeterTest, ZeroTakesOneFiniteStep) {
    gauge->setValue(0);
    // With no tick to travel, the step time must still be finite, and the walk records tick 0
    // once.
    EXPECT_TRUE(std::isfinite(gauge->stepSeconds()));
    EXPECT_EQ(walk(), QList<int>{0});
    EXPECT_EQ(colouredTicks(), QList<int>{0});
    EXPECT_TRUE(colouredLabels().isEmpty());
}

TEST_F(ArcMeterTest, ANewValueMovesFromWhereTheNeedleStands) {
    gauge->setValue(30);
    walk();
    gauge->setValue(10); // back down: ticks above the new target lose their colour
    EXPECT_EQ(walk(), QList<int>({10, 9, 8, 7, 6, 5}));
    EXPECT_EQ(colouredTicks(), upTo(5));
    EXPECT_EQ(colouredLabels(), QStringList({"0"}));
    gauge->setValue(50);
    // The climb starts from tick 5, where the previous walk left the needle, and 50 ends on tick
    // 15.
    EXPECT_EQ(walk().first(), 5);
    EXPECT_EQ(gauge->currentTick(), 15);
    EXPECT_EQ(colouredTicks(), upTo(15));
}

// No figure known: the needle walks back to rest and the number reads "--", also after the
// time a count-up would take.
TEST_F(ArcMeterTest, NoValueReadsDashesWithTheNeedleAtRest) {
    gauge->setValue(30);
    walk();
    gauge->setNoValue();
    EXPECT_EQ(gauge->textLabel()->text(), "--");
    walk();
    EXPECT_EQ(gauge->currentTick(), 0);
    EXPECT_EQ(colouredTicks(), QList<int>{0});
    EXPECT_TRUE(colouredLabels().isEmpty());
    advance(3);
    EXPECT_EQ(gauge->textLabel()->text(), "--");
    // A real value after dashes counts up again.
    gauge->setValue(10);
    advance(3);
    EXPECT_EQ(gauge->textLabel()->text(), "10.0");
}
