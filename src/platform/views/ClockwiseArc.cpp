/*
 * Turns clockwise screen angles into Qt's counter-clockwise convention to give points on a circle,
 * open arc paths, and the partly drawn-in part of an arc.
 */
#include "ClockwiseArc.h"
#include <QRectF>
#include <QtMath>

namespace pf {

QPointF ClockwiseArc::pointAt(const QPointF& centre, double radius, double degrees) {
    const double r = qDegreesToRadians(degrees);
    // Because y grows downward, 90 degrees gives centre + (0, radius), the point straight below
    // the centre.
    return centre + QPointF(radius * qCos(r), radius * qSin(r));
}

QPainterPath ClockwiseArc::path(const QPointF& centre, double radius, double startDegrees, double endDegrees) {
    QPainterPath arc;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Qt counts angles counter-clockwise on screen: a clockwise angle is its negative.
    arc.arcMoveTo(box, -startDegrees);
    // The sweep is negated, so 135 to 405 becomes arcTo(box, -135, -270), a clockwise sweep of 270
    // degrees.
    arc.arcTo(box, -startDegrees, -(endDegrees - startDegrees));
    return arc;
}

QPainterPath ClockwiseArc::drawnIn(const QPointF& centre, double radius, double startDegrees, double endDegrees,
                                   double strokeEnd) {
    const double end = qBound(0.0, strokeEnd, 1.0);
    if (end <= 0) return {};
    // With strokeEnd 0.5, the arc from 135 to 405 is cut at 270.
    return path(centre, radius, startDegrees, startDegrees + (endDegrees - startDegrees) * end);
}

} // namespace pf
