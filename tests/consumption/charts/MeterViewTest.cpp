/*
 * Tests for the two-dial meter view. The fixture builds one QXMeterView on a 320 by 568 frame from
 * a fee, a power use and a type. The tests check the dial layout, then call startTurn and drive
 * time with advance to check the needle and the counting figures. Animations stay off unless a
 * test turns them on.
 */
#include <QtMath>
#include "Animation.h"
#include "ImageView.h"
#include "Label.h"
#include "QXMeterView.h"
#include "QxTest.h"
#include "Screen.h"
#include "Clock.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

class MeterViewTest : public QxTest {
protected:
    // The meter is destroyed before animations are switched back off, so the next test starts with
    // no view and with animations off.
    void TearDown() override {
        meter.reset();
        pf::Animation::setEnabled(false);
        QxTest::TearDown();
    }
    // Each call destroys the previous meter, and the returned pointer lasts only until the next
    // call or teardown.
    QXMeterView* make(double fee, double power, const QString& type = QStringLiteral("01")) {
        meter = std::make_unique<QXMeterView>(QRectF(0, 0, 320, 568), fee, power, type, QStringLiteral("更新于10:00"),
                                              QStringLiteral("05月25日-06月15日"), QStringLiteral("green"));
        return meter.get();
    }
    static double degrees(double radians) { return qRadiansToDegrees(radians); }
    std::unique_ptr<QXMeterView> meter;
};

TEST_F(MeterViewTest, LaysOutTheTwoDialsAndTheirTexts) {
    QXMeterView* m = make(86.4, 90);
    const QRectF left = pf::frame(m->leftMeterBackImage());
    EXPECT_EQ(left, QRectF(15, 180, 144, 144));
    const QRectF right = pf::frame(m->rightMeterBackImage());
    EXPECT_DOUBLE_EQ(right.width(), 0.35 * 320);
    EXPECT_DOUBLE_EQ(right.center().y(), left.center().y());
    EXPECT_DOUBLE_EQ(right.x(), 0.6 * 320);
    EXPECT_EQ(pf::center(m->view_point()), right.center());
    EXPECT_EQ(pf::size(m->view_point()), QSizeF(6, right.height() - 10));
    EXPECT_EQ(pf::center(m->lb_leavefee()), left.center());
    EXPECT_EQ(m->lb_leavefee()->text(), "0");
    EXPECT_EQ(m->lb_leavefeetitle()->text(), "剩余电费");
    EXPECT_EQ(pf::y(m->lb_dataupdatetime()), left.bottom() + 30);
    EXPECT_NEAR(degrees(m->needleRotation()), -120, 1e-6);
}

// A 480-high screen lifts the left dial to y 140 and narrows the gap under it from 30 to 15, so
// the update time sits at 140 + 144 + 15 = 299.
TEST_F(MeterViewTest, SmallScreenMovesTheLeftDialUp) {
    pf::Screen::setSize(320, 480);
    QXMeterView* m = make(1, 1);
    EXPECT_EQ(pf::y(m->leftMeterBackImage()), 140);
    EXPECT_EQ(pf::y(m->lb_dataupdatetime()), 140 + 144 + 15);
}

TEST_F(MeterViewTest, NeedleTurnsToTheUseOverOneAndAHalfSeconds) {
    struct Case { double power, degrees; };
    // Every 90 of use turns the needle 60 degrees from -120, so 180 points straight up at 0 and
    // 360 reaches 120; kNoValue leaves it at -120.
    for (const Case& c : {Case{90, -60}, Case{180, 0}, Case{270, 60}, Case{360, 120}, Case{QXMeterView::kNoValue, -120}}) {
        pf::Animation::setEnabled(true);
        QXMeterView* m = make(10, c.power);
        m->startTurn();
        advance(0.75);
        // kNoValue never moves the needle, so only its end position is checked.
        if (c.power != QXMeterView::kNoValue) {
            EXPECT_GT(degrees(m->needleRotation()), -120) << c.power;
            EXPECT_LT(degrees(m->needleRotation()), c.degrees) << c.power;
        }
        advance(1);
        EXPECT_NEAR(degrees(m->needleRotation()), c.degrees, 1e-6) << c.power;
    }
}

TEST_F(MeterViewTest, FiguresCountUpOnTheTickAndStopAtTheirValues) {
    QXMeterView* m = make(-35.5, QXMeterView::kNoValue, QStringLiteral("05"));
    m->startTurn();
    EXPECT_EQ(m->lb_leavefeetitle()->text(), "欠费");
    EXPECT_EQ(m->lb_leavefee()->text(), "0");
    advance(0.1);
    // After 100 ms of a 1500 ms count the figure shows 100/1500 of -35.5, printed with two
    // decimals as -2.37.
    EXPECT_EQ(m->lb_leavefee()->text(), QString::asprintf("%0.2f", 100.0 / 1500 * -35.5));
    EXPECT_EQ(m->lb_usepower()->text(), "-");
    advance(0.6);
    EXPECT_EQ(m->lb_leavefee()->text(), QString::asprintf("%0.2f", 700.0 / 1500 * -35.5));
    // The unit follows the figure.
    EXPECT_DOUBLE_EQ(pf::x(m->lb_unitFee()), pf::frame(m->lb_leavefee()).right());
    advance(1);
    EXPECT_EQ(m->lb_leavefee()->text(), "-35.50");
    EXPECT_FALSE(m->animationtimer()->isActive());
}

TEST_F(MeterViewTest, SecondStartRestartsWithOneTimer) {
    QXMeterView* m = make(50, 180);
    m->startTurn();
    advance(1.0);
    // With animations off the restart puts the needle at 0 at once, and the old count timer is
    // replaced, so the figure counts again from the start.
    m->startTurn();
    EXPECT_NEAR(degrees(m->needleRotation()), 0, 1e-6); // animations off: at once
    EXPECT_EQ(clock().pendingTimers(), 1);
    advance(0.1);
    EXPECT_EQ(m->lb_leavefee()->text(), QString::asprintf("%0.2f", 100.0 / 1500 * 50));
}

} // namespace
