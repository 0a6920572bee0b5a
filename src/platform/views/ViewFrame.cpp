#include "ViewFrame.h"
#include "Animation.h"
#include "Overflow.h"
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace pf {

namespace {
constexpr const char* kFrame = "_pf_frame";   // the frame as last set, in points
constexpr const char* kShown = "_pf_geo";     // the pixel geometry that frame was drawn at
constexpr const char* kOrigin = "_pf_origin"; // bounds origin (scroll views)
constexpr const char* kOverflow = "_pf_overflow"; // QMargins beyond the frame

QPoint roundedPoint(const QPointF& p) { return QPoint(int(std::lround(p.x())), int(std::lround(p.y()))); }
QPoint topLeft(const QMargins& m) { return QPoint(m.left(), m.top()); }

// Where a view's point (0, 0) of its bounds lies in its widget, negated: children's frames
// minus this give their widget positions.
QPoint contentShift(const QWidget* view) {
    return view ? roundedPoint(boundsOrigin(view)) - topLeft(overflowMargins(view)) : QPoint();
}

// The frame as last drawn, from the widget's geometry.
QRectF drawnFrame(const QWidget* view) {
    return QRectF(view->geometry().marginsRemoved(overflowMargins(view))).translated(contentShift(view->parentWidget()));
}

QRect pixelRect(const QWidget* view, const QRectF& r) {
    const QPoint o = contentShift(view->parentWidget());
    const QRectF n = r.normalized();
    const int left = int(std::lround(n.left())), top = int(std::lround(n.top()));
    const int right = int(std::lround(n.right())), bottom = int(std::lround(n.bottom()));
    return QRect(left - o.x(), top - o.y(), right - left, bottom - top).marginsAdded(overflowMargins(view));
}

void place(QWidget* view, const QRectF& r) {
    const QRect geo = pixelRect(view, r);
    // Marked first: the move may make the parent reach further and shift this view with it.
    view->setProperty(kShown, geo);
    view->setGeometry(geo);
}
}

QRectF frame(const QWidget* view) {
    if (!view) return {};
    const QVariant stored = view->property(kFrame);
    if (stored.isValid() &&
        (Animation::isAnimating(view) || view->geometry() == view->property(kShown).toRect()))
        return stored.toRectF();
    // Moved by plain Qt calls since: the widget's own geometry is the truth.
    return drawnFrame(view);
}

void setFrame(QWidget* view, const QRectF& r) {
    if (!view) return;
    // An animation already under way starts the next one from where it is drawn now.
    const QRectF from = Animation::isAnimating(view) ? drawnFrame(view) : frame(view);
    view->setProperty(kFrame, r);
    if (Animation::collectFrame(view, from, r)) return;
    place(view, r);
}

void showFrame(QWidget* view, const QRectF& r) {
    if (view) place(view, r);
}

QPointF boundsOrigin(const QWidget* view) {
    return view ? view->property(kOrigin).toPointF() : QPointF();
}

void setBoundsOrigin(QWidget* view, const QPointF& origin) {
    if (!view || boundsOrigin(view) == origin) return;
    const QPoint shift = roundedPoint(origin) - roundedPoint(boundsOrigin(view));
    QList<QPair<QWidget*, QRectF>> children;
    for (QObject* o : view->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) children.append({w, frame(w)});
    view->setProperty(kOrigin, origin);
    for (auto& [w, f] : children) {
        if (Animation::isAnimating(w)) { // the animation keeps drawing; just shift what it drew
            w->move(w->pos() - shift);
            continue;
        }
        w->setProperty(kFrame, f);
        place(w, f);
    }
}

QRectF bounds(const QWidget* view) { return QRectF(boundsOrigin(view), size(view)); }

double x(const QWidget* v) { return frame(v).x(); }
double y(const QWidget* v) { return frame(v).y(); }
double width(const QWidget* v) { return frame(v).width(); }
double height(const QWidget* v) { return frame(v).height(); }
QSizeF size(const QWidget* v) { return frame(v).size(); }
double centerX(const QWidget* v) { return frame(v).center().x(); }
double centerY(const QWidget* v) { return frame(v).center().y(); }
QPointF center(const QWidget* v) { return frame(v).center(); }

void setX(QWidget* v, double x) { QRectF f = frame(v); f.moveLeft(x); setFrame(v, f); }
void setY(QWidget* v, double y) { QRectF f = frame(v); f.moveTop(y); setFrame(v, f); }
void setWidth(QWidget* v, double w) { QRectF f = frame(v); f.setWidth(w); setFrame(v, f); }
void setHeight(QWidget* v, double h) { QRectF f = frame(v); f.setHeight(h); setFrame(v, f); }
void setSize(QWidget* v, const QSizeF& s) { QRectF f = frame(v); f.setSize(s); setFrame(v, f); }
void setCenterX(QWidget* v, double cx) { QRectF f = frame(v); f.moveCenter(QPointF(cx, f.center().y())); setFrame(v, f); }
void setCenterY(QWidget* v, double cy) { QRectF f = frame(v); f.moveCenter(QPointF(f.center().x(), cy)); setFrame(v, f); }
void setCenter(QWidget* v, const QPointF& c) { QRectF f = frame(v); f.moveCenter(c); setFrame(v, f); }

QPointF convertPoint(const QPointF& point, const QWidget* from, const QWidget* to) {
    // Widget positions already include the bounds origins of scroll views on the way.
    auto toWindow = [](QPointF p, const QWidget* w) {
        if (!w) return p;
        p -= boundsOrigin(w);
        return QPointF(w->mapTo(w->window(), topLeft(overflowMargins(w)))) + p;
    };
    QPointF inWindow = toWindow(point, from);
    if (!to) return inWindow;
    return inWindow - QPointF(to->mapTo(to->window(), topLeft(overflowMargins(to)))) + boundsOrigin(to);
}

QMargins overflowMargins(const QWidget* view) {
    return view ? view->property(kOverflow).value<QMargins>() : QMargins();
}

void setOverflowMargins(QWidget* view, const QMargins& m) {
    const QMargins old = overflowMargins(view);
    if (!view || m == old) return;
    const bool placed = view->geometry() == view->property(kShown).toRect();
    view->setProperty(kOverflow, m.isNull() ? QVariant() : QVariant::fromValue(m));
    const QPoint shift = topLeft(m) - topLeft(old);
    if (!shift.isNull()) {
        for (QObject* o : view->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow()) continue;
            const bool childPlaced = w->geometry() == w->property(kShown).toRect();
            w->move(w->pos() + shift);
            if (childPlaced) w->setProperty(kShown, w->geometry());
        }
    }
    view->setGeometry(view->geometry().marginsRemoved(old).marginsAdded(m));
    if (placed) view->setProperty(kShown, view->geometry());
}

QRect ownRect(const QWidget* view) {
    if (!view) return {};
    const QMargins m = overflowMargins(view);
    return QRect(topLeft(m), view->size().shrunkBy(m));
}

} // namespace pf
