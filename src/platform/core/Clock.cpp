/*
 * Lets timers run either on real Qt timers or on a manual clock that is advanced by hand.
 * Clock::current() is the installed clock or the shared SystemClock; a Timer arms itself on
 * whichever is current when started and remembers it, so stop and fire disarm that same clock even
 * after another is installed. SystemClock backs each Timer with a QTimer child made on first use;
 * ManualClock keeps a list of due times and, in advance(), fires the earliest ones in order while
 * moving its time forward.
 */
#include "Clock.h"
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace pf {

namespace {
SystemClock& systemClock() { static SystemClock c; return c; }
// Null means the system clock.
Clock* g_clock = nullptr;
}

Clock& Clock::current() { return g_clock ? *g_clock : systemClock(); }
// Not owned; a ManualClock clears it when destroyed.
void Clock::install(Clock* clock) { g_clock = clock; }

Timer::Timer(QObject* owner, std::function<void()> callback)
    : QObject(owner), callback_(std::move(callback)) {}

Timer::~Timer() { stop(); }

void Timer::start(double seconds, bool repeats) {
    stop();
    // Rounded to whole milliseconds and never negative: 1.2345 s gives 1235 ms, -1 s gives 0.
    intervalMs_ = std::max<qint64>(0, qint64(seconds * 1000.0 + 0.5));
    repeats_ = repeats;
    active_ = true;
    // Remembered so stop disarms the clock that armed it, not whichever is current then.
    armedOn_ = &Clock::current();
    armedOn_->arm(this, intervalMs_);
}

void Timer::stop() {
    if (armedOn_) armedOn_->disarm(this);
    armedOn_ = nullptr;
    active_ = false;
}

Timer* Timer::singleShot(QObject* owner, double seconds, std::function<void()> callback) {
    // Returns null without an owner; the timer is the owner's child and deletes itself after
    // firing.
    if (!owner) return nullptr;
    auto* t = new Timer(owner, std::move(callback));
    t->deleteAfterFire_ = true;
    t->start(seconds, false);
    return t;
}

void Timer::fire() {
    QPointer<Timer> self(this);
    // A one-shot timer goes idle before its callback, so the callback can start it again.
    if (!repeats_) { active_ = false; if (armedOn_) armedOn_->disarm(this); armedOn_ = nullptr; }
    // A copy is called, so it stays valid if the callback deletes the timer.
    if (callback_) { auto cb = callback_; cb(); }
    if (!self) return;
    emit fired();
    // A self-deleting timer is kept when its callback restarted it.
    if (self && deleteAfterFire_ && !active_) deleteLater();
}

void SystemClock::arm(Timer* timer, qint64 intervalMs) {
    auto* qt = static_cast<QTimer*>(timer->backend_);
    if (!qt) {
        // Made on first arm as the timer's child and reused on later arms.
        qt = new QTimer(timer);
        qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt, &QTimer::timeout, timer, [timer] { timer->fire(); });
        timer->backend_ = qt;
    }
    // A repeating timer keeps its QTimer running; a one-shot one stops after one timeout.
    qt->setSingleShot(!timer->repeats_);
    qt->start(int(intervalMs));
}

void SystemClock::disarm(Timer* timer) {
    if (auto* qt = static_cast<QTimer*>(timer->backend_)) qt->stop();
}

ManualClock::ManualClock(QDateTime start) : nowMs_(start.toMSecsSinceEpoch()) {}

ManualClock::~ManualClock() {
    // Its timers can never fire now: they are idle until started again.
    for (auto& e : entries_) {
        e.timer->armedOn_ = nullptr;
        e.timer->active_ = false;
    }
    if (g_clock == this) g_clock = nullptr;
}

void ManualClock::arm(Timer* timer, qint64 intervalMs) {
    // At most one entry per timer; seq orders timers due at the same millisecond by arming order.
    disarm(timer);
    entries_.push_back({timer, nowMs_ + intervalMs, seq_++});
}

void ManualClock::disarm(Timer* timer) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [timer](const Entry& e) { return e.timer == timer; }),
                   entries_.end());
}

double ManualClock::secondsToNextTimer() const {
    // -1 when nothing is armed; zero for a timer armed with no interval.
    if (entries_.empty()) return -1;
    qint64 due = entries_.front().dueMs;
    for (auto& e : entries_) due = std::min(due, e.dueMs);
    return double(due - nowMs_) / 1000.0;
}

void ManualClock::advance(double seconds) {
    const qint64 target = nowMs_ + qint64(seconds * 1000.0 + 0.5);
    for (;;) {
        auto it = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.seq < b.seq;
        });
        // Repeats until the earliest entry lies past the target.
        if (it == entries_.end() || it->dueMs > target) break;
        Timer* t = it->timer;
        // Time jumps to each due time before firing, so callbacks see the moment their timer was
        // due.
        nowMs_ = std::max(nowMs_, it->dueMs);
        if (t->repeats_) {
            // With an interval of 100 ms, advance(0.25) from 0 fires at 100 and 200 and stops at
            // 300 > 250, ending at 250; a 0 ms interval still moves 1 ms per firing so the loop
            // ends.
            it->dueMs += std::max<qint64>(1, t->intervalMs_);
            it->seq = seq_++;
        } else {
            // The entry is changed or removed before fire, since the callback may arm or disarm
            // and invalidate the iterator.
            entries_.erase(it);
        }
        t->fire();
    }
    // The max keeps time from going backward on a negative advance.
    nowMs_ = std::max(nowMs_, target);
}

} // namespace pf
