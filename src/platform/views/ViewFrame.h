#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QWidget;

namespace pf {

// Frames of views in points, in the coordinates of the parent's bounds (a scroll
// view's children keep their content coordinates whatever the content offset).
// Fractional frames are kept exactly and drawn at the nearest pixels. Inside an
// Animation block the setters animate instead of jumping.
QRectF frame(const QWidget* view);
void setFrame(QWidget* view, const QRectF& frame);
inline void setFrame(QWidget* view, double x, double y, double w, double h) { setFrame(view, QRectF(x, y, w, h)); }

// The view's own coordinate space: its size at the bounds origin (the content offset
// of a scroll view, else 0, 0).
QRectF bounds(const QWidget* view);
QPointF boundsOrigin(const QWidget* view);
void setBoundsOrigin(QWidget* view, const QPointF& origin);

// Shortcuts: each setter changes only its own component and keeps the rest.
double x(const QWidget* view);
double y(const QWidget* view);
double width(const QWidget* view);
double height(const QWidget* view);
QSizeF size(const QWidget* view);
double centerX(const QWidget* view);
double centerY(const QWidget* view);
QPointF center(const QWidget* view);
void setX(QWidget* view, double x);
void setY(QWidget* view, double y);
void setWidth(QWidget* view, double width);   // origin fixed
void setHeight(QWidget* view, double height); // origin fixed
void setSize(QWidget* view, const QSizeF& size); // origin fixed
void setCenterX(QWidget* view, double cx);
void setCenterY(QWidget* view, double cy);
void setCenter(QWidget* view, const QPointF& center);

// Moves the widget to `frame` without changing its stored frame (what animations draw
// between their start and end).
void showFrame(QWidget* view, const QRectF& frame);
// Maps a point in `from`'s coordinates to `to`'s (either may be null for the window).
QPointF convertPoint(const QPointF& point, const QWidget* from, const QWidget* to);

} // namespace pf
