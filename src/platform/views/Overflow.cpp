#include "Overflow.h"
#include "Layer.h"
#include "View.h"
#include "ViewFrame.h"
#include <QChildEvent>
#include <QPainterPath>
#include <QSet>
#include <QWidget>

namespace pf {

namespace {
// Views being fitted now: their own moves and their children's do not fit them again.
QSet<const QWidget*>& fitting() {
    static QSet<const QWidget*> set;
    return set;
}

bool counts(const QWidget* child) { return !child->isHidden() && !child->geometry().isEmpty(); }

QRegion regionInParent(const QWidget* child) {
    return child->mask().isEmpty() ? QRegion(child->geometry()) : child->mask().translated(child->pos());
}

// How far the shown children reach beyond the view's frame, in widget pixels.
QMargins reach(QWidget* view) {
    if (clipsToBounds(view)) return {};
    const QRect own = ownRect(view);
    QRect all = own;
    for (const QWidget* child : subviews(view))
        if (counts(child)) all |= child->geometry();
    return QMargins(own.left() - all.left(), own.top() - all.top(), all.right() - own.right(),
                    all.bottom() - own.bottom());
}

void fitParent(QWidget* view) {
    if (QWidget* parent = view->isWindow() ? nullptr : view->parentWidget()) Overflow::fit(parent);
}
} // namespace

Overflow* Overflow::instance() {
    static Overflow* tracker = new Overflow;
    return tracker;
}

void Overflow::watch(QWidget* view) {
    if (view) view->installEventFilter(instance());
}

void Overflow::fit(QWidget* view) {
    if (!qobject_cast<View*>(view) || fitting().contains(view)) return;
    const QMargins margins = reach(view);
    const bool grew = margins != overflowMargins(view);
    if (grew) {
        // The widget grows or shrinks and its children shift with it, yet no frame changes:
        // nobody hears of these moves and resizes (this filter, put first, keeps them).
        view->installEventFilter(instance());
        for (QObject* child : view->children())
            if (child->isWidgetType()) child->installEventFilter(instance());
        fitting().insert(view);
        setOverflowMargins(view, margins);
        fitting().remove(view);
    }
    const QRegion before = view->mask();
    updateMask(view);
    // The parent reaches over this view and holds its mask.
    if (grew || view->mask() != before) fitParent(view);
}

void Overflow::updateMask(QWidget* view) {
    if (!view) return;
    QRegion mask;
    const Layer* layer = Layer::find(view);
    if (layer && layer->masksToBounds() && layer->cornerRadius() > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(ownRect(view)), layer->cornerRadius(), layer->cornerRadius());
        mask = QRegion(path.toFillPolygon().toPolygon());
    } else if (!overflowMargins(view).isNull()) {
        mask = QRegion(ownRect(view));
        for (const QWidget* child : subviews(view))
            if (counts(child)) mask += regionInParent(child);
    }
    if (mask == view->mask()) return;
    if (mask.isEmpty()) view->clearMask();
    else view->setMask(mask);
}

bool Overflow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ChildAdded && type != QEvent::ChildRemoved && type != QEvent::Move &&
        type != QEvent::Resize && type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    const QWidget* parent = w->parentWidget();
    if ((type == QEvent::Move || type == QEvent::Resize) && (fitting().contains(w) || fitting().contains(parent)))
        return true;
    switch (type) {
    case QEvent::ChildAdded:
        // Children are watched for their moves; the view itself hears of their removal.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
        break;
    case QEvent::ChildRemoved: fit(w); break;
    case QEvent::Move: fitParent(w); break;
    case QEvent::Resize:
    case QEvent::Show:
        fit(w);
        fitParent(w);
        break;
    case QEvent::Hide:
        // A view hidden with its whole page keeps its place in its parent.
        if (w->parentWidget() && w->parentWidget()->isVisible()) fitParent(w);
        break;
    default: break;
    }
    return false;
}

} // namespace pf
