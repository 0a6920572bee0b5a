#pragma once
#include <QList>
#include <QPointF>
#include "GeoCoordinate.h"
#include "TileKey.h"

namespace qxmap {

// Spherical Web Mercator as XYZ tile servers use it: at zoom z the world is a square of
// 256 * 2^z pixels, x growing east from 180° W, y growing south from about 85.05° N.
class WebMercator {
public:
    static constexpr int kTileSize = 256;
    static constexpr double kMaxLatitude = 85.05112878;

    static double worldSize(double zoom);
    static QPointF toPixel(const GeoCoordinate& c, double zoom);
    static GeoCoordinate toCoordinate(const QPointF& pixel, double zoom);
    static TileKey tileAt(const GeoCoordinate& c, int zoom);
    // Every tile of zoom z that touches the box, row by row.
    static QList<TileKey> tilesIn(const GeoBox& box, int zoom);
    static int tileCount(const GeoBox& box, int zoom);
};

} // namespace qxmap
