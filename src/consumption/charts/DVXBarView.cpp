#include "DVXBarView.h"
#include "Button.h"
#include "DVChartNumbers.h"
#include "Font.h"
#include "Image.h"
#include "Label.h"
#include "Layer.h"
#include "ViewFrame.h"

DVXBarView::DVXBarView(QWidget* parent) : pf::View(parent), textFont(pf::systemFont(11)) {
    setObjectName("DVXBarView");
}

double DVXBarView::axisY() const { return pf::height(this) - kTitleHeight - xAxisTextGap; }

void DVXBarView::draw() {
    pf::setBackgroundColor(this, backColor);
    for (QWidget* child : pf::subviews(this)) delete child;
    titleButtonArray_.clear();
    barTopButtonArray_.clear();
    barButtonArray_.clear();
    for (int k = 0; k < xAxisTitleArray.size(); ++k) addTitle(k);
    auto* axis = new pf::View(QRectF(0, axisY(), pf::width(this), 1), this);
    pf::setBackgroundColor(axis, axisColor);
    pf::addSubview(this, axis);
    chartHeight_ = axisY() - DVChartNumbers::kTopMargin;
    for (int k = 0; k < xValues.size(); ++k) addBar(k);
    update();
}

pf::Button* DVXBarView::makeButton(const QRectF& frame, int tag, int k) {
    auto* button = new pf::Button(frame, this);
    pf::setTag(button, tag);
    button->onTouchUpInside(this, [this, k] { barDidClicked(k); });
    return button;
}

void DVXBarView::addTitle(int k) {
    const double h = pf::height(this);
    pf::Button* title = makeButton(
        QRectF(k * barWidth + (k + 1) * barGap - 5, h - kTitleHeight, barWidth + 10, kTitleHeight), kTitleTagBase + k, k);
    title->setTitle(xAxisTitleArray.at(k));
    title->setFont(textFont);
    title->setTitleColor(textColor, pf::Button::Normal);
    title->setTitleColor(barSelectedColor, pf::Button::Selected);
    titleButtonArray_.append(title);
    pf::addSubview(this, title);
}

void DVXBarView::addBar(int k) {
    const QVariant& value = xValues.at(k);
    const float v = DVChartNumbers::floatValue(value);
    const QString text = DVChartNumbers::decimal(v, 0);
    const double shown = v < 0 ? 0 : v;
    const double x = (k + 1) * barGap + k * barWidth;
    const double top = DVChartNumbers::yForValue(shown, yAxisMaxValue, chartHeight_);
    const double height = yAxisMaxValue == 0 ? 0 : shown / yAxisMaxValue * chartHeight_;
    if (showPointLabel) addLabel(text, {x, top}, k);
    pf::Button* bar = makeButton(QRectF(x, top, barWidth, height), k, k);
    bar->setBackgroundImage(pf::Image::imageWithColor(barColor), pf::Button::Normal);
    bar->setBackgroundImage(pf::Image::imageWithColor(barSelectedColor), pf::Button::Selected);
    pf::setUserInteractionEnabled(bar, barUserInteractionEnabled);
    barButtonArray_.append(bar);
    if (barUserInteractionEnabled && k == (index >= 0 ? index : 0)) barDidClicked(k);
    pf::addSubview(this, bar);
}

void DVXBarView::addLabel(const QString& text, const QPointF& at, int k) {
    pf::Button* label = makeButton(QRectF(at.x() - 10, at.y() - 15, barWidth + 20, 12), kLabelTagBase + k, k);
    label->setTitle(percent ? text + "%" : text);
    label->setTitleColor(textColor, pf::Button::Normal);
    label->setTitleColor(barSelectedColor, pf::Button::Selected);
    label->setFont(textFont);
    pf::Layer::of(label)->setBackgroundColor(backColor);
    barTopButtonArray_.append(label);
    pf::addSubview(this, label);
}

void DVXBarView::select(QPointer<pf::Button>& stored, const QList<pf::Button*>& list, qint64 index) {
    if (stored) stored->setSelected(false);
    stored = index >= 0 && index < list.size() ? list.at(int(index)) : nullptr;
    if (stored) stored->setSelected(true);
}

void DVXBarView::barDidClicked(qint64 index) {
    select(selectedBarButton_, barButtonArray_, index);
    select(selectedBarTopButton_, barTopButtonArray_, index);
    select(selectedTitleButton_, titleButtonArray_, index);
    if (DVXBarViewDelegate* d = delegate()) d->xBarViewDidClickButtonAtIndex(this, index);
}
