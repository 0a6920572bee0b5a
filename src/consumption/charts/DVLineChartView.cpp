/*
 * Lays out a fixed y-axis view and a scroll view holding the x-axis view, and copies the chart's
 * public settings into them on draw. The spacing exists in two forms. pointGap is the live spacing
 * that gestures change, and gap_ is the spacing captured at the last draw, which both gestures
 * treat as the normal spacing. Single taps on the x-axis view are timed here to detect double
 * taps, and point clicks come back through the delegate callback to be forwarded.
 */
#include "DVLineChartView.h"
#include "Animation.h"
#include "Clock.h"
#include "DVXAxisView.h"
#include "DVYAxisView.h"
#include "Font.h"
#include "ScrollView.h"
#include "TapGestureRecognizer.h"
#include "ViewFrame.h"

namespace {
constexpr double kAnimation = 0.25;
// Two taps at most 300 ms apart count as one double tap.
constexpr qint64 kDoubleTapMs = 300;
} // namespace

DVLineChartView::DVLineChartView(QWidget* parent) : pf::View(parent), textFont(pf::systemFont(12)) {
    setObjectName("DVLineChartView");
    yAxisView_ = new DVYAxisView(this);
    pf::addSubview(this, yAxisView_);
    scrollView_ = new pf::ScrollView(this);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBounces(false);
    xAxisView_ = new DVXAxisView(scrollView_);
    pf::addSubview(scrollView_, xAxisView_);
    pf::addSubview(this, scrollView_);
    xAxisView_->setDelegate(this);
    new pf::TapGestureRecognizer(xAxisView_, [this](pf::GestureRecognizer*) { onTap(); });
}

void DVLineChartView::addPlot(const DVPlot& plot) {
    // Empty series are dropped, so every stored plot has at least one point.
    if (!plot.pointArray.isEmpty()) plots.append(plot);
}

void DVLineChartView::onTap() {
    // Two taps close together are the double tap that switches the spacing.
    const qint64 now = pf::Clock::current().nowMs();
    // -1 means no pending first tap. Resetting after a double tap makes a third quick tap start a
    // new pair rather than trigger a second switch.
    if (lastTapMs_ >= 0 && now - lastTapMs_ <= kDoubleTapMs) {
        lastTapMs_ = -1;
        tapGesture();
        return;
    }
    lastTapMs_ = now;
}

void DVLineChartView::draw() {
    if (plots.isEmpty()) return;
    pf::setFrame(yAxisView_, 0, 0, yAxisViewWidth, pf::height(this));
    const double left = pf::width(yAxisView_);
    pf::setFrame(scrollView_, left, 0, pf::width(this) - left, pf::height(this));
    // The content width is pointGap per title plus 40, so six titles at 60 give 400.
    pf::setFrame(xAxisView_, 0, 0, xAxisTitleArray.size() * pointGap + 40, pf::height(scrollView_));
    scrollView_->setContentSize(pf::size(xAxisView_));
    // The draw-time spacing becomes the normal spacing that tapGesture and pinchGesture restore.
    gap_ = pointGap;

    yAxisView_->takeSettings(*this);
    yAxisView_->draw();

    // Everything is copied before the one draw: a draw with stale settings would report
    // a selection that the real draw then repeats.
    xAxisView_->xAxisTitleArray = xAxisTitleArray;
    xAxisView_->xAxisTextGap = xAxisTextGap;
    xAxisView_->axisColor = axisColor;
    xAxisView_->showSeparate = showSeparate;
    xAxisView_->numberOfYAxisElements = numberOfYAxisElements;
    xAxisView_->plots = plots;
    xAxisView_->yAxisMaxValue = yAxisMaxValue;
    xAxisView_->showPointLabel = showPointLabel;
    xAxisView_->backColor = backColor;
    xAxisView_->textFont = textFont;
    xAxisView_->textColor = textColor;
    xAxisView_->percent = percent;
    xAxisView_->pointUserInteractionEnabled = pointUserInteractionEnabled;
    xAxisView_->separateColor = separateColor;
    xAxisView_->setPointGap(pointGap);

    if (index < 0) return;
    const double p = index * pointGap;
    const double width = pf::width(scrollView_);
    // The offset adds 0.8 * pointGap beyond centring. With a width of 300, a gap of 60 and index
    // 5, p = 300 > 150 and the offset is 150 + 48 = 198.
    scrollView_->setContentOffset(p > width / 2 ? QPointF(p - width / 2 + 0.8 * pointGap, 0) : QPointF(0, 0), true);
}

// Uses gap_, not the live pointGap, plus 100; six titles at 60 give 460.
double DVLineChartView::normalWidth() const { return xAxisTitleArray.size() * gap_ + 100; }

void DVLineChartView::setPlotWidth(double width, bool tailAndHead) {
    // The head-and-tail flag changes at once, while the width animates. The gap captured here goes
    // to the second callback, so later changes to pointGap do not reach it.
    xAxisView_->showTailAndHead = tailAndHead;
    const double gap = pointGap;
    pf::Animation::animate(
        kAnimation, [this, width] { pf::setWidth(xAxisView_, width); },
        [this, gap] { xAxisView_->setPointGap(gap); }, this);
}

void DVLineChartView::tapGesture() {
    // Starts from the normal spacing. A plot exactly as wide as the visible area counts as fitted
    // and goes back to normal; any other width is fitted. For visible 300 and normal 460, the gap
    // of 60 becomes about 39.1.
    pointGap = gap_;
    const double visible = pf::width(scrollView_);
    if (pf::width(xAxisView_) == visible) {
        setPlotWidth(normalWidth(), false);
    } else {
        pointGap = visible / normalWidth() * pointGap;
        setPlotWidth(visible, true);
    }
    scrollView_->setContentSize({pf::width(xAxisView_), 0});
}

void DVLineChartView::pinchGesture(PinchState state, double scale) {
    const double visible = pf::width(scrollView_);
    // While the pinch lasts, width and spacing scale together and the head and tail are hidden.
    if (state != PinchState::Ended) {
        pf::setWidth(xAxisView_, pf::width(xAxisView_) * scale);
        xAxisView_->showTailAndHead = false;
        pointGap *= scale;
        xAxisView_->setPointGap(pointGap);
    } else if (pf::width(xAxisView_) > visible) {
        // When the pinch ends wider than the visible area, the plot snaps to normal only if it has
        // reached normalWidth; otherwise the zoom is kept as it is.
        if (pf::width(xAxisView_) >= normalWidth()) {
            pointGap = gap_;
            setPlotWidth(normalWidth(), false);
        }
    } else {
        // A plot no wider than the visible area is stretched to fill it, with the gap scaled by
        // the same factor: a width of 200 in 300 turns a gap of 40 into 60.
        pointGap = visible / pf::width(xAxisView_) * pointGap;
        setPlotWidth(visible, true);
    }
    scrollView_->setContentSize({pf::width(xAxisView_), 0});
}

void DVLineChartView::xAxisViewDidClickButtonAtIndex(DVXAxisView*, qint64 index) {
    // The click is dropped when no delegate is set.
    if (DVLineChartViewDelegate* d = delegate()) d->lineChartViewDidClickPointAtIndex(this, index);
}
