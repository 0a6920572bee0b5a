/*
 * Builds the chart from a y-axis view beside a scroll view that holds the x bar view. draw() sizes
 * those frames, copies this view's public settings into both subviews, draws them, and scrolls
 * toward the selected bar. The x bar view reports clicks back through this view, acting as its
 * delegate, and they are passed on to the chart's own delegate.
 */
#include "DVBarChartView.h"
#include "Color.h"
#include "DVXBarView.h"
#include "DVYBarView.h"
#include "Font.h"
#include "Screen.h"
#include "ScrollView.h"
#include "ViewFrame.h"

DVBarChartView::DVBarChartView(QWidget* parent)
    : pf::View(parent), textFont(pf::systemFont(11)), textColor(pf::Color::colorWithHexString("999999")),
      axisColor(pf::Color::colorWithHexString("999999")), barSelectedColor(pf::Color::colorWithHexString("ffd102")) {
    setObjectName("DVBarChartView");
    // The subviews are QObject children of this view or of the scroll view, so Qt deletes them
    // along with the chart.
    yBarView_ = new DVYBarView(this);
    pf::addSubview(this, yBarView_);
    scrollView_ = new pf::ScrollView(this);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBounces(false);
    xBarView_ = new DVXBarView(scrollView_);
    pf::addSubview(scrollView_, xBarView_);
    pf::addSubview(this, scrollView_);
    xBarView_->setDelegate(this);
}

void DVBarChartView::draw() {
    // With no values, the frames are not laid out and nothing is drawn.
    if (xValues.isEmpty()) return;
    pf::setFrame(yBarView_, 0, 0, yAxisViewWidth, pf::height(this));
    const double left = pf::width(yBarView_);
    // The visible width follows the phone's screen, not the chart's own frame.
    pf::setFrame(scrollView_, left, 0, pf::Screen::width() - left - 20, pf::height(this));
    // The content width comes from the title count: one barGap plus barWidth per bar, plus a
    // trailing gap. Six titles with the defaults give 6 * 19 + 1 = 115.
    pf::setFrame(xBarView_, 0, 0, xAxisTitleArray.size() * (barGap + barWidth) + barGap, pf::height(scrollView_));
    scrollView_->setContentSize(pf::size(xBarView_));

    // takeSettings copies the shared settings; barWidth is then set separately before drawing.
    yBarView_->takeSettings(*this);
    yBarView_->barWidth = barWidth;
    yBarView_->draw();

    xBarView_->xAxisTitleArray = xAxisTitleArray;
    xBarView_->barGap = barGap;
    xBarView_->xAxisTextGap = xAxisTextGap;
    xBarView_->axisColor = axisColor;
    xBarView_->numberOfYAxisElements = numberOfYAxisElements;
    xBarView_->xValues = xValues;
    xBarView_->yAxisMaxValue = yAxisMaxValue;
    xBarView_->showPointLabel = showPointLabel;
    xBarView_->backColor = backColor;
    xBarView_->textFont = textFont;
    xBarView_->textColor = textColor;
    xBarView_->percent = percent;
    xBarView_->barUserInteractionEnabled = barUserInteractionEnabled;
    xBarView_->barWidth = barWidth;
    xBarView_->barColor = barColor;
    xBarView_->barSelectedColor = barSelectedColor;
    xBarView_->index = index;
    xBarView_->draw();

    // A negative index skips the scroll. p is the selected bar's left edge. Only when it lies past
    // half the visible width is that edge scrolled to the centre, with animation. For a width of
    // 300 and index 10, p = 190 > 150 and the offset is 40.
    if (index < 0) return;
    const double p = index * (barGap + barWidth);
    const double width = pf::width(scrollView_);
    scrollView_->setContentOffset(p > width / 2 ? QPointF(p - width / 2, 0) : QPointF(0, 0), true);
}

void DVBarChartView::xBarViewDidClickButtonAtIndex(DVXBarView*, qint64 index) {
    // The click is dropped when no delegate is set.
    if (DVBarChartViewDelegate* d = delegate()) d->barChartViewDidSelectedBarAtIndex(this, index);
}
