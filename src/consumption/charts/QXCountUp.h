#pragma once
#include <QObject>
#include <functional>

namespace pf {
class Timer;
}

// The count-up of a gauge's figure: a 0.1 s tick on the clock that hands the share
// (0..1) of the duration gone since the start, from the time passed rather than the
// ticks counted, so a late tick does not slow the count. Ticks after the duration hand
// nothing; the owner's end callback writes the final figure and stops the count.
class QXCountUp : public QObject {
    Q_OBJECT
public:
    static constexpr double kTickSeconds = 0.1;

    explicit QXCountUp(QObject* owner);

    // Restarts the count (a running one is dropped first).
    void start(double durationSeconds, std::function<void(double)> tick);
    void stop();
    bool isRunning() const;

private:
    void onTick();

    pf::Timer* timer_;
    std::function<void(double)> tick_;
    qint64 startMs_ = 0;
    double durationMs_ = 0;
};
