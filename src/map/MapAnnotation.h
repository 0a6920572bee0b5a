#pragma once
#include <QString>
#include "GeoCoordinate.h"

namespace qxmap {

// Something shown at a position of the map: a coordinate, optionally a title and a
// subtitle. The map holds its annotations by shared pointer.
class MapAnnotation {
public:
    virtual ~MapAnnotation() = default;
    virtual GeoCoordinate coordinate() const = 0;
    virtual QString title() const { return {}; }
    virtual QString subtitle() const { return {}; }
};

} // namespace qxmap
