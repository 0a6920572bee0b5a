#pragma once
#include <QFont>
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

// A self-drawing chart of monthly values over a row of month columns (x = 32 + 50 i):
// each positive value gets a dot, a transparent tap button (tag 1000 + its position among
// the series' real months), a tier badge above it and, on request, a value label; the
// dots of a series are joined by segments; a highlight ring (tag 80000) marks the last
// point and follows taps. There is no y axis: minValue and maxValue set the scale.
//
// Each drawing pass (draw(), also run when the size changes) replaces what the previous
// pass added. A value range of zero draws only the month labels.
class QXLineChartView : public pf::View {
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
    struct ValueLabel { QRectF rect; QString text; bool beside = false; };
    struct TextItem { QRectF rect; QString text; };

    explicit QXLineChartView(const QRectF& frame, QWidget* parent = nullptr);

    QList<QXLineChartViewComponent> components;
    QStringList xLabels;
    QStringList xDangLabels;
    float minValue = 0;
    float maxValue = 100;
    unsigned numXIntervals = 1;
    bool calcMonthCount = false;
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
    void btAction(pf::Button* button);
    void setSelectedMonth(int month);
    static QSizeF CalcLabelSize(const QString& text, double fontSize);
    static double columnX(int index) { return double(int(32 + 50.0 * index)); }

    const QList<TextItem>& drawnXLabels() const { return xLabelItems_; }
    const QList<Segment>& segments() const { return segments_; }
    const QList<Badge>& badges() const { return badges_; }
    const QList<ValueLabel>& valueLabels() const { return valueLabels_; }
    const QList<TextItem>& legend() const { return legendItems_; }
    int passCount() const { return passes_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void layoutSubviews() override;

private:
    struct LegendEntry { QString title; double x, y; };
    void clearPass();
    void drawXLabels();
    void drawSeries(QXLineChartViewComponent& series, double scale, QList<LegendEntry>& legend);
    void drawBadges(double scale);
    void layoutLegend(QList<LegendEntry> legend);
    // Badge text and image of column `index` for value u; the month counter runs over the pass.
    QPair<QString, QString> badgeFor(int index, double u, int& monthCounter) const;
    void addValueLabel(const QXLineChartViewComponent& series, double m, double u, int yb, double& lowest);

    pf::DelegatePtr<TouchedMonthDelegate> delegate_;
    QList<QPointer<QWidget>> passViews_;
    QList<TextItem> xLabelItems_;
    QList<Segment> segments_;
    QList<Badge> badges_;
    QList<ValueLabel> valueLabels_;
    QList<TextItem> legendItems_;
    int passes_ = 0;
};
