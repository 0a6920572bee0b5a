#pragma once
#include <QList>
#include <QString>
#include "GeoCoordinate.h"

namespace qxmap {

// A region the offline maps know: the province (with its cities as children) or a city.
struct OfflineRegion {
    int cityID = 0;
    QString cityName;
    GeoBox box;
    QList<OfflineRegion> childCities;

    // The province the application serves, with its cities. The province's own
    // identifier is 27, the number the offline chain treats as "go on".
    static const OfflineRegion& province();
};

} // namespace qxmap
