/*
 * Drives a 0.1 s clock tick that hands the callback the share of the duration gone since start.
 */
#include "QXCountUp.h"
#include "Clock.h"

QXCountUp::QXCountUp(QObject* owner) : QObject(owner), timer_(new pf::Timer(this, [this] { onTick(); })) {}

void QXCountUp::start(double durationSeconds, std::function<void(double)> tick) {
    stop();
    tick_ = std::move(tick);
    startMs_ = pf::Clock::current().nowMs();
    durationMs_ = durationSeconds * 1000.0;
    timer_->start(kTickSeconds, true);
}

void QXCountUp::stop() { timer_->stop(); }

bool QXCountUp::isRunning() const { return timer_->isActive(); }

void QXCountUp::onTick() {
    const double elapsed = double(pf::Clock::current().nowMs() - startMs_);
    // A zero duration never calls back, which avoids dividing by zero; once the duration has
    // passed, ticks call nothing.
    if (elapsed <= durationMs_ && durationMs_ > 0 && tick_) tick_(elapsed / durationMs_);
}
