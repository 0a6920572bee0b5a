/*
 * Defines a map annotation whose coordinate, title, type and degree are all fixed by the
 * constructor and then only read back through getters.
 */
#pragma once
#include "MapAnnotation.h"

// One marker of a walking route.
class RouteAnnotation : public qxmap::MapAnnotation {
public:
    // type_ is stored as a plain int, so values outside this enum are accepted unchanged.
    enum Type { Start = 0, End = 1, Bus = 2, Rail = 3, Step = 4, Waypoint = 5 };

    // degree defaults to 0 when not given.
    RouteAnnotation(const qxmap::GeoCoordinate& c, const QString& title, int type, int degree = 0)
        : coordinate_(c), title_(title), type_(type), degree_(degree) {}
    qxmap::GeoCoordinate coordinate() const override { return coordinate_; }
    QString title() const override { return title_; }
    int type() const { return type_; }
    int degree() const { return degree_; }

private:
    qxmap::GeoCoordinate coordinate_;
    QString title_;
    int type_;
    int degree_;
};
