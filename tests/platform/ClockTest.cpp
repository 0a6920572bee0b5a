/*
 * Tests the manual clock and its timers. advance() moves time forward and fires due timers in time
 * order, with now() set to each due time. Timers are tied to an owner object and to the clock that
 * was current when they started.
 */
#include <QObject>
#include "QxTest.h"
#include "Clock.h"

using ClockTest = QxTest;

TEST_F(ClockTest, FiresDueTimersInTimeOrderWithNowAtDueTime) {
    QObject owner;
    QStringList log;
    const QDateTime start = clock().now();
    pf::Timer::singleShot(&owner, 3.5, [&] { log << QString("b@%1").arg(start.msecsTo(clock().now())); });
    pf::Timer::singleShot(&owner, 1.0, [&] { log << QString("a@%1").arg(start.msecsTo(clock().now())); });
    // 3.4 seconds reaches the 1.0 timer but not the 3.5 one, even though that one was armed first.
    advance(3.4);
    EXPECT_EQ(log, QStringList{"a@1000"});
    advance(0.1);
    EXPECT_EQ(log, (QStringList{"a@1000", "b@3500"}));
    EXPECT_EQ(start.msecsTo(clock().now()), 3500);
}

TEST_F(ClockTest, RepeatingTimerFiresEachIntervalUntilStopped) {
    QObject owner;
    int ticks = 0;
    auto* t = new pf::Timer(&owner);
    // The callback stops its own repeating timer on the third tick, so ten seconds still give
    // three.
    t->setCallback([&] { if (++ticks == 3) t->stop(); });
    t->start(1.0, true);
    advance(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(t->isActive());
}

TEST_F(ClockTest, TimerDiesWithItsOwner) {
    int calls = 0;
    {
        QObject owner;
        pf::Timer::singleShot(&owner, 1.0, [&] { ++calls; });
        EXPECT_EQ(clock().pendingTimers(), 1);
    }
    EXPECT_EQ(clock().pendingTimers(), 0);
    advance(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(ClockTest, TimersStoppedDeletedOrArmedInsideCallbacksDuringOneAdvance) {
    QObject owner;
    QStringList log;
    auto* victim = new pf::Timer(&owner, [&] { log << "victim"; });
    auto* self = new pf::Timer(&owner);
    self->setCallback([&] { log << "self"; delete self; });
    pf::Timer::singleShot(&owner, 1.0, [&] {
        log << "first";
        victim->stop();
        pf::Timer::singleShot(&owner, 0.5, [&] { log << "armed"; });
    });
    victim->start(2.0);
    self->start(1.0, true);
    // In one advance, "first" fires at 1.0, stops victim before its 2.0 due time and arms a timer
    // due at 1.5. "self" fires once at 1.0 and deletes itself. Of the two due at 1.0, the one
    // armed earlier fires first.
    advance(5);
    EXPECT_EQ(log, (QStringList{"first", "self", "armed"}));
    EXPECT_EQ(clock().pendingTimers(), 0);
}

TEST_F(ClockTest, TimerOfAClockThatIsGoneIsIdleAndStartsAgainOnTheCurrentOne) {
    QObject owner;
    int calls = 0;
    auto* t = new pf::Timer(&owner, [&] { ++calls; });
    {
        pf::ManualClock other;
        pf::Clock::install(&other);
        // Starting while another clock is installed ties the timer to that clock, which is
        // destroyed when this block ends.
        t->start(1.0, true);
        pf::Clock::install(&clock());
    }
    EXPECT_FALSE(t->isActive()); // it can never fire now
    advance(2);
    EXPECT_EQ(calls, 0);
    t->start(1.0);
    advance(1);
    EXPECT_EQ(calls, 1);

    const void* gone = nullptr;
    {
        pf::ManualClock installed;
        pf::Clock::install(&installed);
        gone = &installed;
    }
    EXPECT_NE(static_cast<const void*>(&pf::Clock::current()), gone); // never a dangling "now"
    pf::Clock::install(&clock());
}
