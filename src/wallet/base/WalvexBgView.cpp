/*
 * Builds the row panel: a white view fills the panel's bounds and carries two hairlines 1 high, at
 * y 0 and y 40, each as wide as the screen rather than the panel.
 */
#include "WalvexBgView.h"
#include "Screen.h"
#include "ViewFrame.h"
#include "WalvexLook.h"

WalvexBgView::WalvexBgView(const QRectF& frame, QWidget* parent) : pf::View(frame, parent) {
    auto* white = new pf::View(pf::bounds(this), this);
    pf::setBackgroundColor(white, Qt::white);
    const double width = pf::Screen::bounds().width();
    for (const double y : {0.0, kRowHeight}) {
        auto* line = new pf::View(QRectF(0, y, width, 1), white);
        line->setObjectName(QStringLiteral("hairline"));
        pf::setBackgroundColor(line, WalvexLook::hairline());
    }
}
