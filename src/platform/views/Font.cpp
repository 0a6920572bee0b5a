/*
 * Builds system sans fonts by pixel size and shrinks one a pixel at a time until given text fits a
 * width.
 */
#include "Font.h"
#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>

namespace pf {

QFont systemFont(double points, bool bold) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    // Rounded to a whole pixel and never below 1, so 0.4 gives 1.
    f.setPixelSize(std::max(1, int(std::lround(points))));
    f.setBold(bold);
    return f;
}

QFont fittingSystemFont(const QString& text, double width, double points, double smallest, bool bold) {
    QFont f = systemFont(points, bold);
    const int least = std::max(1, int(std::lround(smallest)));
    while (f.pixelSize() > least && QFontMetricsF(f).horizontalAdvance(text) > width) f.setPixelSize(f.pixelSize() - 1);
    return f;
}

} // namespace pf
