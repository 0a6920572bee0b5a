/*
 * Checks how simulated touches reach tap, swipe and long-press recognizers and buttons placed on
 * one view. The fixture shows a window and adds a 320x300 view, area, at y 100. logAs builds the
 * action each recognizer is given, and that action appends the recognizer's name and numeric state
 * to log. Each test then compares log, and a click counter on any button, against the sequence it
 * expects.
 */
#include "QxTest.h"
#include "QtPrinters.h"
#include "Button.h"
#include "LongPressGestureRecognizer.h"
#include "SwipeGestureRecognizer.h"
#include "TapGestureRecognizer.h"
#include "Touch.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {
class GestureTest : public QxTest {
protected:
    pf::Window window;
    pf::View* area = nullptr;
    QStringList log;
    void SetUp() override {
        QxTest::SetUp();
        window.makeKeyAndVisible();
        area = new pf::View(QRectF(0, 100, 320, 300), &window);
    }
    // Each firing appends "name:state", so log records both which recognizer fired and in what
    // state, in order.
    pf::GestureRecognizer::Action logAs(const QString& name) {
        return [this, name](pf::GestureRecognizer* g) { log << QString("%1:%2").arg(name).arg(int(g->state())); };
    }
};
// Kept as ints because log holds formatted text, not enum values.
constexpr int kBegan = int(pf::GestureRecognizer::State::Began);
constexpr int kEnded = int(pf::GestureRecognizer::State::Ended);
}

TEST_F(GestureTest, TapReachesTheViewAndItsParentsButNotThroughAButton) {
    new pf::TapGestureRecognizer(area, logAs("area"));
    // inner has no recognizer, so the tap on it must reach area's tap recognizer.
    auto* inner = new pf::View(QRectF(10, 10, 50, 50), area); // no gesture of its own
    auto* button = new pf::Button(QRectF(100, 10, 80, 40), area);
    int clicks = 0;
    button->onTouchUpInside(area, [&] { ++clicks; });
    EXPECT_TRUE(ui::tap(inner));
    EXPECT_EQ(log, QStringList{QString("area:%1").arg(kEnded)});
    EXPECT_TRUE(ui::tap(button));
    EXPECT_EQ(clicks, 1);
    // log still has one entry, so area's recognizer did not fire for the tap the button handled.
    EXPECT_EQ(log.size(), 1); // the button took that tap
    button->setEnabled(false);
    // Once the button is disabled, pf::Touch::tap on it reports false.
    EXPECT_FALSE(pf::Touch::tap(button));
}

TEST_F(GestureTest, AMouseDoubleClickIsTwoTapsAndTwoPressesOfAButton) {
    new pf::TapGestureRecognizer(area, logAs("area"));
    auto* button = new pf::Button(QRectF(100, 10, 80, 40), area);
    int clicks = 0;
    button->onTouchUpInside(area, [&] { ++clicks; });
    // A double click counts as two taps: area logs Ended twice, the button counts two clicks, and
    // log stays at two.
    EXPECT_TRUE(ui::doubleClick(area));
    EXPECT_EQ(log, (QStringList{QString("area:%1").arg(kEnded), QString("area:%1").arg(kEnded)}));
    EXPECT_TRUE(ui::doubleClick(button));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log.size(), 2);
}

TEST_F(GestureTest, SwipeRecognizesOnlyItsDirectionAndCancelsTheButtonUnderIt) {
    new pf::SwipeGestureRecognizer(area, pf::SwipeGestureRecognizer::Left, logAs("left"));
    new pf::SwipeGestureRecognizer(area, pf::SwipeGestureRecognizer::Right, logAs("right"));
    auto* button = new pf::Button(QRectF(120, 100, 80, 80), area);
    int clicks = 0;
    button->onTouchUpInside(area, [&] { ++clicks; });
    EXPECT_TRUE(ui::swipe(area, pf::SwipeGestureRecognizer::Right));
    // No recognizer matches Up, so this swipe logs nothing and log holds only right, then left.
    EXPECT_TRUE(ui::swipe(area, pf::SwipeGestureRecognizer::Up));
    EXPECT_TRUE(ui::swipe(button, pf::SwipeGestureRecognizer::Left));
    EXPECT_EQ(log, (QStringList{QString("right:%1").arg(kEnded), QString("left:%1").arg(kEnded)}));
    // The swipe that starts on the button goes to the left recognizer and never counts as a button
    // click.
    EXPECT_EQ(clicks, 0);
}

TEST_F(GestureTest, LongPressNeedsItsMinimumDurationOnTheClock) {
    auto* press = new pf::LongPressGestureRecognizer(area, logAs("hold"));
    press->setMinimumPressDuration(1.0);
    // Passes the fixture's advance into hold, so the held time passes on the test clock instead of
    // in real time.
    auto wait = [this](double s) { advance(s); };
    // 0.9 s is short of the 1.0 s minimum and logs nothing; the full 1.0 s logs Began, then Ended.
    EXPECT_TRUE(pf::Touch::hold(area, 0.9, wait));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(pf::Touch::hold(area, 1.0, wait));
    EXPECT_EQ(log, (QStringList{QString("hold:%1").arg(kBegan), QString("hold:%1").arg(kEnded)}));
    // Moving away before the time is up is no long press.
    log.clear();
    ASSERT_TRUE(pf::Touch::pressDown(area));
    // Moving 30 points before the minimum ends the long press, so even 2 s later nothing is
    // logged.
    pf::Touch::moveBy(QPointF(30, 0));
    advance(2);
    pf::Touch::liftUp();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GestureTest, DisabledRecognizerAndHiddenViewGetNothing) {
    auto* tap = new pf::TapGestureRecognizer(area, logAs("tap"));
    // With its recognizer disabled, the tap on area still succeeds but nothing is logged.
    tap->setEnabled(false);
    EXPECT_TRUE(ui::tap(area));
    pf::setHidden(area, true);
    QString why;
    // Once area is hidden, the tap fails and why explains that the view is not on screen.
    EXPECT_FALSE(pf::Touch::tap(area, &why));
    EXPECT_TRUE(why.contains("not on screen")) << why.toStdString();
    EXPECT_TRUE(log.isEmpty());
}
