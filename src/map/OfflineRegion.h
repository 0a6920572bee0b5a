#pragma once
#include <QList>
#include <QString>
#include <functional>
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
    // The province or one of its cities; null when none matches.
    static const OfflineRegion* withID(int cityID);
    static const OfflineRegion* named(const QString& name);
};

} // namespace qxmap
