/*
 * Drives one get-code button: start resets the count to 60 and runs the timer, each tick lowers
 * the count and retitles the button, and finish stops the timer, restores the count and gives back
 * an enabled button with a title.
 */
#include "WalvexCodeCountdown.h"
#include "Button.h"
#include "Clock.h"

WalvexCodeCountdown::WalvexCodeCountdown(pf::Button* button, Style style, QObject* owner)
    : QObject(owner), button_(button), style_(style), timer_(new pf::Timer(this, [this] { tick(); })) {}

void WalvexCodeCountdown::start() {
    // Stopping first lets a restart begin a fresh count instead of overlapping a running timer.
    timer_->stop();
    count_ = kSeconds;
    if (style_.disableAtStart && button_) button_->setEnabled(false);
    timer_->start(1, true);
}

void WalvexCodeCountdown::stop(const QString& title) { finish(title); }

bool WalvexCodeCountdown::isRunning() const { return timer_->isActive(); }

void WalvexCodeCountdown::tick() {
    // With idleAfterZero the tick that reaches 0 still shows "0S重新获取", and the next tick ends the
    // count. Without it, going from 1 to 0 ends the count at once.
    if (style_.idleAfterZero && count_ == 0) return finish(QString::fromUtf8(kIdleTitle));
    --count_;
    if (!style_.idleAfterZero && count_ == 0) return finish(QString::fromUtf8(kIdleTitle));
    // The button is held weakly and may already be gone; counting then goes on without a display.
    if (!button_) return;
    button_->setTitle(QStringLiteral("%1S重新获取").arg(count_));
    if (style_.disableWhileCounting) button_->setEnabled(false);
}

void WalvexCodeCountdown::finish(const QString& title) {
    timer_->stop();
    count_ = kSeconds;
    if (!button_) return;
    button_->setTitle(title);
    button_->setEnabled(true);
}
