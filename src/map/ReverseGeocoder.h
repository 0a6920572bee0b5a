#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include "GeoCoordinate.h"

namespace qxmap {

// The address of a position, as a Nominatim-style service describes it.
struct ReverseGeocodeResult {
    QString address;      // the whole address in one line
    QString province, city, district, street, streetNumber;
    GeoCoordinate location;
};

// The address of a position ("reverse?lat=..&lon=..&format=jsonv2") at the strings-table
// entry PlaceSearch::kAddress. `done` runs once: ok with the address, or not ok (network,
// malformed reply, no address there). Nothing runs once this object is gone.
//
//   auto* geocoder = new qxmap::ReverseGeocoder(this);
//   geocoder->reverseGeocode(fix, [this](bool ok, const qxmap::ReverseGeocodeResult& r) { ... });
class ReverseGeocoder : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool ok, const ReverseGeocodeResult& result)>;
    explicit ReverseGeocoder(QObject* parent = nullptr);

    void reverseGeocode(const GeoCoordinate& location, Done done);
    static std::optional<ReverseGeocodeResult> parse(const QByteArray& body);
};

} // namespace qxmap
