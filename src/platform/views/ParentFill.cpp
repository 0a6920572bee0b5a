/*
 * Pins a view to its parent's full width, from `top` down to the parent's bottom. It refits
 * whenever the parent's resize reaches the filter installed on that parent, and calls `resized`
 * after each fit.
 */
#include "ParentFill.h"
#include <QEvent>
#include <QWidget>
#include "ViewFrame.h"

namespace pf {

ParentFill::ParentFill(QWidget* view, double top, std::function<void()> resized)
    : QObject(view), view_(view), top_(top), resized_(std::move(resized)) {
    // Only the parent present at construction is watched; the filter object is a child of the
    // view, which owns it.
    if (QWidget* parent = view->parentWidget()) parent->installEventFilter(this);
}

ParentFill* ParentFill::pin(QWidget* view, double top, std::function<void()> resized) {
    auto* fill = new ParentFill(view, top, std::move(resized));
    fill->apply();
    return fill;
}

void ParentFill::apply() {
    const QWidget* parent = view_->parentWidget();
    if (!parent) return;
    // The height is clamped at zero: a 40-point parent with top 64 gives a height of 0, not -24.
    const QRectF wanted(0, top_, width(parent), std::max(0.0, height(parent) - top_));
    if (frame(view_) != wanted) setFrame(view_, wanted);
    if (resized_) resized_();
}

bool ParentFill::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == view_->parentWidget()) apply();
    return QObject::eventFilter(watched, event);
}

} // namespace pf
