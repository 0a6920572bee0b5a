/*
 * Turns a held touch into a long press: began starts a timer for the minimum duration, and if the
 * recognizer is still Possible when the timer fires, the state becomes Began.
 */
#include "LongPressGestureRecognizer.h"
#include "Clock.h"
#include <QLineF>

namespace pf {

LongPressGestureRecognizer::LongPressGestureRecognizer(QWidget* view, Action action)
    : GestureRecognizer(view, std::move(action)), timer_(new Timer(this)) {
    timer_->setCallback([this] { if (state() == State::Possible) setState(State::Began); });
}

void LongPressGestureRecognizer::began(const QPointF&) { timer_->start(minimum_); }

void LongPressGestureRecognizer::moved(const QPointF& p) {
    if (state() == State::Possible) {
        // Moving more than 10 points before the timer fires fails the gesture; once Began, every
        // move reports Changed.
        if (QLineF(startPos(), p).length() > kAllowableMovement) { timer_->stop(); setState(State::Failed); }
        return;
    }
    setState(State::Changed);
}

void LongPressGestureRecognizer::ended(const QPointF&) {
    timer_->stop();
    // Lifting before the timer fires fails the gesture rather than ending it.
    setState(state() == State::Possible ? State::Failed : State::Ended);
}

void LongPressGestureRecognizer::cancelled() { timer_->stop(); }

} // namespace pf
