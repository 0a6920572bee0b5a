/*
 * Scrolls content by moving the view's bounds origin. A pan, the wheel or setContentOffset changes
 * the offset, and each change emits didScroll and tells the delegate. A drag offsets from where
 * the finger started, with half-speed rubber banding past the ends when bouncing is on. On lift
 * the view animates to the nearest valid offset or, when paging, to a page. Because a delegate
 * call may delete the view, each one is followed by a QPointer check before any member is touched.
 */
#include "ScrollView.h"
#include <QPointer>
#include "Animation.h"
#include "PanGestureRecognizer.h"
#include "ViewFrame.h"
#include <QWheelEvent>
#include <cmath>

namespace pf {

ScrollView::ScrollView(QWidget* parent) : View(parent) {
    setClipsToBounds(this, true); // only the content under the view shows
    auto* pan = new PanGestureRecognizer(this, [this](GestureRecognizer* g) { onPan(static_cast<PanGestureRecognizer*>(g)); });
    pan->setObjectName(QStringLiteral("_pf_scrollPan"));
}

ScrollView::ScrollView(const QRectF& f, QWidget* parent) : ScrollView(parent) { setFrame(this, f); }

QPointF ScrollView::contentOffset() const { return boundsOrigin(this); }

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
    if (animated) {
        const QPointF from = contentOffset();
        // Each animation tick re-enters with animated false, so every frame emits didScroll and
        // notifies the delegate.
        Animation::run(0.3, this, [this, from, offset](double t) { setContentOffset(from + (offset - from) * t); });
        return;
    }
    if (offset == contentOffset()) return;
    setBoundsOrigin(this, offset);
    const QPointer<ScrollView> self(this); // a listener may delete the view
    emit didScroll();
    if (self && delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::dragTo(const QPointF& offset) {
    const QPointer<ScrollView> self(this); // the delegate may delete the view
    if (delegate_) delegate_->scrollViewWillBeginDragging(this);
    if (!self) return;
    dragging_ = true;
    setContentOffset(offset);
    if (!self) return;
    dragging_ = false;
    if (delegate_) delegate_->scrollViewDidEndDragging(this, false);
}

QPointF ScrollView::maximumOffset() const {
    const QSizeF s = pf::size(this);
    // Content smaller than the view gives 0, so the clamp range below never has its upper end
    // under its lower end.
    return QPointF(std::max(0.0, contentSize_.width() - s.width()), std::max(0.0, contentSize_.height() - s.height()));
}

QPointF ScrollView::clamped(const QPointF& o) const {
    const QPointF m = maximumOffset();
    return QPointF(std::clamp(o.x(), 0.0, m.x()), std::clamp(o.y(), 0.0, m.y()));
}

QPointF ScrollView::restingOffset(const QPointF& o) const {
    QPointF r = clamped(o);
    const QSizeF page = pf::size(this);
    if (paging_ && page.width() > 0 && page.height() > 0) {
        // Paging snaps to the nearest page multiple: with 320-point pages, 500 rounds to 640,
        // which is then clamped again because the last page may lie past the maximum.
        r.setX(std::round(r.x() / page.width()) * page.width());
        r.setY(std::round(r.y() / page.height()) * page.height());
        r = clamped(r);
    }
    return r;
}

void ScrollView::onPan(PanGestureRecognizer* pan) {
    if (!scrollEnabled_) return;
    const QSizeF s = pf::size(this);
    // An axis follows the finger only when the content is larger than the view along it.
    const bool canX = contentSize_.width() > s.width(), canY = contentSize_.height() > s.height();
    const QPointer<ScrollView> self(this); // the delegate may delete the view
    if (pan->state() == GestureRecognizer::State::Began) {
        dragging_ = true;
        dragStart_ = contentOffset();
        if (delegate_) delegate_->scrollViewWillBeginDragging(this);
        if (!self) return;
    }
    if (!dragging_) return;
    QPointF wanted = dragStart_ - QPointF(canX ? pan->translation().x() : 0, canY ? pan->translation().y() : 0);
    const QPointF inside = clamped(wanted);
    // Beyond the ends the content follows the finger at half speed, then springs back.
    wanted = bounces_ ? inside + (wanted - inside) / 2 : inside;
    // For example, dragging to -40 on an axis whose minimum is 0 shows -20.
    setContentOffset(wanted);
    if (!self || pan->state() != GestureRecognizer::State::Ended) return;
    dragging_ = false;
    // After the lift, the target is the clamped offset, which pulls back a rubber-banded
    // overshoot, or, when paging, the page the swipe chose.
    const QPointF target = paging_ ? pageAfterDrag(pan->translation()) : clamped(contentOffset());
    const bool moves = target != contentOffset();
    if (delegate_) delegate_->scrollViewDidEndDragging(this, moves);
    if (self && moves) settle(target);
}

QPointF ScrollView::pageAfterDrag(const QPointF& translation) const {
    // A swipe turns one page its way; a slow drag comes to rest on the nearest page.
    const QSizeF page = pf::size(this);
    if (page.isEmpty()) return clamped(contentOffset());
    QPointF from(std::round(dragStart_.x() / page.width()) * page.width(),
                 std::round(dragStart_.y() / page.height()) * page.height());
    auto step = [](double moved, double extent) {
        // A move of at least kPageSwipe points turns one page against the finger: a leftward
        // (negative) drag advances to the next page.
        return std::abs(moved) >= kPageSwipe ? (moved < 0 ? extent : -extent) : 0.0;
    };
    const QPointF turned = from + QPointF(step(translation.x(), page.width()), step(translation.y(), page.height()));
    // Each axis steps on its own distance, but whether the gesture counts as a swipe at all
    // depends on the combined Manhattan distance.
    return translation.manhattanLength() >= kPageSwipe ? restingOffset(turned) : restingOffset(contentOffset());
}

void ScrollView::settle(const QPointF& target) {
    const QPointF from = contentOffset();
    Animation::run(0.3, this, [this, from, target](double t) { setContentOffset(from + (target - from) * t); },
                   [this] { if (delegate_) delegate_->scrollViewDidEndDecelerating(this); });
}

void ScrollView::wheelEvent(QWheelEvent* event) {
    // An ignored wheel event propagates to the parent, so an outer scroller can take it.
    if (!scrollEnabled_) { event->ignore(); return; }
    const QPoint px = event->pixelDelta();
    // Without pixel deltas, angle deltas (120 per notch) are divided by 4, so one notch scrolls 30
    // points.
    const QPointF delta = px.isNull() ? QPointF(event->angleDelta()) / 4.0 : QPointF(px);
    if (!paging_) {
        setContentOffset(clamped(contentOffset() - delta));
    } else { // one page per turn of the wheel
        const QSizeF page = pf::size(this);
        auto sign = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
        // Only the sign of each delta is used, so any wheel turn moves exactly one page, animated.
        setContentOffset(restingOffset(contentOffset() - QPointF(sign(delta.x()) * page.width(), sign(delta.y()) * page.height())), true);
    }
    event->accept();
}

} // namespace pf
