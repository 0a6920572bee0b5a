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
