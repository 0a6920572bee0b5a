/*
 * Recognizes a tap and reports the press state to an optional handler. began raises the press
 * unless the touch lands on a button or text control. moved, ended and cancelled all lower it
 * through release before they settle the state.
 */
#include "TapGestureRecognizer.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QLineF>
#include <QTextEdit>
#include <QWidget>

namespace pf {

namespace {
bool landsOnControl(QWidget* hit, QWidget* owner) {
    for (QWidget* w = hit; w && w != owner; w = w->parentWidget())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w))
            return true;
    return false;
}
}

void TapGestureRecognizer::began(const QPointF&) {
    // A press still raised from before is lowered first, so the handler never hears true twice in
    // a row.
    release(); // a touch that never ended
    if (landsOnControl(hitView(), view())) return;
    pressed_ = true;
    if (pressHandler_) pressHandler_(true);
}

void TapGestureRecognizer::release() {
    if (!pressed_) return;
    pressed_ = false;
    if (pressHandler_) pressHandler_(false);
}

void TapGestureRecognizer::cancelled() { release(); }

void TapGestureRecognizer::moved(const QPointF& p) {
    // A move within kAllowableMovement keeps the tap possible; a 6-by-8 move is exactly 10 and
    // still passes.
    if (QLineF(startPos(), p).length() <= kAllowableMovement) return;
    release();
    setState(State::Failed);
}

void TapGestureRecognizer::ended(const QPointF& p) {
    release();
    // The control check is repeated because began skips only the press report, not the gesture.
    if (QLineF(startPos(), p).length() > kAllowableMovement || landsOnControl(hitView(), view())) {
        setState(State::Failed);
        return;
    }
    setState(State::Ended);
}

} // namespace pf
