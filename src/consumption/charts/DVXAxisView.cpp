/*
 * Lays out and paints the scrolling part of a line chart. draw() places the titles, measures one
 * text line, derives the axis and plot height from it, thins the titles, then places markers and
 * value labels at the vertices seriesPoints() gives; paintEvent() paints the series from the same
 * vertices. Child views sit in pools that each draw resizes, and taps reach pointDidClicked(),
 * which keeps one marker selected and informs the delegate.
 */
#include "DVXAxisView.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include "Button.h"
#include "DVChartNumbers.h"
#include "DVViewPool.h"
#include "Font.h"
#include "Image.h"
#include "Label.h"
#include "Layer.h"
#include "ViewFrame.h"

namespace {
QSizeF textSize(const QFont& font, const QString& text) { return QFontMetricsF(font).size(0, text); }
} // namespace

DVXAxisView::DVXAxisView(QWidget* parent) : pf::View(parent), textFont(pf::systemFont(12)) {
    setObjectName("DVXAxisView");
}

void DVXAxisView::setPointGap(double gap) {
    pointGap_ = gap;
    draw();
}

// The axis sits above a strip of one text line plus xAxisTextGap; textHeight_ is 0 until the first
// draw().
double DVXAxisView::axisY() const { return pf::height(this) - textHeight_ - xAxisTextGap; }

void DVXAxisView::draw() {
    pf::setBackgroundColor(this, backColor);
    // The pool may delete or reuse the selected marker, so its highlight goes first;
    // layoutMarkers() may then select marker 0 again.
    if (selectedPoint_) selectedPoint_->setSelected(false);
    selectedPoint_ = nullptr;
    layoutTitles();
    // Measured before the axis layout, which takes axisY() and chartHeight_ from it;
    // layoutMarkers() in turn needs chartHeight_.
    textHeight_ = textSize(textFont, "x").height();
    layoutAxisAndSeparators();
    thinTitles();
    layoutMarkers();
    update();
}

void DVXAxisView::layoutTitles() {
    resizeViewPool<pf::Label>(titleLabelArray_, xAxisTitleArray.size(), this);
    const double h = pf::height(this);
    for (int k = 0; k < xAxisTitleArray.size(); ++k) {
        pf::Label* label = titleLabelArray_.at(k);
        label->setText(xAxisTitleArray.at(k));
        label->setFont(textFont);
        label->setTextColor(textColor);
        pf::setHidden(label, false);
        // The platform label's own measure: a title never ends in an ellipsis.
        const QSizeF size = label->sizeThatFits(QSizeF(0, 0));
        // Title k is centred on x = (k + 1) * pointGap and sits on the bottom edge: with gap 60, a
        // 40-wide title 0 spans 40 to 80.
        pf::setFrame(label, (k + 1) * pointGap_ - size.width() / 2, h - size.height(), size.width(), size.height());
    }
}

void DVXAxisView::layoutAxisAndSeparators() {
    if (!axis_) axis_ = new pf::View(this);
    pf::setFrame(axis_, 0, axisY(), pf::width(this), 1);
    pf::setBackgroundColor(axis_, axisColor);
    chartHeight_ = pf::height(this) - textHeight_ - xAxisTextGap - DVChartNumbers::kTopMargin;
    const int n = DVChartNumbers::elements(numberOfYAxisElements);
    resizeViewPool<pf::View>(separators_, showSeparate ? n : 0, this);
    separatorYs_.clear();
    for (int i = 1; i <= separators_.size(); ++i) {
        // The step reduces to chartHeight_ / n, so separator n lies at the top margin: with
        // chartHeight_ 200 and n 5 the separators lie 40, 80, ..., 200 above the axis.
        const double y = axisY() - i * ((chartHeight_ - n) / n + 1);
        pf::setFrame(separators_.at(i - 1), 0, y, pf::width(this), 1);
        pf::setBackgroundColor(separators_.at(i - 1), separateColor);
        separatorYs_.append(y);
    }
}

void DVXAxisView::thinTitles() {
    if (titleLabelArray_.isEmpty()) return;
    pf::Label* first = titleLabelArray_.first();
    if (pf::x(first) < 0) pf::setX(first, 0);
    const int count = titleLabelArray_.size();
    for (int k = 1; k < count; ++k) {
        pf::Label* label = titleLabelArray_.at(k);
        // In head and tail mode only the first and last titles show, and the last is pulled in
        // from the right edge.
        if (showTailAndHead) {
            const bool last = k == count - 1;
            pf::setHidden(label, !last);
            if (last && pf::x(label) + pf::width(label) > pf::width(this))
                pf::setX(label, pf::width(this) - pf::width(label));
            continue;
        }
        // first is the last title shown; a title starting less than 3 past its right edge is
        // hidden, so one ending at 70 hides a next one starting at 72.
        const bool overlaps = pf::x(first) + pf::width(first) + 3 > pf::x(label);
        pf::setHidden(label, overlaps);
        if (!overlaps) first = label;
    }
}

