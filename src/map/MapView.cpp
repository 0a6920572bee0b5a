/*
 * Draws a slippy map from tiles, overlays and the user's dot, and keeps annotation views as child
 * widgets placed over it. All geometry runs through WebMercator pixels at the current zoom, with
 * center_ at the widget's middle. Every change of centre or zoom goes through regionChanged, which
 * repositions the views, repaints and tells the delegate. Removed views are parked per reuse
 * identifier for dequeueReusableAnnotationView. Selection drives the title bubble, and eventFilter
 * catches presses on markers or on the bubble before they can pan the map.
 */
#include "MapView.h"
#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include "Font.h"
#include "Label.h"
#include "MapAnnotation.h"
#include "MapAnnotationView.h"
#include "TileSource.h"
#include "ViewFrame.h"
#include "WebMercator.h"

namespace qxmap {

namespace {
constexpr double kTapSlop = 6;      // points a tap may move and still be a tap
constexpr double kBubbleGap = 4;
constexpr qsizetype kReuseLimit = 64; // waiting views kept per identifier

// Builds the default marker once at ratio 2: a 22x30-point pin whose tip is near the bottom
// middle. The -15 centre offset in makeView puts that tip on the annotation's point.
QPixmap plainPin() {
    static QPixmap pin = [] {
        QPixmap p(QSize(22, 30) * 2);
        p.setDevicePixelRatio(2);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(QColor(0xe0, 0x3c, 0x31));
        g.setPen(Qt::white);
        g.drawEllipse(QRectF(2, 1, 18, 18));
        g.drawPolygon(QPolygonF({QPointF(6, 15), QPointF(11, 29), QPointF(16, 15)}));
        return p;
    }();
    return pin;
}
} // namespace

MapView::MapView(QWidget* parent) : pf::View(parent), tiles_(new TileSource(this)) {
    setObjectName(QStringLiteral("mapView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    pf::setClipsToBounds(this, true); // markers beyond the shown region stay hidden
    grabGesture(Qt::PinchGesture);
    connect(tiles_, &TileSource::tileArrived, this, [this] { update(); });
}

MapView::~MapView() = default;

QPointF MapView::centerPixel() const { return WebMercator::toPixel(center_, zoom_); }

QPointF MapView::pointForCoordinate(const GeoCoordinate& c) const {
    // Screen point = world pixel minus centre pixel plus half the widget, so the centre coordinate
    // itself lands at (width/2, height/2).
    return WebMercator::toPixel(c, zoom_) - centerPixel() + QPointF(width() / 2.0, height() / 2.0);
}

GeoCoordinate MapView::coordinateForPoint(const QPointF& p) const {
    return WebMercator::toCoordinate(p - QPointF(width() / 2.0, height() / 2.0) + centerPixel(), zoom_);
}

// The second parameter is unnamed, so the centre moves at once.
void MapView::setCenterCoordinate(const GeoCoordinate& center, bool) {
    center_ = center;
    regionChanged();
}

void MapView::setZoomLevel(double zoom) {
    // Clamped the same way as in zoomAround, so every path that changes the zoom keeps it within
    // kMinZoom..kMaxZoom.
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    regionChanged();
}

void MapView::panBy(const QPointF& delta) {
    // Dragging by delta moves the content with the finger, so the centre moves the opposite way in
    // pixels.
    center_ = WebMercator::toCoordinate(centerPixel() - delta, zoom_);
    regionChanged();
}

void MapView::zoomAround(const QPointF& point, double zoom) {
    // The coordinate under point is taken at the old zoom, before zoom_ changes.
    const GeoCoordinate anchor = coordinateForPoint(point);
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    // keep the point under the finger where it was
    const QPointF moved = pointForCoordinate(anchor);
    // Shifting the centre by how far the anchor drifted brings the anchor back under point. For
    // example, zooming in by one level around a point 100 px right of centre puts the anchor at
    // 200 px, so the centre moves 100 px right.
    center_ = WebMercator::toCoordinate(centerPixel() + (moved - point), zoom_);
    regionChanged();
}

void MapView::regionChanged() {
    placeViews();
    update();
    if (delegate_) delegate_->regionDidChange(this);
}

void MapView::layoutSubviews() { placeViews(); }

// --- annotations ------------------------------------------------------------------

MapAnnotationView* MapView::makeView(const std::shared_ptr<MapAnnotation>& annotation) {
    // The delegate may return a dequeued or a new view. With no delegate, or when it returns null,
    // a default pin is made.
    MapAnnotationView* view = delegate_ ? delegate_->viewForAnnotation(this, annotation) : nullptr;
    if (!view) {
        view = new MapAnnotationView(annotation, QStringLiteral("pin"));
        view->setImage(plainPin());
        view->setCenterOffset({0, -15});
    }
    // Set even on a delegate's view, which may come from the reuse queue with a null annotation.
    view->setAnnotation(annotation);
    if (view->parentWidget() != this) view->setParent(this);
    // The filter lets a press on the view select it instead of panning. Raising keeps the newest
    // view, and then the bubble, on top.
    view->installEventFilter(this);
    view->show();
    view->raise();
    if (bubble_) bubble_->raise();
    return view;
}

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
    // views_ is keyed by raw pointer, so adding the same annotation twice does nothing.
    if (!annotation || views_.contains(annotation.get())) return;
    annotations_.append(annotation);
    views_.insert(annotation.get(), makeView(annotation));
    placeViews();
}

void MapView::addAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations) {
    for (const auto& a : annotations) addAnnotation(a);
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation) { removeAnnotations({annotation}); }

void MapView::removeAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations) {
    for (const auto& a : annotations) {
        if (!a) continue;
        MapAnnotationView* view = views_.take(a.get());
        // The annotation is dropped from the list even when it has no view.
        annotations_.removeAll(a);
        if (!view) continue;
        if (selected_ == view) {
            selected_ = nullptr;
            placeBubble();
        }
        view->hide();
        view->setSelected(false);
        view->setAnnotation(nullptr);
        // The view is parked under its own identifier: hidden, detached from its annotation, but
        // still a child of the map. Past kReuseLimit it is deleted instead.
        QList<MapAnnotationView*>& queue = reuse_[view->reuseIdentifier()];
        if (queue.size() < kReuseLimit) queue.append(view);
        else view->deleteLater(); // views nobody takes back do not pile up

    }
}

