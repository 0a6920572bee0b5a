#pragma once
#include <QPixmap>

namespace qxmap {

// Images of map markers turned on the screen.
class ImageRotation {
public:
    // The image turned clockwise by `degrees`, same size and scale.
    static QPixmap imageRotatedByDegrees(const QPixmap& image, double degrees);
};

} // namespace qxmap
