#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <memory>
#include <optional>
#include "DelegatePtr.h"
#include "GeoCoordinate.h"
#include "MapAnnotationView.h"
#include "MapPolyline.h"
#include "MapViewDelegate.h"
#include "View.h"

namespace pf { class Label; }

namespace qxmap {

class MapAnnotation;
class MapAnnotationView;
class TileSource;

// A map on XYZ raster tiles (Web Mercator): pan by dragging, zoom by double tap, wheel or
// pinch; the user's dot; annotations shown by views the delegate makes (views the map
// removes wait in a reuse queue by identifier); the title bubble of a selected view;
// polylines as overlays. Points are the view's own points; tiles are 256 points square.
class MapView : public pf::View {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 3, kMaxZoom = 19;

    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }
    MapViewDelegate* delegate() const { return delegate_.get(); }
    TileSource& tiles() { return *tiles_; }

    GeoCoordinate centerCoordinate() const { return center_; }
    void setCenterCoordinate(const GeoCoordinate& center, bool animated = false);
    double zoomLevel() const { return zoom_; }
    void setZoomLevel(double zoom);
    // Moves the map by a distance in points (what a drag does).
    void panBy(const QPointF& delta);

    QPointF pointForCoordinate(const GeoCoordinate& c) const;
    GeoCoordinate coordinateForPoint(const QPointF& p) const;

    // --- annotations -------------------------------------------------------------
    void addAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void addAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void removeAnnotations(const QList<std::shared_ptr<MapAnnotation>>& annotations);
    const QList<std::shared_ptr<MapAnnotation>>& annotations() const { return annotations_; }
    MapAnnotationView* viewForAnnotation(const MapAnnotation* annotation) const;
    MapAnnotationView* dequeueReusableAnnotationView(const QString& identifier);
    void selectAnnotation(const MapAnnotation* annotation);
    void deselectAnnotation(const MapAnnotation* annotation);
    MapAnnotationView* selectedView() const { return selected_; }
    QWidget* bubble() const;

    // --- overlays ------------------------------------------------------------------
    void addOverlay(const std::shared_ptr<MapPolyline>& line);
    void removeOverlays(const QList<std::shared_ptr<MapPolyline>>& lines);
    const QList<std::shared_ptr<MapPolyline>>& overlays() const { return overlays_; }

    // --- the user's position ----------------------------------------------------
    bool showsUserLocation() const { return showsUser_; }
    void setShowsUserLocation(bool shows);
    void updateUserLocation(const GeoCoordinate& fix);
    std::optional<GeoCoordinate> userLocation() const { return user_; }

    // Draws the map (tiles, overlays, user dot) into a painter of the view's size.
    void renderMap(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void layoutSubviews() override;
    bool touchesBegan(const QPointF& p) override;
    bool touchesMoved(const QPointF& p) override;
    bool touchesEnded(const QPointF& p) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointF centerPixel() const;
    MapAnnotationView* makeView(const std::shared_ptr<MapAnnotation>& annotation);
    void placeViews();
    void placeBubble();
    void regionChanged();
    void zoomAround(const QPointF& point, double zoom);

    pf::DelegatePtr<MapViewDelegate> delegate_;
    TileSource* tiles_;
    GeoCoordinate center_;
    double zoom_ = 13;
    QList<std::shared_ptr<MapAnnotation>> annotations_;
    QHash<const MapAnnotation*, MapAnnotationView*> views_;
    QHash<QString, QList<MapAnnotationView*>> reuse_;
    QList<std::shared_ptr<MapPolyline>> overlays_;
    QPointer<MapAnnotationView> selected_;
    pf::Label* bubble_ = nullptr;
    bool showsUser_ = false;
    std::optional<GeoCoordinate> user_;
    std::optional<QPointF> dragFrom_;
    bool dragged_ = false;
    double pinchStartZoom_ = 0;
};

} // namespace qxmap
