#pragma once
#include "GestureRecognizer.h"

namespace pf {

// A drag: Began once the touch has moved 10 points, Changed on every move after,
// Ended when it lifts. translation() is the movement since the touch went down.
class PanGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    static constexpr double kMinimumDistance = 10;
    PanGestureRecognizer(QWidget* view, Action action) : GestureRecognizer(view, std::move(action)) {}
    QPointF translation() const { return currentPos() - startPos(); }

protected:
    void moved(const QPointF& p) override;
    void ended(const QPointF& p) override;
};

} // namespace pf
