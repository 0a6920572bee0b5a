/*
 * Draws month series as dots joined by short segments, with badges, value labels, a legend, x
 * labels and an optional grid. Each layout runs draw(), which deletes the last pass's widgets,
 * creates dots, tap buttons and one ring per series as child widgets, and records the rest as
 * lists that paintEvent() paints, first as a shadow one point lower when the grid is on. A tap on
 * a point's button, or setSelectedMonth(), moves a ring onto that point and tells the delegate
 * which button it was.
 */
#include "MonthLineChart.h"
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <optional>
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Overflow.h"
#include "ViewFrame.h"

namespace {

const QColor kDefaultColour(0, 153, 204);
const QColor kShadow(64, 64, 64, 160);

// Platform fonts carry their size in points as the pixel size.
double pointSize(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }

bool isEmptyEntry(const QVariant& entry) { return entry.isNull() || !entry.isValid(); }
// Goes through the text, so a non-numeric entry reads as 0, which the series then skip like any
// zero value.
double valueOf(const QVariant& entry) { return entry.toString().toDouble(); }

void drawText(QPainter& p, const QRectF& rect, const QString& text, const QFont& font) {
    p.setFont(font);
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    p.drawText(rect, text, option);
}

} // namespace

MonthLineChart::MonthLineChart(const QRectF& frame, QWidget* parent, const QFont& valueFont, const QFont& legend)
    : pf::View(frame, parent), xLabelFont(pf::systemFont(11)), valueLabelFont(valueFont), legendFont(legend),
      yLabelFont(pf::systemFont(11)) {
    pf::setBackgroundColor(this, QColor());
}

void MonthLineChart::layoutSubviews() { draw(); }

void MonthLineChart::clearPass() {
    // Pointers to widgets already destroyed read as null, and deleting null does nothing.
    for (const QPointer<QWidget>& view : passViews_) delete view.data();
    passViews_.clear();
    xLabelItems_.clear();
    gridLines_.clear();
    segments_.clear();
    badges_.clear();
    valueLabels_.clear();
    legendItems_.clear();
}

void MonthLineChart::draw() {
    clearPass();
    ++passes_;
    drawXLabels();
    if (hasGridAndShadows()) drawGrid();
    const double range = double(maxValue) - double(minValue);
    // A range of zero has no scale: nothing can be placed on it.
    if (range > 0 && std::isfinite(range)) {
        // Pixels per unit: with a plot height of 200 and a range of 50, a value of 10 is drawn 40
        // above the base line; values are measured from 0, not from minValue.
        const double scale = (pf::height(this) - kBottomMargin - kTopMargin - kLabelHeight) / range;
        QList<LegendEntry> legend;
        for (QXLineChartViewComponent& series : components) drawSeries(series, scale, legend);
        drawBadges(scale);
        layoutLegend(legend);
    }
    update();
}

void MonthLineChart::drawXLabels() {
    const double h = pf::height(this);
    for (int i = 0; i < xLabels.size(); ++i) {
        // Interval 1 labels every column, 0 none, and any other n the columns where i % n is 1, so
        // n 3 gives columns 1, 4 and 7.
        if (numXIntervals != 1 && (numXIntervals == 0 || unsigned(i) % numXIntervals != 1)) continue;
        xLabelItems_.append({QRectF(columnX(i) - 100, h - 20, 200, 20), xLabels.at(i)});
    }
}

// Five lines over the plot's height, the base line opaque.
void MonthLineChart::drawGrid() {
    const double w = pf::width(this), h = pf::height(this);
    const double plotHeight = h - kBottomMargin - kTopMargin - kLabelHeight;
    for (int j = 0; j <= 4; ++j) {
        // Line j lies j quarters of the plot height above the base line, inset 15 from each side.
        const double y = h - kBottomMargin - j * plotHeight / 4;
        gridLines_.append({QLineF(15, y, w - 15, y), j == 0 ? 1.0 : 0.2});
    }
}

