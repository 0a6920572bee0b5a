/*
 * Recognizes a swipe from movement alone: once the touch travels far enough along its main axis
 * with little drift, the swipe ends recognized, or fails if that direction is not allowed.
 */
#include "SwipeGestureRecognizer.h"
#include <cmath>

namespace pf {

void SwipeGestureRecognizer::moved(const QPointF& p) {
    if (state() != State::Possible) return;
    const QPointF d = p - startPos();
    const bool horizontal = std::abs(d.x()) >= std::abs(d.y());
    const double along = horizontal ? std::abs(d.x()) : std::abs(d.y());
    const double across = horizontal ? std::abs(d.y()) : std::abs(d.x());
    // For example, d = (60, 20) is horizontal with along 60 and across 20 ≤ 30, so it becomes
    // Right.
    if (along < kMinimumDistance || across > along / 2) return;
    const Direction dir = horizontal ? (d.x() > 0 ? Right : Left) : (d.y() > 0 ? Down : Up);
    if (!(directions_ & dir)) { setState(State::Failed); return; }
    recognized_ = dir;
    setState(State::Ended);
}

} // namespace pf
