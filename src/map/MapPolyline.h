#pragma once
#include <QColor>
#include <QList>
#include "GeoCoordinate.h"

namespace qxmap {

// A line through map points, added to the map as an overlay.
class MapPolyline {
public:
    explicit MapPolyline(QList<GeoCoordinate> points) : points_(std::move(points)) {}
    const QList<GeoCoordinate>& points() const { return points_; }
    int pointCount() const { return int(points_.size()); }

private:
    QList<GeoCoordinate> points_;
};

// How the map draws a polyline.
struct PolylineStyle {
    QColor fillColor;
    QColor strokeColor;
    double lineWidth = 1;
};

} // namespace qxmap
