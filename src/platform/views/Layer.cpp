/*
 * Gives any widget a painting layer, made on first use and kept as a direct child object under a
 * fixed name so that it can be found again. The layer filters its widget's events. On resize it
 * recomputes the mask through Overflow. On paint, when it has a visible background or border, it
 * draws the background, lets the widget paint itself, then draws the border on top. Each setter
 * stores its value and repaints the widget and, for a scroll area, its viewport; corner radius and
 * clipping also recompute the mask.
 */
#include "Layer.h"
#include "Overflow.h"
#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace pf {

namespace {
constexpr const char* kLayerName = "_pf_layer";

// The view's frame in its widget (which may reach beyond it over overflowing children).
QRectF paintedRect(const QWidget* view) { return QRectF(ownRect(view)); }
}

Layer::Layer(QWidget* view) : QObject(view), view_(view) {
    setObjectName(kLayerName);
    view->installEventFilter(this);
}

Layer* Layer::of(QWidget* view) {
    if (!view) return nullptr;
    // Only direct children are searched, so a layer belonging to a nested widget is never taken
    // for this view's.
    if (auto* l = view->findChild<Layer*>(kLayerName, Qt::FindDirectChildrenOnly)) return l;
    return new Layer(view);
}

const Layer* Layer::find(const QWidget* view) {
    return view ? view->findChild<Layer*>(kLayerName, Qt::FindDirectChildrenOnly) : nullptr;
}

void Layer::setBackgroundColor(const QColor& color) { background_ = color; changed(); }
void Layer::setCornerRadius(double radius) { radius_ = std::max(0.0, radius); updateMask(); changed(); }
void Layer::setBorderWidth(double width) { borderWidth_ = std::max(0.0, width); changed(); }
void Layer::setBorderColor(const QColor& color) { borderColor_ = color; changed(); }
void Layer::setMasksToBounds(bool masks) {
    masks_ = masks;
    Overflow::fit(view_); // a clipping view no longer reaches over its children
    updateMask();
    changed();
}

void Layer::setBorderColorFromUIColor(const QColor& color) {
    storedBorderColor_ = color;
    setBorderColorFromUI(color);
}

void Layer::setBorderColorFromUI(const QColor& color) { setBorderColor(color); }

void Layer::changed() {
    view_->update();
    // A scroll area's viewport is a separate child widget covering the view, so it needs its own
    // repaint.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(view_)) area->viewport()->update();
}

bool Layer::paintsSomething() const {
    return (background_.isValid() && background_.alpha() > 0) ||
           (borderWidth_ > 0 && borderColor_.isValid() && borderColor_.alpha() > 0);
}

void Layer::updateMask() { Overflow::updateMask(view_); }

void Layer::paintBackground() const {
    if (!background_.isValid() || background_.alpha() == 0) return;
    QPainter p(view_);
    p.setRenderHint(QPainter::Antialiasing, radius_ > 0);
    p.setPen(Qt::NoPen);
    p.setBrush(background_);
    p.drawRoundedRect(paintedRect(view_), radius_, radius_);
}

void Layer::paintBorder(QWidget* target) const {
    if (borderWidth_ <= 0 || !borderColor_.isValid() || borderColor_.alpha() == 0) return;
    QPainter p(target);
    p.setRenderHint(QPainter::Antialiasing, radius_ > 0);
    // Drawing on a descendant shifts the painter by that descendant's offset within the view, so
    // the border still lands on the view's frame; a viewport at (1,1) paints from (-1,-1).
    if (target != view_) p.translate(-target->mapTo(view_, QPoint(0, 0)));
    p.setPen(QPen(borderColor_, borderWidth_));
    p.setBrush(Qt::NoBrush);
    const double half = borderWidth_ / 2;
    const QRectF r = paintedRect(view_).adjusted(half, half, -half, -half);
    // The pen is centred on the path, so insetting by half the width keeps the stroke inside the
    // frame: width 2 with radius 8 gives a rect inset by 1 and corners of 7.
    const double inner = std::max(0.0, radius_ - half);
    p.drawRoundedRect(r, inner, inner);
}

bool Layer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == view_) {
        updateMask();
        return false;
    }
    // With nothing visible to paint the event passes through untouched, so the widget paints as it
    // normally would.
    if (event->type() != QEvent::Paint || watched != view_ || !paintsSomething()) return false;
    paintBackground();
    static_cast<QObject*>(view_)->event(event); // the widget's own painting, between ours
    paintBorder(view_);
    // Returning true stops normal delivery, since the widget already handled this event through
    // the direct event() call above.
    return true;
}

} // namespace pf
