/*
 * Lays out the bars of a bar chart with their value labels and titles, rebuilding them from the
 * settings on each draw(). Bar, label and title k share the column at x = (k + 1) * barGap + k *
 * barWidth; button pools are resized rather than rebuilt, and barDidClicked() moves one selection
 * across all three lists and notifies the delegate.
 */
#include "DVXBarView.h"
#include "Button.h"
#include "DVChartNumbers.h"
#include "DVViewPool.h"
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
    if (!axis_) axis_ = new pf::View(this);
    pf::setBackgroundColor(axis_, axisColor);
    pf::setFrame(axis_, 0, axisY(), pf::width(this), 1);
    chartHeight_ = axisY() - DVChartNumbers::kTopMargin;
    // Each kind of button keeps its list position as its index: taps never go through tags.
    const auto tapsTo = [this](pf::Button* button, int k) { button->onTouchUpInside(this, [this, k] { barDidClicked(k); }); };
    resizeViewPool<pf::Button>(titleButtonArray_, xAxisTitleArray.size(), this, tapsTo);
    resizeViewPool<pf::Button>(barTopButtonArray_, showPointLabel ? xValues.size() : 0, this, tapsTo);
    resizeViewPool<pf::Button>(barButtonArray_, xValues.size(), this, tapsTo);
    // Stale highlights are dropped before layoutBar() selects a bar anew; a reused button would
    // otherwise stay highlighted.
    for (QPointer<pf::Button>* stored : {&selectedBarButton_, &selectedBarTopButton_, &selectedTitleButton_}) {
        if (*stored) (*stored)->setSelected(false);
        *stored = nullptr;
    }
    for (int k = 0; k < xAxisTitleArray.size(); ++k) layoutTitle(k);
    normalImage_ = pf::Image::imageWithColor(barColor);
    selectedImage_ = pf::Image::imageWithColor(barSelectedColor);
    for (int k = 0; k < xValues.size(); ++k) layoutBar(k);
    update();
}

void DVXBarView::layoutTitle(int k) {
    const double h = pf::height(this);
    pf::Button* title = titleButtonArray_.at(k);
    pf::setTag(title, kTitleTagBase + k);
    // The title is 10 wider than the bar and starts 5 left of it, so it is centred: with barGap 1
    // and barWidth 18, bar 2 starts at 39 and its title spans 34 to 62.
    pf::setFrame(title, k * barWidth + (k + 1) * barGap - 5, h - kTitleHeight, barWidth + 10, kTitleHeight);
    title->setTitle(xAxisTitleArray.at(k));
    title->setFont(textFont);
    title->setTitleColor(textColor, pf::Button::Normal);
    title->setTitleColor(barSelectedColor, pf::Button::Selected);
}

void DVXBarView::layoutBar(int k) {
    const float v = DVChartNumbers::floatValue(xValues.at(k));
    // A negative value draws a zero-height bar, while its label below shows the value itself.
    const double shown = v < 0 ? 0 : v;
    const double x = (k + 1) * barGap + k * barWidth;
    const double top = DVChartNumbers::yForValue(shown, yAxisMaxValue, chartHeight_);
    // A zero maximum gives every bar zero height.
    const double height = yAxisMaxValue == 0 ? 0 : shown / yAxisMaxValue * chartHeight_;
    if (showPointLabel) layoutLabel(DVChartNumbers::decimal(v, 0), {x, top}, k);
    pf::Button* bar = barButtonArray_.at(k);
    pf::setTag(bar, k);
    pf::setFrame(bar, x, top, barWidth, height);
    bar->setBackgroundImage(normalImage_, pf::Button::Normal);
    bar->setBackgroundImage(selectedImage_, pf::Button::Selected);
    pf::setUserInteractionEnabled(bar, barUserInteractionEnabled);
    // Selects bar `index`, or bar 0 while index is negative; an index past the last bar selects
    // none.
    if (barUserInteractionEnabled && k == (index >= 0 ? index : 0)) barDidClicked(k);
}

void DVXBarView::layoutLabel(const QString& text, const QPointF& at, int k) {
    pf::Button* label = barTopButtonArray_.at(k);
    pf::setTag(label, kLabelTagBase + k);
    pf::setFrame(label, at.x() - 10, at.y() - 15, barWidth + 20, 12);
    label->setTitle(percent ? text + "%" : text);
    label->setTitleColor(textColor, pf::Button::Normal);
    label->setTitleColor(barSelectedColor, pf::Button::Selected);
    label->setFont(textFont);
    pf::Layer::of(label)->setBackgroundColor(backColor);
}

void DVXBarView::select(QPointer<pf::Button>& stored, const QList<pf::Button*>& list, qint64 index) {
    if (stored) stored->setSelected(false);
    // An out-of-range index clears the selection, as does any index into the empty label list when
    // labels are off.
    stored = index >= 0 && index < list.size() ? list.at(int(index)) : nullptr;
    if (stored) stored->setSelected(true);
}

void DVXBarView::barDidClicked(qint64 index) {
    select(selectedBarButton_, barButtonArray_, index);
    select(selectedBarTopButton_, barTopButtonArray_, index);
    select(selectedTitleButton_, titleButtonArray_, index);
    // The delegate hears the index even when nothing could be selected.
    if (DVXBarViewDelegate* d = delegate()) d->xBarViewDidClickButtonAtIndex(this, index);
}
