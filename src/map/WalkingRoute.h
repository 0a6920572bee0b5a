#pragma once
#include <QList>
#include <QString>
#include "GeoCoordinate.h"

namespace qxmap {

// One step of a walking route: where it starts, what to do there, the heading in units of
// 30° (0 north, 3 east, ... 11), and the points of its way.
struct RouteStep {
    GeoCoordinate entrance;
    QString entranceInstruction;
    int direction = 0;
    QList<GeoCoordinate> points;
};

struct WalkingRoute {
    GeoCoordinate starting;
    GeoCoordinate terminal;
    double distance = 0; // metres
    QList<RouteStep> steps;
};

} // namespace qxmap
