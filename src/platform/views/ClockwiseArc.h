#pragma once
#include <QPainterPath>
#include <QPointF>

namespace pf {

// Arcs as the gauges describe them: angles in degrees from the positive x axis,
// growing clockwise on screen (y points down).
class ClockwiseArc {
public:
    // The point of the circle at `degrees`.
    static QPointF pointAt(const QPointF& centre, double radius, double degrees);
    // The arc from `startDegrees` clockwise to `endDegrees`, as an open path.
    static QPainterPath path(const QPointF& centre, double radius, double startDegrees, double endDegrees);
    // The first `strokeEnd` (0..1) of that arc: what a stroke drawn in shows so far.
    static QPainterPath drawnIn(const QPointF& centre, double radius, double startDegrees, double endDegrees,
                                double strokeEnd);
};

} // namespace pf
