/*
 * Drives views the way a finger would. A single shared Finger records the target widget and its
 * window position. pressAt picks the widget under the point and sends it a press, moveBy and
 * liftUp send moves and the release to that same widget, and liftUp then forgets it. Each action
 * first asks whyUntouchableAt, which returns an empty string for a view that is shown, enabled up
 * to its window, inside the window and uncovered, and otherwise a readable reason that fail()
 * copies into the caller's error. Typing and scrolling call the view's own methods instead of
 * sending mouse events.
 */
#include "Touch.h"
#include "ScrollView.h"
#include "TextField.h"
#include "TextView.h"
#include "TypingRegistry.h"
#include "View.h"
#include "Overflow.h"
#include "ViewFrame.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace pf {

namespace {
// Only one touch exists at a time; pressAt replaces it and liftUp clears it.
struct Finger {
    QPointer<QWidget> target; // the view the touch landed on; later events go there too
    QPointF windowPos;
};
// A function-local static, created on first use and shared by every call.
Finger& finger() { static Finger f; return f; }

QString describe(const QWidget* w) {
    const QString name = w->objectName();
    const int t = tag(w);
    return QString::fromLatin1(w->metaObject()->className()) + (name.isEmpty() ? QString() : " '" + name + "'") +
           (t ? QString(" (tag %1)").arg(t) : QString());
}

void send(QEvent::Type type, const QPointF& windowPos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* target = finger().target;
    if (!target) return;
    // The target is the deepest widget under the point, so the window position is mapped into that
    // widget's own coordinates.
    const QPointF local = target->mapFrom(target->window(), windowPos);
    // A counter, not the clock, stamps the events, and each one is a tick later than the last.
    static quint64 timestamp = 0;
    QMouseEvent e(type, local, windowPos, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    e.setTimestamp(++timestamp);
    QApplication::sendEvent(target, &e);
}

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// The centre of what the view's frame covers (a view reaching over overflowing
// children covers more), in its own points.
QPointF centreOf(const QWidget* view) {
    // The centre in the view's own points, so an own rect 100 by 40 gives (50, 20); a null view
    // gives the origin.
    return view ? QRectF(QPointF(), ownRect(view).size()).center() : QPointF();
}

QPointF inWindow(const QWidget* view, const QPointF& point) {
    // The own rect's top-left is added before mapping. An own rect starting at (-10, 0) turns (50,
    // 20) into (40, 20) in widget coordinates.
    return view->mapTo(view->window(), point + QPointF(ownRect(view).topLeft()));
}
}

QString Touch::whyUntouchable(QWidget* view) {
    return whyUntouchableAt(view, centreOf(view));
}

QString Touch::whyUntouchableAt(QWidget* view, const QPointF& point) {
    if (!view) return QStringLiteral("no such view");
    if (!isShown(view)) return describe(view) + " is not on screen";
    // The walk stops at the view's window, so a disabled widget outside it does not count.
    for (QWidget* w = view; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (!w->isEnabled()) return describe(view) + " is disabled";
    QWidget* win = view->window();
    const QPointF centre = inWindow(view, point);
    // The point is rounded to whole pixels for the window's hit tests.
    if (!win->rect().contains(centre.toPoint())) return describe(view) + " lies outside the window";
    // childAt gives null over the window's bare area, and that area counts as the window itself.
    QWidget* hit = win->childAt(centre.toPoint());
    if (!hit) hit = win;
    // The touch may land on the view, inside it, or on a parent the view lets it through to.
    if (hit != view && !view->isAncestorOf(hit) && !hit->isAncestorOf(view))
        return describe(view) + " is covered by " + describe(hit);
    return {};
}

namespace {
bool pressAt(QWidget* view, const QPointF& point, QString* error) {
    const QString why = Touch::whyUntouchableAt(view, point);
    if (!why.isEmpty()) return fail(error, why);
    QWidget* win = view->window();
    const QPointF at = inWindow(view, point);
    QWidget* hit = win->childAt(at.toPoint());
    // The touch goes to the widget under the point, which may be a child of the view that was
    // asked for.
    finger() = {hit ? hit : win, at};
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    return true;
}
}

bool Touch::pressDown(QWidget* view, QString* error) {
    return pressAt(view, centreOf(view), error);
}

bool Touch::tapAt(QWidget* view, const QPointF& point, QString* error) {
    if (!pressAt(view, point, error)) return false;
    liftUp();
    return true;
}

void Touch::moveBy(const QPointF& distance) {
    // In small steps, as a finger reports its way.
    const int steps = 10;
    // For example, a move by (100, 0) from x 20 reports x 30, 40 and so on to 120, ending exactly
    // at start plus distance.
    const QPointF start = finger().windowPos;
    for (int i = 1; i <= steps; ++i) {
        finger().windowPos = start + distance * (double(i) / steps);
        send(QEvent::MouseMove, finger().windowPos, Qt::NoButton, Qt::LeftButton);
    }
}

void Touch::liftUp() {
    send(QEvent::MouseButtonRelease, finger().windowPos, Qt::LeftButton, Qt::NoButton);
    // With the finger cleared, any move or lift made without a new press sends nothing.
    finger() = {};
}

bool Touch::tap(QWidget* view, QString* error) {
    if (!pressDown(view, error)) return false;
    liftUp();
    return true;
}

bool Touch::swipe(QWidget* view, SwipeGestureRecognizer::Direction direction, QString* error) {
    if (!pressDown(view, error)) return false;
    // Twice the minimum distance, 100 points, along one axis with no drift, so a swipe recognizer
    // passes its threshold halfway through the move.
    const double d = 2 * SwipeGestureRecognizer::kMinimumDistance;
    switch (direction) {
    case SwipeGestureRecognizer::Right: moveBy(QPointF(d, 0)); break;
    case SwipeGestureRecognizer::Left: moveBy(QPointF(-d, 0)); break;
    case SwipeGestureRecognizer::Up: moveBy(QPointF(0, -d)); break;
    case SwipeGestureRecognizer::Down: moveBy(QPointF(0, d)); break;
    }
    liftUp();
    return true;
}

bool Touch::hold(QWidget* view, double seconds, const std::function<void(double)>& wait, QString* error) {
    if (!pressDown(view, error)) return false;
    // Without a wait function the finger lifts at once.
    if (wait) wait(seconds);
    liftUp();
    return true;
}

bool Touch::type(QWidget* view, const QString& text, QString* error) {
    const QString why = whyUntouchable(view);
    if (!why.isEmpty()) return fail(error, why);
    // A registered typist takes precedence over the built-in handling for text fields and text
    // views.
    if (const TypingRegistry::Typist* typist = TypingRegistry::find(view)) return (*typist)(view, text, error);
    if (auto* f = qobject_cast<TextField*>(view)) {
        if (!f->becomeFirstResponder()) return fail(error, describe(view) + " refuses editing");
        // The text is added at the end, not wherever the cursor was.
        f->setCursorPosition(int(f->text().size()));
        f->insertText(text);
        return true;
    }
    if (auto* t = qobject_cast<TextView*>(view)) {
        if (!t->isEditable() || !t->becomeFirstResponder()) return fail(error, describe(view) + " refuses editing");
        t->moveCursor(QTextCursor::End);
        t->insertText(text);
        return true;
    }
    return fail(error, describe(view) + " is not a text field");
}

bool Touch::scroll(QWidget* view, const QPointF& offset, QString* error) {
    auto* s = qobject_cast<ScrollView*>(view);
    // A null view is reported as missing instead of being described.
    if (!s) return fail(error, (view ? describe(view) : QStringLiteral("no such view")) + " is not a scroll view");
    const QString why = whyUntouchable(s);
    if (!why.isEmpty()) return fail(error, why);
    // dragTo lets the delegate hear begin dragging, the scroll and end dragging, just as for a
    // user's drag.
    s->dragTo(offset);
    return true;
}

} // namespace pf
