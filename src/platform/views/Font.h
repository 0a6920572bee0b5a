#pragma once
#include <QFont>

namespace pf {

// The system font of `points` points: pixel size `points` of the default sans font.
QFont systemFont(double points, bool bold = false);
inline QFont boldSystemFont(double points) { return systemFont(points, true); }
// The largest system font from `points` down to `smallest` (whole points) in which `text`
// is no wider than `width`; the `smallest` one when the text fits none.
QFont fittingSystemFont(const QString& text, double width, double points, double smallest, bool bold = false);

} // namespace pf
