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

void DVYAxisView::draw() {
    pf::setBackgroundColor(this, backColor);
    const double th = QFontMetricsF(textFont).size(0, "x").height();
    pf::setBackgroundColor(separate_, axisColor);
    pf::setFrame(separate_, separateFrame(th));
    qDeleteAll(labels_);
    labels_.clear();
    const int n = DVChartNumbers::elements(numberOfYAxisElements);
    for (int k = 0; k <= n; ++k) {
        auto* label = new pf::Label(this);
        label->setText(DVChartNumbers::axisLabel(k * (yAxisMaxValue / n), percent));
        label->setTextAlignment(Qt::AlignRight);
        label->setFont(textFont);
        label->setTextColor(textColor);
        const double centre = baseY(th) - k * span(th) / n;
        pf::setFrame(label, 0, centre - th / 2, pf::width(this) - 1 - yAxisTextGap, th);
        labels_.append(label);
        pf::addSubview(this, label);
    }
}
