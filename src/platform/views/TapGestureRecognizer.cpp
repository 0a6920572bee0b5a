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

void TapGestureRecognizer::moved(const QPointF& p) {
    if (QLineF(startPos(), p).length() > kAllowableMovement) setState(State::Failed);
}

void TapGestureRecognizer::ended(const QPointF& p) {
    if (QLineF(startPos(), p).length() > kAllowableMovement || landsOnControl(hitView(), view())) {
        setState(State::Failed);
        return;
    }
    setState(State::Ended);
}

} // namespace pf