void MonthLineChart::drawSeries(QXLineChartViewComponent& series, double scale, QList<LegendEntry>& legend) {
    if (!series.colour.isValid()) series.colour = kDefaultColour;
    const double h = pf::height(this);
    int negatives = 0;
    std::optional<QPointF> previous;
    for (int i = 0; i < series.points.size(); ++i) {
        const QVariant& entry = series.points.at(i);
        if (isEmptyEntry(entry)) continue;
        // Truncated to an int; negative values are skipped but counted, zero and empty ones
        // skipped without counting.
        const int v = int(valueOf(entry));
        if (v < 0) {
            ++negatives;
            continue;
        }
        if (v == 0) continue;
        const double x = columnX(i);
        const double y = double(int(h - kBottomMargin - scale * v));
        auto* dot = new pf::ImageView(QRectF(x - 4, y - 4, 8, 8), this);
        dot->setImage(pf::Image::named(dotImage(v)));
        auto* button = new pf::Button(QRectF(x - 15, y - 15, 30, 30), this);
        // Each earlier negative lowers the tag by one: points 5, -1, 7 get tags base + 0 and base
        // + 1.
        pf::setTag(button, kButtonTagBase + i - negatives);
        button->onTouchUpInside(this, [this, button] { btAction(button); });
        passViews_ << dot << button;
        if (previous && previous->x() != 0 && previous->y() != 0) {
            const double dx = x - previous->x(), dy = y - previous->y();
            // Each end is pulled in by 4 along the segment, the radius of the 8-wide dot, so the
            // line stops at the dots' edges.
            const double k = 4 / std::sqrt(dx * dx + dy * dy);
            segments_.append({QPointF(previous->x() + dx * k, previous->y() + dy * k),
                              QPointF(x - dx * k, y - dy * k), series.colour});
        }
        // Only a series whose final entry is drawn gets a legend entry, 19 right of and 10 above
        // that point.
        if (i == series.points.size() - 1) legend.append({series.title, x + 4 + 15, y - 10});
        previous = QPointF(x, y);
    }
    // The ring sits on the series' last drawn point, or at the origin when none was drawn.
    const QPointF ring = previous.value_or(QPointF(0, 0));
    auto* hover = new pf::ImageView(QRectF(ring.x() - 8, ring.y() - 8, 16, 16), this);
    hover->setImage(pf::Image::named(ringImage()));
    pf::setTag(hover, kRingTag);
    passViews_ << hover;
}

void MonthLineChart::drawBadges(double scale) {
    const double h = pf::height(this);
    // Never reset between columns, so it counts every zero or negative value met so far across
    // series.
    int monthCounter = 1;
    for (int i = 0; i < xLabels.size(); ++i) {
        const double m = columnX(i);
        // The largest y that labels in this column reach so far, starting at 5, so a label above
        // needs its top below 5.
        double lowest = 5;
        for (const QXLineChartViewComponent& series : std::as_const(components)) {
            if (i >= series.points.size() || isEmptyEntry(series.points.at(i))) continue;
            const double u = float(valueOf(series.points.at(i)));
            if (u <= 0) {
                ++monthCounter;
                continue;
            }
            const int yb = int(h - kBottomMargin - scale * u - 8);
            addBadge(i, m, u, yb, monthCounter);
            if (series.shouldLabelValues)
                addValueLabel(series, m, u, yb, lowest);
            else
                lowest = std::max(lowest, double(yb + 4));
        }
    }
}

