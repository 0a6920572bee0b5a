#pragma once
#include <QDateTime>
#include <QObject>
#include <functional>

namespace pf {

class Timer;

// The one source of "now" and of delayed and repeating calls. The application
// runs on SystemClock; tests and scripted runs install a ManualClock and advance it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }

    // The clock every Timer and every "now" of the application uses.
    static Clock& current();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void install(Clock* clock);

protected:
    friend class Timer;
    virtual void arm(Timer* timer, qint64 intervalMs) = 0;
    virtual void disarm(Timer* timer) = 0;
};

// A cancellable one-shot or repeating timer on the current clock. It is a QObject:
// give it the object it calls back as parent, so it dies (and never fires) with it.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* owner, std::function<void()> callback = {});
    ~Timer() override;

    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    void start(double seconds, bool repeats = false);
    void stop();
    bool isActive() const { return active_; }
    bool repeats() const { return repeats_; }
    qint64 intervalMs() const { return intervalMs_; }

    // A one-shot call after `seconds`, owned by `owner` (not made when owner is null).
    static Timer* singleShot(QObject* owner, double seconds, std::function<void()> callback);

    // Called by the clock when the timer is due.
    void fire();

signals:
    void fired();

private:
    friend class SystemClock;
    friend class ManualClock;
    std::function<void()> callback_;
    qint64 intervalMs_ = 0;
    bool repeats_ = false;
    bool active_ = false;
    bool deleteAfterFire_ = false;
    Clock* armedOn_ = nullptr;
    void* backend_ = nullptr; // clock-specific state
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
protected:
    void arm(Timer* timer, qint64 intervalMs) override;
    void disarm(Timer* timer) override;
};

// A clock that moves only when told. advance() fires every due timer in time order,
// with now() set to each timer's due time while it runs.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 6, 15), QTime(10, 0, 0)));
    ~ManualClock() override;
    QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(nowMs_); }
    void setNow(const QDateTime& t) { nowMs_ = t.toMSecsSinceEpoch(); }
    void advance(double seconds);
    int pendingTimers() const { return int(entries_.size()); }
    // Seconds until the next timer is due, or -1 when none is armed.
    double secondsToNextTimer() const;
protected:
    void arm(Timer* timer, qint64 intervalMs) override;
    void disarm(Timer* timer) override;
private:
    struct Entry { Timer* timer; qint64 dueMs; quint64 seq; };
    std::vector<Entry> entries_;
    qint64 nowMs_;
    quint64 seq_ = 0;
};

} // namespace pf
