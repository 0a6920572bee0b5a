/*
 * Grows tagged views on one screen size only: a null root, any other screen or a missing tag
 * leaves the layout as it is.
 */
#include "QXFourInchLayout.h"
#include <cmath>
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"

bool QXFourInchLayout::isFourInch() {
    const double scale = pf::Screen::scale();
    // Points times scale, rounded: a 320 × 568 point screen at scale 2 matches.
    return std::lround(pf::Screen::width() * scale) == 640 && std::lround(pf::Screen::height() * scale) == 1136;
}

void QXFourInchLayout::ForIPhone5Set(QWidget* root, bool third) {
    if (!root || !isFourInch()) return;
    QList<int> tags{kGrowTag, kGrowTag2};
    if (third) tags << kGrowTag3;
    for (int tag : tags) {
        QWidget* v = pf::viewWithTag(root, tag);
        if (!v) continue;
        QRectF f = pf::frame(v);
        f.setHeight(f.height() + kGrowth);
        pf::setFrame(v, f);
    }
}
