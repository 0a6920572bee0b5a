#include "QXWebEngineDragScroll.h"
#include <QApplication>
#include <algorithm>
#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWidget>

QXWebEngineDragScroll::QXWebEngineDragScroll(QWidget* browser) : QObject(browser), browser_(browser) {
    browser->installEventFilter(this);
    for (QObject* child : browser->children()) watch(child);
}

void QXWebEngineDragScroll::watch(QObject* child) {
    if (child->isWidgetType()) child->installEventFilter(this);
}

bool QXWebEngineDragScroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == browser_) {
        if (event->type() == QEvent::ChildAdded) watch(static_cast<QChildEvent*>(event)->child());
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return !passing_ && mouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

bool QXWebEngineDragScroll::mouse(QWidget* target, QMouseEvent* event) {
    const QPointF at = event->position();
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (event->button() != Qt::LeftButton) return false;
        state_ = State::Pressed;
        start_ = last_ = at;
        angleLeft_ = {};
        return true; // held back until it is a tap or a drag
    }
    if (event->type() == QEvent::MouseMove) {
        if (state_ == State::Idle || !(event->buttons() & Qt::LeftButton)) return false;
        if (state_ == State::Pressed && QLineF(start_, at).length() <= kSlack) return true;
        state_ = State::Dragging;
        scroll(target, at - last_, at);
        last_ = at;
        return true;
    }
    if (event->button() != Qt::LeftButton || state_ == State::Idle) return false;
    const bool tapped = state_ == State::Pressed;
    state_ = State::Idle;
    if (tapped) {
        pass(target, QEvent::MouseButtonPress, start_);
        pass(target, QEvent::MouseButtonRelease, start_);
    }
    return true;
}

void QXWebEngineDragScroll::pass(QWidget* target, QEvent::Type type, const QPointF& at) {
    const bool down = type == QEvent::MouseButtonPress;
    QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    // The browser counts a press within the double-click time of the last one as a second
    // click, which selects a word; a finger's taps are single clicks, so each is stamped
    // past that time.
    if (down) stamp_ += quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 1;
    e.setTimestamp(stamp_);
    passing_ = true;
    QApplication::sendEvent(target, &e);
    passing_ = false;
}

void QXWebEngineDragScroll::scroll(QWidget* target, const QPointF& by, const QPointF& at) {
    // The content follows the pointer 1:1: a drag upwards shows what lies below. The browser
    // reads only the wheel's angle, as notches of 120 of `wheelScrollLines` lines of 20
    // pixels each; the fraction of a unit left over is kept for the next move.
    const double unitsPerPixel =
        double(QWheelEvent::DefaultDeltasPerStep) / (kPixelsPerLine * std::max(1, QGuiApplication::styleHints()->wheelScrollLines()));
    angleLeft_ += by * unitsPerPixel;
    const QPoint angle = angleLeft_.toPoint();
    angleLeft_ -= angle;
    if (angle.isNull()) return;
    QWheelEvent e(at, target->mapToGlobal(at), by.toPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    passing_ = true;
    QApplication::sendEvent(target, &e);
    passing_ = false;
}
