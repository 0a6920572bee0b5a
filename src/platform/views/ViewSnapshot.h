#pragma once
#include <QImage>

class QWidget;

namespace pf {

// Draws a view with everything on it into an image of its bounds' size times `scale`
// (a screenshot of one view); a null image when the view has no area.
QImage snapshot(QWidget* view, double scale = 1);

} // namespace pf
