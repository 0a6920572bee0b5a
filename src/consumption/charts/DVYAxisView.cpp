/*
 * Draws a line chart's y axis: a vertical line on the right edge, made once, and value labels
 * rebuilt on each draw(). baseY() and span() use the same formulas as the x-axis view's axisY()
 * and chartHeight(), so with equal font and gaps label k is centred on separator k; subclasses
 * override them and separateFrame() to move everything.
 */
#include "DVYAxisView.h"
#include <QFontMetricsF>
#include "DVChartNumbers.h"
#include "Font.h"
#include "Label.h"
#include "ViewFrame.h"

DVYAxisView::DVYAxisView(QWidget* parent) : pf::View(parent), textFont(pf::systemFont(12)) {
    setObjectName("DVYAxisView");
    separate_ = new pf::View(this);
    pf::addSubview(this, separate_);
}

double DVYAxisView::baseY(double th) const { return pf::height(this) - th - xAxisTextGap; }

double DVYAxisView::span(double th) const { return baseY(th) - DVChartNumbers::kTopMargin; }

QRectF DVYAxisView::separateFrame(double th) const { return {pf::width(this) - 1, 0, 1, baseY(th)}; }

// A value wider than the axis keeps its digits in a smaller type (the axis keeps its width).
QFont DVYAxisView::fitting(const QString& text, double room) const {
    // The given font is kept when the text fits or when the font has no pixel size to shrink from.
    if (QFontMetricsF(textFont).horizontalAdvance(text) <= room || textFont.pixelSize() <= 0) return textFont;
    return pf::fittingSystemFont(text, room, textFont.pixelSize(), kSmallestTextPoints, textFont.bold());
}

void DVYAxisView::draw() {
    pf::setBackgroundColor(this, backColor);
    const double th = QFontMetricsF(textFont).size(0, "x").height();
    pf::setBackgroundColor(separate_, axisColor);
    pf::setFrame(separate_, separateFrame(th));
    qDeleteAll(labels_);
    labels_.clear();
    const int n = DVChartNumbers::elements(numberOfYAxisElements);
    const double room = pf::width(this) - 1 - yAxisTextGap;
    for (int k = 0; k <= n; ++k) {
        auto* label = new pf::Label(this);
        // Label k shows k / n of the maximum: with maximum 100 and n 5 the labels read 0, 20, ...,
        // 100 from the bottom up.
        const QString text = DVChartNumbers::axisLabel(k * (yAxisMaxValue / n), percent);
        label->setText(text);
        label->setTextAlignment(Qt::AlignRight);
        label->setFont(fitting(text, room));
        label->setTextColor(textColor);
        const double centre = baseY(th) - k * span(th) / n;
        pf::setFrame(label, 0, centre - th / 2, room, th);
        labels_.append(label);
        pf::addSubview(this, label);
    }
}