QList<QPointF> DVXAxisView::seriesPoints(const DVPlot& plot, bool clampNegative) const {
    QList<QPointF> points;
    points.reserve(plot.pointArray.size());
    for (int k = 0; k < plot.pointArray.size(); ++k) {
        double v = DVChartNumbers::floatValue(plot.pointArray.at(k));
        if (clampNegative && v < 0) v = 0;
        points.append({(k + 1) * pointGap_, DVChartNumbers::yForValue(v, yAxisMaxValue, chartHeight_)});
    }
    return points;
}

void DVXAxisView::layoutMarkers() {
    qsizetype count = 0;
    for (const DVPlot& plot : plots)
        if (plot.withPoint) count += plot.pointArray.size();
    // A marker or value label reports the index in its tag, as the markers of all series share it.
    const auto tapsTo = [this](pf::Button* button, int) {
        button->onTouchUpInside(this, [this, button] { pointDidClicked(pf::tag(button)); });
    };
    resizeViewPool<pf::Button>(pointButtonArray_, count, this, tapsTo);
    resizeViewPool<pf::Button>(valueLabelArray_, showPointLabel ? count : 0, this, tapsTo);
    int next = 0;
    for (const DVPlot& plot : plots) {
        if (!plot.withPoint) continue;
        const QPixmap normal = pf::Image::imageWithColor(plot.pointColor);
        const QPixmap selected = pf::Image::imageWithColor(plot.pointSelectedColor);
        const QList<QPointF> points = seriesPoints(plot, true);
        for (int k = 0; k < points.size(); ++k, ++next) {
            const QPointF at = points.at(k);
            if (showPointLabel)
                layoutLabel(valueLabelArray_.at(next), DVChartNumbers::pointLabel(DVChartNumbers::floatValue(plot.pointArray.at(k))), at, k);
            pf::Button* marker = pointButtonArray_.at(next);
            // A 6 by 6 square centred on the vertex, rounded by radius 3 and clipped, shows as a
            // dot.
            pf::setFrame(marker, at.x() - 3, at.y() - 3, 6, 6);
            // This is the index within its own series, so the k-th marker of any series selects
            // entry k of pointButtons().
            pf::setTag(marker, k);
            marker->setBackgroundImage(normal, pf::Button::Normal);
            marker->setBackgroundImage(selected, pf::Button::Selected);
            pf::Layer::of(marker)->setCornerRadius(3);
            pf::Layer::of(marker)->setMasksToBounds(true);
            pf::setUserInteractionEnabled(marker, pointUserInteractionEnabled);
            // Runs once for each non-empty series with points, so the delegate hears index 0 that
            // many times per draw.
            if (k == 0 && pointUserInteractionEnabled) pointDidClicked(0);
        }
    }
}

void DVXAxisView::layoutLabel(pf::Button* label, const QString& text, const QPointF& at, int index) {
    label->setTitle(percent ? text + "%" : text);
    label->setTitleColor(textColor);
    label->setFont(textFont);
    pf::Layer::of(label)->setBackgroundColor(backColor);
    pf::setTag(label, index);
    pf::setUserInteractionEnabled(label, pointUserInteractionEnabled);
    const QSizeF size = textSize(textFont, label->title());
    pf::setFrame(label, at.x() - size.width() / 2, at.y() - size.height() - 3, size.width(), size.height());
}

void DVXAxisView::pointDidClicked(qint64 index) {
    if (selectedPoint_) selectedPoint_->setSelected(false);
    // An index outside the markers, such as -1, leaves none selected but still reaches the
    // delegate.
    selectedPoint_ = index >= 0 && index < pointButtonArray_.size() ? pointButtonArray_.at(int(index)) : nullptr;
    if (selectedPoint_) selectedPoint_->setSelected(true);
    if (DVXAxisViewDelegate* d = delegate()) d->xAxisViewDidClickButtonAtIndex(this, index);
}

void DVXAxisView::paintEvent(QPaintEvent* event) {
    pf::View::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const DVPlot& plot : plots) {
        if (plot.pointArray.isEmpty()) continue;
        if (plot.chartViewFill) {
            // An area leaves the axis under the first vertex, follows the clamped vertices and
            // returns to the axis under the last one, then fills with lineColor's own alpha.
            QPainterPath path(QPointF(pointGap_, axisY()));
            for (const QPointF& point : seriesPoints(plot, true)) path.lineTo(point);
            path.lineTo(plot.pointArray.size() * pointGap_, axisY());
            path.closeSubpath();
            p.fillPath(path, plot.lineColor);
            continue;
        }
        const QList<QPointF> points = seriesPoints(plot, false);
        QColor colour = plot.lineColor;
        // Lines are forced opaque and take the unclamped values.
        colour.setAlphaF(1);
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(points.constData(), int(points.size()));
    }
}
