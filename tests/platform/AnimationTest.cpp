/*
 * Checks the animation layer against the test clock. With animations off, changes and completions
 * happen inside the animate call. With them on, the stored frame jumps to the end while the drawn
 * geometry follows advance(). Further tests cover dropped completions, a push transition on a
 * window, and animations started from inside other animations.
 */
#include <QPointer>
#include "QxTest.h"
#include "QtPrinters.h"
#include "Animation.h"
#include "View.h"
#include "ViewController.h"
#include "ViewFrame.h"
#include "Window.h"

using AnimationTest = QxTest;

TEST_F(AnimationTest, DisabledAnimationsApplyAtOnceAndCompleteBeforeReturning) {
    pf::View v(QRectF(0, 0, 10, 10));
    int done = 0;
    // Animations are off here, so a centre x of 100 on a 10-wide view gives geometry x 95, and the
    // completion has run before animate returns.
    pf::Animation::animate(0.4, [&] { pf::setCenterX(&v, 100); pf::setAlpha(&v, 0.5); }, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(pf::centerX(&v), 100);
    EXPECT_EQ(v.geometry(), QRect(95, 0, 10, 10));
    EXPECT_DOUBLE_EQ(pf::alpha(&v), 0.5);
}

TEST_F(AnimationTest, EnabledAnimationsMoveOnTheClockAndCompleteOnce) {
    pf::Animation::setEnabled(true);
    pf::View v(QRectF(0, 0, 10, 10));
    int done = 0;
    pf::Animation::animate(0.4, [&] { pf::setX(&v, 100); }, [&] { ++done; });
    EXPECT_DOUBLE_EQ(pf::x(&v), 100); // the stored frame is the end at once
    EXPECT_EQ(v.geometry().x(), 0);   // what is drawn starts where it was
    advance(0.2);
    EXPECT_GT(v.geometry().x(), 0);
    EXPECT_LT(v.geometry().x(), 100);
    EXPECT_EQ(done, 0);
    // 0.2 + 0.25 passes the 0.4 duration, so the drawn x lands on 100 and the completion fires
    // once; the later advance does not repeat it.
    advance(0.25);
    EXPECT_EQ(v.geometry().x(), 100);
    EXPECT_EQ(done, 1);
    advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pf::Animation::runningCount(), 0);
}

TEST_F(AnimationTest, CompletionIsDroppedWithItsContextAndFinishedOnDemand) {
    pf::Animation::setEnabled(true);
    pf::View v(QRectF(0, 0, 10, 10));
    int done = 0;
    auto* context = new QObject;
    pf::Animation::animate(0.4, [&] { pf::setAlpha(&v, 0); }, [&] { ++done; }, context);
    // Deleting the context drops the first completion, so done counts only the second, while the
    // alpha change still reaches its end.
    delete context;
    pf::Animation::animate(0.4, [&] { pf::setY(&v, 50); }, [&] { ++done; });
    pf::Animation::setEnabled(false); // finishes what runs
    EXPECT_EQ(done, 1);
    EXPECT_EQ(v.geometry().y(), 50);
    EXPECT_DOUBLE_EQ(pf::alpha(&v), 0);
}

TEST_F(AnimationTest, PushTransitionSlidesTheNewRootInAndCleansUp) {
    pf::Animation::setEnabled(true);
    pf::Window window;
    window.makeKeyAndVisible();
    pf::ViewController a, b;
    window.setRootViewController(&a);
    window.setRootViewController(&b, pf::Transition::push(pf::Transition::Subtype::FromLeft, 0.4));
    EXPECT_TRUE(b.isAppeared()); // appearance does not wait for the picture
    advance(0.2);
    EXPECT_LT(b.view()->geometry().x(), 0); // coming in from the left
    EXPECT_TRUE(window.findChild<QWidget*>("_pf_transition"));
    // After 0.5 s in all, the 0.4 slide is over, the temporary "_pf_transition" child is gone, and
    // the new root fills the 320×568 window.
    advance(0.3);
    EXPECT_EQ(b.view()->geometry(), QRect(0, 0, 320, 568));
    EXPECT_FALSE(window.findChild<QWidget*>("_pf_transition"));
    EXPECT_EQ(pf::frame(b.view()), QRectF(0, 0, 320, 568));
}

TEST_F(AnimationTest, AnimationsStartedFromAStepOrACompletionRunToTheirEnd) {
    pf::Animation::setEnabled(true);
    pf::View v(QRectF(0, 0, 10, 10));
    QObject owner;
    int steps = 0, ends = 0;
    // What a scroll view's animated offset does when its delegate animates on every scroll event.
    pf::Animation::run(0.3, &owner, [&](double p) {
        ++steps;
        pf::Animation::animate(0.2, [&, p] { pf::setX(&v, 100 * p); }, [&] { ++ends; });
    }, [&] { pf::Animation::animate(0.2, [&] { pf::setY(&v, 50); }, [&] { ++ends; }); });
    advance(1);
    EXPECT_GT(steps, 2);
    EXPECT_EQ(ends, steps + 1);
    EXPECT_EQ(v.geometry(), QRect(100, 50, 10, 10));
    EXPECT_EQ(pf::Animation::runningCount(), 0);
}
