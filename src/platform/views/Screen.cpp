/*
 * Keeps one process-wide screen size in a function-local static, starting at 320 by 568 points;
 * setSize replaces it and resetSize restores the default.
 */
#include "Screen.h"

namespace pf {

namespace {
QSizeF& current() {
    static QSizeF s(Screen::kDefaultWidth, Screen::kDefaultHeight);
    return s;
}
}

QRectF Screen::bounds() { return QRectF(QPointF(0, 0), current()); }
QSizeF Screen::size() { return current(); }
double Screen::width() { return current().width(); }
double Screen::height() { return current().height(); }
void Screen::setSize(const QSizeF& size) { current() = size; }
void Screen::resetSize() { current() = QSizeF(kDefaultWidth, kDefaultHeight); }

} // namespace pf
