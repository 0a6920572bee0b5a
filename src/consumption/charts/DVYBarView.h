#pragma once
#include "DVYAxisView.h"

// The y-axis view of a bar chart: the same labels as a line chart's, placed over the
// bar view's fixed 29-point title row.
class DVYBarView : public DVYAxisView {
    Q_OBJECT
public:
    explicit DVYBarView(QWidget* parent = nullptr);
    double barWidth = 18; // kept for callers; not used in drawing

protected:
    double baseY(double textHeight) const override;
    double span(double textHeight) const override;
    QRectF separateFrame(double textHeight) const override;
};
