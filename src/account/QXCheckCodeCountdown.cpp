/*
 * Drives the get-code button's countdown. start disables the button and stores 60 in its tag. Each
 * one-second tick lowers the tag and retitles the button, and stop resets the tag to 0 and gives
 * the button back.
 */
#include "QXCheckCodeCountdown.h"
#include "Button.h"
#include "Clock.h"
#include "View.h"

QXCheckCodeCountdown::QXCheckCodeCountdown(pf::Button* button, QObject* page)
    : QObject(page), button_(button), timer_(new pf::Timer(this, [this] { CheckCodeWaiting(); })) {}

QString QXCheckCodeCountdown::idleTitle() { return QStringLiteral("获取验证码"); }

void QXCheckCodeCountdown::start() {
    if (!button_) return;
    button_->setEnabled(false);
    pf::setTag(button_, kSeconds);
    timer_->start(1.0, true);
}

bool QXCheckCodeCountdown::isRunning() const { return timer_->isActive(); }

void QXCheckCodeCountdown::CheckCodeWaiting() {
    // The button pointer becomes null once the button is destroyed; the timer is then stopped so
    // ticks end.
    if (!button_) {
        timer_->stop();
        return;
    }
    // Example: tag 60 becomes 59 and the title reads "59秒后可获取验证码"; at tag 1 the count reaches 0
    // and stop runs instead.
    const int left = pf::tag(button_) - 1;
    pf::setTag(button_, left);
    if (left > 0) button_->setTitle(QStringLiteral("%1秒后可获取验证码").arg(left));
    else stop();
}

void QXCheckCodeCountdown::stop() {
    timer_->stop();
    if (!button_) return;
    pf::setTag(button_, 0);
    button_->setTitle(idleTitle());
    button_->setEnabled(true);
}