MapAnnotationView* MapView::viewForAnnotation(const MapAnnotation* annotation) const {
    return views_.value(annotation, nullptr);
}

MapAnnotationView* MapView::dequeueReusableAnnotationView(const QString& identifier) {
    auto it = reuse_.find(identifier);
    // Takes the most recently parked view; its annotation must be set again, as makeView does.
    return it == reuse_.end() || it->isEmpty() ? nullptr : it->takeLast();
}

// Null while the bubble is hidden or has not been created yet.
QWidget* MapView::bubble() const { return bubble_ && !bubble_->isHidden() ? bubble_ : nullptr; }

void MapView::selectAnnotation(const MapAnnotation* annotation) {
    MapAnnotationView* view = viewForAnnotation(annotation);
    if (!view) return;
    // Selecting the view that is already selected only tells the delegate again.
    if (selected_ == view) {
        if (delegate_) delegate_->didSelectAnnotationView(this, view);
        return;
    }
    // The old view is deselected first, so the delegate hears the deselect before the select.
    if (selected_) deselectAnnotation(selected_->annotation().get());
    selected_ = view;
    view->setSelected(true);
    placeBubble();
    if (delegate_) delegate_->didSelectAnnotationView(this, view);
}

void MapView::deselectAnnotation(const MapAnnotation* annotation) {
    if (!selected_ || selected_->annotation().get() != annotation) return;
    MapAnnotationView* view = selected_;
    selected_ = nullptr;
    view->setSelected(false);
    placeBubble();
    if (delegate_) delegate_->didDeselectAnnotationView(this, view);
}

