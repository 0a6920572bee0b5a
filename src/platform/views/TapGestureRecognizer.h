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

protected:
    void moved(const QPointF& p) override;
    void ended(const QPointF& p) override;
};

} // namespace pf
