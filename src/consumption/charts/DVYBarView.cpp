/*
 * Places the y-axis labels and line at fixed offsets from the bottom, ignoring text height; the
 * line starts 10 above the top.
 */
#include "DVYBarView.h"
#include "ViewFrame.h"

DVYBarView::DVYBarView(QWidget* parent) : DVYAxisView(parent) { setObjectName("DVYBarView"); }

double DVYBarView::baseY(double) const { return pf::height(this) - 18 - xAxisTextGap; }

double DVYBarView::span(double) const { return pf::height(this) - 23 - xAxisTextGap; }

QRectF DVYBarView::separateFrame(double th) const { return {pf::width(this) - 1, -10, 1, baseY(th)}; }