// Above the point when it clears the column's labels so far, else beside it, else below
// it or none, by the kind.
void MonthLineChart::addValueLabel(const QXLineChartViewComponent& series, double m, double u, int yb,
                                   double& lowest) {
    const QString text = QString::asprintf(series.labelFormat.toUtf8().constData(), u);
    const int ya = int(yb - 4 - pointSize(valueLabelFont));
    const int yc = yb + 4;
    double next;
    // Example: lowest 5, yb 100 and a 10-point font give ya 86, so the label goes above and lowest
    // becomes 106; a next point at yb 110 gets ya 96, too high, and goes beside or below.
    if (ya > lowest) {
        valueLabels_.append({QRectF(m - 25, ya, 50, 20), text, false, Place::Above});
        next = ya + 20;
    } else if (yc >= lowest + 20 || yc >= pf::height(this) - 50) {
        valueLabels_.append({QRectF(m - 50, yb - 10, 50, 20), text, true, Place::Beside});
        next = ya + 20;
    } else {
        // When labelsCrowdedBelow() is false no label is added, but lowest still moves past the
        // space.
        if (labelsCrowdedBelow()) valueLabels_.append({QRectF(m - 25, yc, 50, 20), text, false, Place::Below});
        next = yc + 20;
    }
    lowest = std::max(double(yc), next);
}

void MonthLineChart::layoutLegend(QList<LegendEntry> legend) {
    std::stable_sort(legend.begin(), legend.end(), [](const LegendEntry& a, const LegendEntry& b) { return a.y < b.y; });
    double bottom = 0;
    for (const LegendEntry& entry : legend) {
        // Each entry starts at least 15 below the previous one: entries at 100 and 105 end up at
        // 100 and 115, and an untitled entry still takes its slot.
        const double y = std::max(entry.y, bottom);
        if (!entry.title.isEmpty()) legendItems_.append({QRectF(entry.x, y, legendWidth(), 15), entry.title});
        bottom = y + 15;
    }
}

void MonthLineChart::btAction(pf::Button* button) {
    if (!button) return;
    if (QWidget* ring = pf::viewWithTag(this, kRingTag)) {
        const QPointF c = pf::center(button);
        pf::setFrame(ring, QRectF(c.x() - 8, c.y() - 8, 16, 16));
    }
    if (TouchedMonthDelegate* d = delegate_.get()) d->onMonthValueTouched(button);
}

void MonthLineChart::setSelectedMonth(int month) {
    // The cast skips views with that tag that are not buttons, and an unknown month does nothing.
    if (auto* button = qobject_cast<pf::Button*>(pf::viewWithTag(this, month + kButtonTagBase))) btAction(button);
}

// What the pass drew from the points on; a shadow pass draws it in dark grey, one point lower.
void MonthLineChart::drawItems(QPainter& p, double shadowOffset) const {
    // The shadow pass paints segments and text in kShadow and leaves out badge images; save and
    // restore keep its offset from reaching the next pass.
    const bool shadow = shadowOffset != 0;
    p.save();
    p.translate(0, shadowOffset);
    for (const Segment& s : segments_) {
        p.setPen(QPen(shadow ? kShadow : s.colour, segmentWidth()));
        p.drawLine(s.from, s.to);
    }
    p.setPen(shadow ? kShadow : QColor(Qt::black));
    for (const Badge& b : badges_) {
        if (!shadow) p.drawPixmap(b.imageRect.toRect(), pf::Image::named(b.image));
        drawText(p, b.textRect, b.text, pf::systemFont(9));
    }
    for (const ValueLabel& v : valueLabels_)
        drawText(p, v.rect, v.text, v.place == Place::Above ? aboveLabelFont() : valueLabelFont);
    for (const TextItem& l : legendItems_) drawText(p, l.rect, l.text, legendFont);
    p.restore();
}

void MonthLineChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.translate(pf::paintOrigin(this)); // the ring of an empty series lies beyond the frame
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    for (const TextItem& label : std::as_const(xLabelItems_)) drawText(p, label.rect, label.text, xLabelFont);
    for (const GridLine& g : std::as_const(gridLines_)) {
        QColor white(Qt::white);
        white.setAlphaF(g.opacity);
        p.setPen(QPen(white, 1));
        p.drawLine(g.line);
    }
    // The shadow pass comes first so the real items are painted over it.
    if (hasGridAndShadows()) drawItems(p, 1);
    drawItems(p, 0);
}
