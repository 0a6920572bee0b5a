#pragma once
#include "GestureRecognizer.h"

namespace pf {

// A tap: touch down and up without moving more than 10 points. A tap that lands on a
// control (button, text field) is the control's, not the recognizer's.
class TapGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    TapGestureRecognizer(QWidget* view, Action action) : GestureRecognizer(view, std::move(action)) {}
    static constexpr double kAllowableMovement = 10;

    // Hears whether a finger rests on the view as a tap still to come: true when a touch
    // lands (not on a control), false when it lifts (before the action), moves too far
    // or is cancelled. Lists highlight the touched row with it.
    void setPressHandler(std::function<void(bool pressed)> handler) { pressHandler_ = std::move(handler); }

protected:
    void began(const QPointF& p) override;
    void moved(const QPointF& p) override;
    void ended(const QPointF& p) override;
    void cancelled() override;

private:
    void release();

    std::function<void(bool)> pressHandler_;
    bool pressed_ = false;
};

} // namespace pf
