#pragma once
#include <QFont>
#include <QList>
#include <QPointer>
#include <QStringList>
#include "DVPlot.h"
#include "DVXAxisViewDelegate.h"
#include "Button.h"
#include "DelegatePtr.h"
#include "View.h"

namespace pf {
class Label;
}

// The wide, scrolling part of a line chart: x axis line and titles, separators, the
// series (painted), and for series with points the markers and value labels. Every
// draw() rebuilds it from its settings; the first marker is selected after each draw
// when markers accept taps. Markers of all series share one index space (entry k of
// pointButtons() is selected by index k).
class DVXAxisView : public pf::View {
    Q_OBJECT
public:
    explicit DVXAxisView(QWidget* parent = nullptr);

    DVXAxisViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DVXAxisViewDelegate* delegate) { delegate_ = delegate; }

    QFont textFont;
    QColor textColor = Qt::black;
    double xAxisTextGap = 10;
    QColor axisColor = Qt::black;
    QList<DVPlot> plots;
    QStringList xAxisTitleArray;
    int numberOfYAxisElements = 5;
    bool showSeparate = false;
    QColor separateColor;
    double yAxisMaxValue = 0;
    bool showPointLabel = true;
    QColor backColor = Qt::white;
    bool showTailAndHead = false;
    bool percent = false;
    bool pointUserInteractionEnabled = true;

    double pointGap() const { return pointGap_; }
    void setPointGap(double gap); // redraws at once

    void draw();
    void pointDidClicked(qint64 index);

    // What the last draw laid out.
    double axisY() const;
    double chartHeight() const { return chartHeight_; }
    double textHeight() const { return textHeight_; }
    const QList<pf::Label*>& titleLabels() const { return titleLabelArray_; }
    const QList<pf::Button*>& pointButtons() const { return pointButtonArray_; }
    const QList<pf::Button*>& valueLabels() const { return valueLabelArray_; }
    QList<double> separatorYs() const { return separatorYs_; }
    pf::Button* selectedPoint() const { return selectedPoint_; }
    // The vertices of a series as painted: a line takes values as they are, an area
    // and markers take negative values as 0.
    QList<QPointF> seriesPoints(const DVPlot& plot, bool clampNegative) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutTitles();
    void layoutAxisAndSeparators();
    void thinTitles();
    void layoutMarkers();
    void layoutLabel(pf::Button* label, const QString& text, const QPointF& at, int index);

    pf::DelegatePtr<DVXAxisViewDelegate> delegate_;
    double pointGap_ = 60;
    double chartHeight_ = 0;
    double textHeight_ = 0;
    QList<pf::Label*> titleLabelArray_;
    QList<pf::Button*> pointButtonArray_;
    QList<pf::Button*> valueLabelArray_;
    QList<double> separatorYs_;
    QList<pf::View*> separators_;
    pf::View* axis_ = nullptr;
    QPointer<pf::Button> selectedPoint_;
};
