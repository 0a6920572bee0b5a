#pragma once
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPointer>
#include <QStringList>
#include "DelegatePtr.h"
#include "QXLineChartViewComponent.h"
#include "TouchedMonthDelegate.h"
#include "View.h"

namespace pf {
class Button;
}

// What the two month line charts share: monthly values of one or more series over a row
// of month columns, each positive value with a dot, a transparent tap button (tag 1000 +
// its position among the series' real months), a tier badge above it and, on request, a
// value label; the dots of a series joined by segments; a highlight ring (tag 80000) on
// the last point that follows taps. There is no y axis: minValue and maxValue set the
// scale, value 0 sitting 25 points above the bottom edge. The kinds differ in the column
// places, the pictures, the badges, the grid and where a crowded value label goes.
//
// Each drawing pass (draw(), also run when the size changes) replaces what the previous
// pass added. A value range of zero draws only the month labels (and the grid).
class MonthLineChart : public pf::View {
    Q_OBJECT
public:
    static constexpr int kButtonTagBase = 1000;
    static constexpr int kRingTag = 80000;
    static constexpr double kBottomMargin = 25;
    static constexpr double kTopMargin = 25;
    static constexpr double kLabelHeight = 20;

    // What a pass puts into the drawing, in points of the view.
    struct Segment { QPointF from, to; QColor colour; };
    struct Badge { QRectF imageRect; QString image; QRectF textRect; QString text; };
    enum class Place { Above, Beside, Below };
    struct ValueLabel {
        QRectF rect;
        QString text;
        bool beside = false;
        Place place = Place::Above;
    };
    struct TextItem { QRectF rect; QString text; };
    struct GridLine { QLineF line; double opacity; };

    QList<QXLineChartViewComponent> components;
    QStringList xLabels;
    float minValue = 0;
    float maxValue = 100;
    unsigned numXIntervals = 1;
    QFont xLabelFont;
    QFont valueLabelFont;
    QFont legendFont;
    QFont yLabelFont;            // stored for callers only
    float interval = 20;         // stored for callers only
    unsigned numYIntervals = 3;  // stored for callers only
    bool autoscaleYAxis = false; // stored for callers only

    TouchedMonthDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TouchedMonthDelegate* delegate) { delegate_ = delegate; }

    // The drawing pass: computes the picture and replaces the dots, buttons and rings.
    void draw();
    // Moves the ring to the button's point, then tells the delegate.
    void btAction(pf::Button* button);
    void setSelectedMonth(int month);
    // The x of column `index`.
    virtual double columnX(int index) const = 0;

    const QList<TextItem>& drawnXLabels() const { return xLabelItems_; }
    const QList<Segment>& segments() const { return segments_; }
    const QList<Badge>& badges() const { return badges_; }
    const QList<ValueLabel>& valueLabels() const { return valueLabels_; }
    const QList<TextItem>& legend() const { return legendItems_; }
    const QList<GridLine>& gridLines() const { return gridLines_; }
    int passCount() const { return passes_; }

protected:
    MonthLineChart(const QRectF& frame, QWidget* parent, const QFont& valueFont, const QFont& legendFont);

    // The kind's pictures and measures.
    virtual QString dotImage(int value) const = 0;
    virtual QString ringImage() const = 0;
    virtual double segmentWidth() const = 0;
    virtual double legendWidth() const = 0;
    // Value labels above their point, and whether a crowded one goes below it (else it is dropped).
    virtual QFont aboveLabelFont() const = 0;
    virtual bool labelsCrowdedBelow() const = 0;
    // A grid of five lines, and a shadow under everything drawn from the points on.
    virtual bool hasGridAndShadows() const = 0;
    // The tier badge of column `index` for value u at badge line yb; the month counter
    // runs over the pass.
    virtual void addBadge(int index, double m, double u, int yb, int& monthCounter) = 0;

    void addBadgeItem(const Badge& badge) { badges_.append(badge); }
    // A subview the pass adds; the next pass removes it.
    void addPassView(QWidget* view) { passViews_ << view; }

    void paintEvent(QPaintEvent* event) override;
    void layoutSubviews() override;

private:
    struct LegendEntry { QString title; double x, y; };
    void clearPass();
    void drawXLabels();
    void drawGrid();
    void drawSeries(QXLineChartViewComponent& series, double scale, QList<LegendEntry>& legend);
    void drawBadges(double scale);
    void layoutLegend(QList<LegendEntry> legend);
    void addValueLabel(const QXLineChartViewComponent& series, double m, double u, int yb, double& lowest);
    void drawItems(class QPainter& p, double shadowOffset) const;

    pf::DelegatePtr<TouchedMonthDelegate> delegate_;
    QList<QPointer<QWidget>> passViews_;
    QList<TextItem> xLabelItems_;
    QList<GridLine> gridLines_;
    QList<Segment> segments_;
    QList<Badge> badges_;
    QList<ValueLabel> valueLabels_;
    QList<TextItem> legendItems_;
    int passes_ = 0;
};
