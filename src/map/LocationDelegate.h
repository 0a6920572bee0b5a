#pragma once
#include <QString>
#include "GeoCoordinate.h"

namespace qxmap {

// Listener of the location service.
class LocationDelegate {
public:
    virtual ~LocationDelegate() = default;
    virtual void didUpdateLocation(const GeoCoordinate& fix) = 0;
    virtual void didFailToLocate(const QString& /*reason*/) {}
};

} // namespace qxmap
