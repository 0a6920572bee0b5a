#pragma once
#include <QFont>
#include <QList>
#include <QStringList>
#include "DVLineChartViewDelegate.h"
#include "DVPlot.h"
#include "DVXAxisViewDelegate.h"
#include "DelegatePtr.h"
#include "View.h"

class DVXAxisView;
class DVYAxisView;
namespace pf {
class ScrollView;
}

// A line chart of any number of series over one row of x titles: a fixed y-axis view on
// the left and a horizontally scrolling x-axis view. draw() takes the settings as they
// are; series accumulate through addPlot(). A double tap switches between the normal
// spacing and one that fits every point into the visible width; a pinch scales the
// spacing and snaps to one of the two when it ends.
class DVLineChartView : public pf::View, public DVXAxisViewDelegate {
    Q_OBJECT
public:
    enum class PinchState { Changed, Ended };

    explicit DVLineChartView(QWidget* parent = nullptr);

    DVLineChartViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DVLineChartViewDelegate* delegate) { delegate_ = delegate; }

    QFont textFont;
    QColor textColor = Qt::black;
    double xAxisTextGap = 10;
    QColor axisColor = Qt::black;
    QStringList xAxisTitleArray;
    double pointGap = 60;
    double yAxisTextGap = 10;
    double yAxisMaxValue = 0;
    int numberOfYAxisElements = 5;
    double yAxisViewWidth = 0;
    bool percent = false;
    bool showPointLabel = true;
    QList<DVPlot> plots;
    bool showSeparate = false;
    QColor separateColor;
    QColor backColor = Qt::white;
    bool pointUserInteractionEnabled = true;
    qint64 index = -1;

    // Appends a series that has values; nothing is drawn until draw().
    void addPlot(const DVPlot& plot);
    void draw();
    void tapGesture();
    // One pinch event; `scale` is the change since the previous event.
    void pinchGesture(PinchState state, double scale);

    void xAxisViewDidClickButtonAtIndex(DVXAxisView* view, qint64 index) override;

    DVXAxisView* xAxisView() const { return xAxisView_; }
    DVYAxisView* yAxisView() const { return yAxisView_; }
    pf::ScrollView* scrollView() const { return scrollView_; }
    double gap() const { return gap_; }

private:
    double normalWidth() const;
    void setPlotWidth(double width, bool tailAndHead);
    void onTap();

    pf::DelegatePtr<DVLineChartViewDelegate> delegate_;
    DVYAxisView* yAxisView_;
    pf::ScrollView* scrollView_;
    DVXAxisView* xAxisView_;
    double gap_ = 0;
    qint64 lastTapMs_ = -1;
};
