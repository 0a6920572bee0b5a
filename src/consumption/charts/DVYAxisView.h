#pragma once
#include <QFont>
#include <QList>
#include "View.h"

namespace pf {
class Label;
}

// The narrow y-axis view fixed at a line chart's left edge: the vertical axis line and
// n + 1 right-aligned value labels from 0 to yAxisMaxValue, label k centred on the
// separator k of the x-axis view beside it.
class DVYAxisView : public pf::View {
    Q_OBJECT
public:
    explicit DVYAxisView(QWidget* parent = nullptr);

    double yAxisMaxValue = 0;
    int numberOfYAxisElements = 5;
    double xAxisTextGap = 10;
    double yAxisTextGap = 10;
    QFont textFont;
    QColor textColor = Qt::black;
    QColor axisColor = Qt::black;
    QColor backColor = Qt::white;
    bool percent = false;

    // Takes the settings a chart shares with its y-axis view (both charts name them alike).
    template <class Chart> void takeSettings(const Chart& chart) {
        xAxisTextGap = chart.xAxisTextGap;
        yAxisTextGap = chart.yAxisTextGap;
        textColor = chart.textColor;
        textFont = chart.textFont;
        percent = chart.percent;
        axisColor = chart.axisColor;
        numberOfYAxisElements = chart.numberOfYAxisElements;
        yAxisMaxValue = chart.yAxisMaxValue;
        backColor = chart.backColor;
    }
    void draw();
    QWidget* separate() const { return separate_; }
    const QList<pf::Label*>& labels() const { return labels_; }

protected:
    // Where label 0 is centred, and how far above it label n is.
    virtual double baseY(double textHeight) const;
    virtual double span(double textHeight) const;
    virtual QRectF separateFrame(double textHeight) const;

private:
    static constexpr double kSmallestTextPoints = 7;
    QFont fitting(const QString& text, double room) const;

    QWidget* separate_;
    QList<pf::Label*> labels_;
};
