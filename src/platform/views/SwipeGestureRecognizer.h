#pragma once
#include "GestureRecognizer.h"

namespace pf {

// A one-finger swipe in one of the allowed directions (right by default): the touch
// travels 50 points that way, staying within half that distance of a straight line.
class SwipeGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    enum Direction { Right = 1, Left = 2, Up = 4, Down = 8 };
    static constexpr double kMinimumDistance = 50;

    SwipeGestureRecognizer(QWidget* view, int directions, Action action)
        : GestureRecognizer(view, std::move(action)), directions_(directions) {}

    int direction() const { return directions_; }
    void setDirection(int directions) { directions_ = directions; }
    // The direction of the last recognized swipe.
    Direction recognizedDirection() const { return recognized_; }

protected:
    void moved(const QPointF& p) override;

private:
    int directions_;
    Direction recognized_ = Right;
};

} // namespace pf
