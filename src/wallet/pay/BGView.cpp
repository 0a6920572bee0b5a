/*
 * Sets the black fill and half alpha; the touch overrides do the blocking.
 */
#include "BGView.h"

BGView::BGView(const QRectF& frame, QWidget* parent) : pf::View(frame, parent) {
    setObjectName(QStringLiteral("BGView"));
    pf::setBackgroundColor(this, Qt::black);
    pf::setAlpha(this, 0.5);
}