void MapView::placeViews() {
    for (auto it = views_.cbegin(); it != views_.cend(); ++it) {
        MapAnnotationView* v = it.value();
        // Each view's centre sits on its annotation's screen point moved by its centerOffset.
        const QPointF at = pointForCoordinate(it.key()->coordinate()) + v->centerOffset();
        pf::setCenter(v, at);
    }
    placeBubble();
}

void MapView::placeBubble() {
    // The bubble shows only for a selected view that allows a callout and whose annotation has a
    // non-empty title.
    const bool show = selected_ && selected_->canShowCallout() && selected_->annotation()
        && !selected_->annotation()->title().isEmpty();
    if (!show) {
        if (bubble_) bubble_->hide();
        return;
    }
    if (!bubble_) {
        bubble_ = new pf::Label(this);
        bubble_->setObjectName(QStringLiteral("mapBubble"));
        bubble_->setFont(pf::systemFont(12));
        bubble_->setTextAlignment(Qt::AlignCenter);
        pf::setBackgroundColor(bubble_, QColor(255, 255, 255, 235));
        pf::setUserInteractionEnabled(bubble_, true);
        bubble_->installEventFilter(this);
    }
    bubble_->setText(selected_->annotation()->title());
    const QSizeF fit = bubble_->sizeThatFits(QSizeF(width() - 20, 40));
    const QRectF anchor = pf::frame(selected_);
    // Centred over the marker's frame and set above its top, with 6 points of padding on each
    // side, 4 above and below the text, and kBubbleGap more below.
    pf::setFrame(bubble_, QRectF(anchor.center().x() - fit.width() / 2 - 6, anchor.top() - fit.height() - 8 - kBubbleGap,
                                 fit.width() + 12, fit.height() + 8));
    bubble_->show();
    bubble_->raise();
}

// --- overlays ----------------------------------------------------------------------

void MapView::addOverlay(const std::shared_ptr<MapPolyline>& line) {
    // overlays_ compares shared pointers, so the same line object is added only once.
    if (!line || overlays_.contains(line)) return;
    overlays_.append(line);
    update();
}

void MapView::removeOverlays(const QList<std::shared_ptr<MapPolyline>>& lines) {
    for (const auto& l : lines) overlays_.removeAll(l);
    update();
}

void MapView::setShowsUserLocation(bool shows) {
    showsUser_ = shows;
    update();
}

void MapView::updateUserLocation(const GeoCoordinate& fix) {
    user_ = fix;
    update();
}

// --- drawing ---------------------------------------------------------------------

void MapView::renderMap(QPainter& p) {
    const QRectF area(0, 0, width(), height());
    p.fillRect(area, QColor(0xee, 0xec, 0xe6));
    // Tiles come from the integer level below zoom_ and are scaled up. For example, zoom 3.5 uses
    // level 3 tiles drawn at 2^0.5, about 1.41 times kTileSize.
    const int z = int(std::floor(zoom_));
    const double scale = std::exp2(zoom_ - z);
    const double tile = WebMercator::kTileSize * scale;
    // origin is the world pixel, at the drawn scale, of the widget's top-left corner.
    const QPointF origin = WebMercator::toPixel(center_, z) * scale - QPointF(width() / 2.0, height() / 2.0);
    const int count = 1 << z;
    // Columns are not clamped, so the map repeats east and west; rows are clamped to the
    // 0..count-1 that exist.
    const int x0 = int(std::floor(origin.x() / tile)), x1 = int(std::floor((origin.x() + width()) / tile));
    const int y0 = std::max(0, int(std::floor(origin.y() / tile))),
              y1 = std::min(count - 1, int(std::floor((origin.y() + height()) / tile)));
    p.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1.0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Wraps negative columns too: with count 4, x = -1 gives 3 and x = 5 gives 1.
            const int wrapped = ((x % count) + count) % count;
            const QImage img = tiles_->tile({z, wrapped, y});
            // A tile that has not arrived yet leaves the background showing; tileArrived repaints
            // once it comes.
            if (img.isNull()) continue;
            p.drawImage(QRectF(x * tile - origin.x(), y * tile - origin.y(), tile, tile), img);
        }
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& line : overlays_) {
        // A line is drawn only when the delegate gives a style for it and the line has two or more
        // points.
        const auto style = delegate_ ? delegate_->styleForOverlay(this, *line) : std::nullopt;
        if (!style || line->pointCount() < 2) continue;
        QPolygonF poly;
        for (const auto& c : line->points()) poly << pointForCoordinate(c);
        QColor stroke = style->strokeColor;
        p.setPen(QPen(stroke, style->lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(poly);
    }
    // The dot needs both showsUser_ and a fix from updateUserLocation.
    if (showsUser_ && user_) {
        const QPointF at = pointForCoordinate(*user_);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(0x1e, 0x88, 0xe5));
        p.drawEllipse(at, 7, 7);
    }
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    renderMap(p);
}

