/*
 * Converts between coordinates and world pixels at a zoom, and from pixels to XYZ tile keys.
 * tilesIn and tileCount both work from the tiles at a box's north-west and south-east corners.
 */
#include "WebMercator.h"
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qxmap {

// 256 · 2^zoom: zoom 2 gives 1024 pixels, and fractional zooms scale smoothly.
double WebMercator::worldSize(double zoom) { return kTileSize * std::exp2(zoom); }

QPointF WebMercator::toPixel(const GeoCoordinate& c, double zoom) {
    const double size = worldSize(zoom);
    // The clamp keeps y finite; at ±90° the logarithm would diverge.
    const double lat = std::clamp(c.latitude, -kMaxLatitude, kMaxLatitude);
    const double s = std::sin(qDegreesToRadians(lat));
    const double x = (c.longitude + 180.0) / 360.0 * size;
    // At the equator s = 0 and log(1) = 0, so y = size / 2, the middle of the world.
    const double y = (0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)) * size;
    return {x, y};
}

GeoCoordinate WebMercator::toCoordinate(const QPointF& pixel, double zoom) {
    const double size = worldSize(zoom);
    const double lon = pixel.x() / size * 360.0 - 180.0;
    const double n = M_PI - 2.0 * M_PI * pixel.y() / size;
    const double lat = qRadiansToDegrees(std::atan(std::sinh(n)));
    return {lat, lon};
}

TileKey WebMercator::tileAt(const GeoCoordinate& c, int zoom) {
    const QPointF p = toPixel(c, zoom);
    // Points on the far edge (longitude 180 gives x = size) would land on tile 2^z, so both
    // indices are clamped to 2^z - 1.
    const int last = (1 << zoom) - 1;
    return {zoom, std::clamp(int(std::floor(p.x() / kTileSize)), 0, last),
            std::clamp(int(std::floor(p.y() / kTileSize)), 0, last)};
}

namespace {
// The box's north-west and south-east tiles.
std::pair<TileKey, TileKey> corners(const GeoBox& box, int zoom) {
    // y grows southward, so the north-west corner gives the smallest x and y.
    return {WebMercator::tileAt({box.north, box.west}, zoom), WebMercator::tileAt({box.south, box.east}, zoom)};
}
} // namespace

QList<TileKey> WebMercator::tilesIn(const GeoBox& box, int zoom) {
    const auto [nw, se] = corners(box, zoom);
    QList<TileKey> keys;
    keys.reserve((se.x - nw.x + 1) * (se.y - nw.y + 1));
    for (int y = nw.y; y <= se.y; ++y)
        for (int x = nw.x; x <= se.x; ++x) keys.append({zoom, x, y});
    return keys;
}

int WebMercator::tileCount(const GeoBox& box, int zoom) {
    const auto [nw, se] = corners(box, zoom);
    return (se.x - nw.x + 1) * (se.y - nw.y + 1);
}

} // namespace qxmap
