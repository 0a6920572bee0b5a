#pragma once
#include "MonthLineChart.h"
#include "PCLineChartViewComponent.h"

// The panel's month line chart, drawn for a coloured background: a grid of five white
// lines, columns spread over the width (x = 20 + i (W − 40) / (labels − 1)), dots coloured
// by tier ("white_point.png" below 180, "yellow_point.png" below 280, else
// "red_point.png"), 2-point segments, a "selected_point.png" ring and a shadow under
// everything drawn from the points on. Each point's tier badge is a picture subview
// ("info_ladder1.png" … "info_ladder3.png") without text; a value label that finds no
// room above its point goes beside it or below it, never away.
class PCLineChartView : public MonthLineChart {
    Q_OBJECT
public:
    static constexpr const char* kFontFamily = "HiraKakuProN-W6";

    explicit PCLineChartView(const QRectF& frame, QWidget* parent = nullptr);

    double columnX(int index) const override;
    // The tier picture of a value, for its dot and its badge.
    static QString dotImageFor(int value);
    static QString badgeImageFor(double value);

protected:
    QString dotImage(int value) const override { return dotImageFor(value); }
    QString ringImage() const override { return QStringLiteral("selected_point.png"); }
    double segmentWidth() const override { return 2; }
    double legendWidth() const override { return 20; }
    QFont aboveLabelFont() const override { return xLabelFont; }
    bool labelsCrowdedBelow() const override { return true; }
    bool hasGridAndShadows() const override { return true; }
    void addBadge(int index, double m, double u, int yb, int& monthCounter) override;
};
