#include "Font.h"
#include <QFontDatabase>
#include <cmath>

namespace pf {

QFont systemFont(double points, bool bold) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, int(std::lround(points))));
    f.setBold(bold);
    return f;
}

} // namespace pf
