#pragma once
#include <QFont>

namespace pf {

// The system font of `points` points: pixel size `points` of the default sans font.
QFont systemFont(double points, bool bold = false);
inline QFont boldSystemFont(double points) { return systemFont(points, true); }

} // namespace pf
