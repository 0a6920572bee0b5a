#pragma once
#include "GestureRecognizer.h"

namespace pf {

class Timer;

// A long press: the touch stays down, within 10 points, for the minimum duration
// (0.5 s by default, measured on the clock). The action hears Began when that time
// is reached, Changed on moves, and Ended when the touch lifts.
class LongPressGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    static constexpr double kAllowableMovement = 10;

    LongPressGestureRecognizer(QWidget* view, Action action);
    double minimumPressDuration() const { return minimum_; }
    void setMinimumPressDuration(double seconds) { minimum_ = seconds; }

protected:
    void began(const QPointF& p) override;
    void moved(const QPointF& p) override;
    void ended(const QPointF& p) override;
    void cancelled() override;

private:
    double minimum_ = 0.5;
    Timer* timer_;
};

} // namespace pf
