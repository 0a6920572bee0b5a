#pragma once
#include <QPointF>
#include <QString>
#include <functional>
#include "SwipeGestureRecognizer.h"

class QWidget;

namespace pf {

// A user's fingers, for tests and the automation driver. Touches land at the centre
// of the view and go to whatever a user would touch there: buttons click, gestures
// of the view and of its parents recognize, scroll views drag. A view that is hidden,
// disabled, off screen or covered by another view cannot be touched: the call then
// returns false and says why in `error`.
class Touch {
public:
    static bool tap(QWidget* view, QString* error = nullptr);
    // A tap at a point of the view (in its own points) rather than its centre.
    static bool tapAt(QWidget* view, const QPointF& point, QString* error = nullptr);
    static bool swipe(QWidget* view, SwipeGestureRecognizer::Direction direction, QString* error = nullptr);
    // A long press: the finger goes down, `wait(seconds)` lets the time pass (on the
    // clock in use), then it lifts.
    static bool hold(QWidget* view, double seconds, const std::function<void(double)>& wait,
                     QString* error = nullptr);
    // The parts of a press, for callers that let time pass themselves.
    static bool pressDown(QWidget* view, QString* error = nullptr);
    static void moveBy(const QPointF& distance);
    static void liftUp();

    // Types into a text field or text view at its cursor, like a user: it begins
    // editing, and every character goes through the should-change question. A
    // field with a typist of its own (TypingRegistry) is typed by that typist.
    static bool type(QWidget* view, const QString& text, QString* error = nullptr);
    // Drags a scroll view to the content offset (its scroll events follow).
    static bool scroll(QWidget* view, const QPointF& offset, QString* error = nullptr);

    // Why the view cannot be touched now; empty when it can.
    static QString whyUntouchable(QWidget* view);
    // The same for a touch at a point of the view.
    static QString whyUntouchableAt(QWidget* view, const QPointF& point);
};

} // namespace pf
