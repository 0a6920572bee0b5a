#pragma once
#include <QMetaType>

namespace qxmap {

// A position in decimal degrees (WGS 84), latitude first.
struct GeoCoordinate {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoCoordinate& o) const { return latitude == o.latitude && longitude == o.longitude; }
    bool operator!=(const GeoCoordinate& o) const { return !(*this == o); }
};

// A latitude/longitude rectangle (south < north, west < east).
struct GeoBox {
    double south = 0, west = 0, north = 0, east = 0;
    bool contains(const GeoCoordinate& c) const {
        return c.latitude >= south && c.latitude <= north && c.longitude >= west && c.longitude <= east;
    }
    GeoCoordinate center() const { return {(south + north) / 2, (west + east) / 2}; }
};

} // namespace qxmap

Q_DECLARE_METATYPE(qxmap::GeoCoordinate)
