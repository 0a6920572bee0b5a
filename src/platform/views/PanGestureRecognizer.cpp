/*
 * Moves the pan from Possible to Began once the touch lies 10 points from its start, then to
 * Changed; a lift before that fails it.
 */
#include "PanGestureRecognizer.h"
#include <QLineF>

namespace pf {

void PanGestureRecognizer::moved(const QPointF& p) {
    if (state() == State::Possible) {
        if (QLineF(startPos(), p).length() >= kMinimumDistance) setState(State::Began);
        return;
    }
    setState(State::Changed);
}

void PanGestureRecognizer::ended(const QPointF&) {
    setState(state() == State::Possible ? State::Failed : State::Ended);
}

} // namespace pf