// --- touches ------------------------------------------------------------------------

bool MapView::touchesBegan(const QPointF& p) {
    // Starts a possible tap; dragged_ stays false until movement passes kTapSlop.
    dragFrom_ = p;
    dragged_ = false;
    return true;
}

bool MapView::touchesMoved(const QPointF& p) {
    if (!dragFrom_) return false;
    const QPointF delta = p - *dragFrom_;
    // Under 6 points of movement from the press it is still a tap. Once past that, every move pans
    // by the step since the previous one, so the first pan includes the slop.
    if (!dragged_ && std::hypot(delta.x(), delta.y()) < kTapSlop) return true;
    dragged_ = true;
    dragFrom_ = p;
    panBy(delta);
    return true;
}

bool MapView::touchesEnded(const QPointF&) {
    // Only a tap, not a drag, deselects the current annotation.
    const bool tap = dragFrom_ && !dragged_;
    dragFrom_.reset();
    if (tap && selected_) deselectAnnotation(selected_->annotation().get());
    return true;
}

// Zooms in one level from the rounded zoom, keeping the clicked point in place: 3.4 goes to 4 and
// 3.6 goes to 5.
void MapView::mouseDoubleClickEvent(QMouseEvent* event) { zoomAround(event->position(), std::round(zoom_) + 1); }

void MapView::wheelEvent(QWheelEvent* event) {
    // One standard wheel notch is 120 units and zooms half a level.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) zoomAround(event->position(), zoom_ + steps * 0.5);
}

bool MapView::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* g = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(g->gesture(Qt::PinchGesture))) {
            // Zoom is measured from the start of the pinch: a total scale of 2 adds one level, and
            // 0.5 removes one.
            if (pinch->state() == Qt::GestureStarted) pinchStartZoom_ = zoom_;
            zoomAround(mapFromGlobal(pinch->centerPoint()), pinchStartZoom_ + std::log2(pinch->totalScaleFactor()));
            return true;
        }
    }
    return pf::View::event(event);
}

bool MapView::eventFilter(QObject* watched, QEvent* event) {
    // A press on a marker or on the bubble is theirs: it selects, it does not pan the map.
    if (event->type() != QEvent::MouseButtonPress) return pf::View::eventFilter(watched, event);
    // A press on the bubble goes to the delegate for the selected view and is consumed.
    if (watched == bubble_) {
        if (selected_ && delegate_) delegate_->annotationViewForBubbleTapped(this, selected_);
        return true;
    }
    auto* view = qobject_cast<MapAnnotationView*>(watched);
    // Only a view the map currently shows for its annotation is handled here; parked views, whose
    // annotation is null, fall through. A view that is not selectable still consumes the press, so
    // the map does not pan.
    if (view && view->annotation() && views_.value(view->annotation().get()) == view) {
        if (view->isSelectable()) selectAnnotation(view->annotation().get());
        return true;
    }
    return pf::View::eventFilter(watched, event);
}

} // namespace qxmap
