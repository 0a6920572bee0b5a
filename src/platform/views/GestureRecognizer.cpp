#include "GestureRecognizer.h"
#include "View.h"
#include "ViewFrame.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace pf {

namespace {
// Feeds mouse touches to the recognizers of the touched view and of its ancestors. The
// second press of a double click arrives as a double-click event: it is a touch like any.
class TouchFilter : public QObject {
public:
    static void ensureInstalled() {
        static TouchFilter* f = nullptr;
        if (!f && qApp) { f = new TouchFilter; qApp->installEventFilter(f); }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        auto* me = static_cast<QMouseEvent*>(event);
        if (!w || me->button() > Qt::LeftButton || isPropagation(me, w)) return false;
        last_ = {me->type(), me->timestamp(), me->scenePosition(), w};
        const QPointF pos = me->scenePosition();
        const QPointer<QWidget> alive(w);
        if (type == QEvent::MouseButtonPress) {
            active_.clear();
            for (QWidget* v = w; v; v = v->isWindow() ? nullptr : v->parentWidget())
                for (auto* r : GestureRecognizer::recognizersOf(v))
                    if (r->isEnabled()) active_.append(r);
            for (auto& r : active_) if (r) r->touchesBegan(pos, w);
        } else if (type == QEvent::MouseMove) {
            if (!(me->buttons() & Qt::LeftButton)) return false;
            for (auto& r : QList(active_)) if (r) r->touchesMoved(pos);
        } else {
            const auto list = active_;
            active_.clear();
            for (auto& r : list) if (r) r->touchesEnded(pos);
        }
        // An action may have deleted the touched view: the touch then goes nowhere.
        return !alive;
    }

private:
    // The same touch travelling on to a parent (as a copy) after the touched view ignored it.
    bool isPropagation(const QMouseEvent* e, QWidget* w) const {
        return e->type() == last_.eventType && e->timestamp() == last_.timestamp &&
               e->scenePosition() == last_.scenePos && last_.receiver && w->isAncestorOf(last_.receiver);
    }
    struct Seen {
        QEvent::Type eventType = QEvent::None;
        quint64 timestamp = 0;
        QPointF scenePos;
        QPointer<QWidget> receiver;
    };
    QList<QPointer<GestureRecognizer>> active_;
    Seen last_;
};
}

GestureRecognizer::GestureRecognizer(QWidget* view, Action action)
    : QObject(view), view_(view), action_(std::move(action)) {
    TouchFilter::ensureInstalled();
}

GestureRecognizer::~GestureRecognizer() = default;

QList<GestureRecognizer*> GestureRecognizer::recognizersOf(const QWidget* view) {
    return view ? view->findChildren<GestureRecognizer*>(Qt::FindDirectChildrenOnly) : QList<GestureRecognizer*>();
}

QPointF GestureRecognizer::locationInView(const QWidget* v) const {
    return convertPoint(current_, nullptr, v ? v : view_);
}

void GestureRecognizer::touchesBegan(const QPointF& p, QWidget* hit) {
    state_ = State::Possible;
    start_ = current_ = p;
    hit_ = hit;
    began(p);
}

void GestureRecognizer::touchesMoved(const QPointF& p) {
    current_ = p;
    if (state_ == State::Possible || state_ == State::Began || state_ == State::Changed) moved(p);
}

void GestureRecognizer::touchesEnded(const QPointF& p) {
    current_ = p;
    if (state_ == State::Possible || state_ == State::Began || state_ == State::Changed) ended(p);
}

void GestureRecognizer::touchesCancelled() {
    if (state_ == State::Began || state_ == State::Changed) setState(State::Cancelled);
    cancelled();
}

void GestureRecognizer::setState(State s) {
    state_ = s;
    if (s == State::Began || s == State::Ended) {
        // A recognized gesture takes the touch from a button under it: no click follows.
        if (auto* b = qobject_cast<QAbstractButton*>(hit_.data()); b && b->isDown()) b->setDown(false);
    }
    if ((s == State::Began || s == State::Changed || s == State::Ended) && action_) {
        auto action = action_;
        action(this);
    }
}

} // namespace pf
