#pragma once
#include <QFont>
#include <QStringList>
#include <QVariantList>
#include "DVBarChartViewDelegate.h"
#include "DVXBarViewDelegate.h"
#include "DelegatePtr.h"
#include "View.h"

class DVXBarView;
class DVYBarView;
namespace pf {
class ScrollView;
}

// A bar chart with one bar per x title: a fixed y-axis view on the left and the bars in
// a horizontal scroll view as wide as the phone's screen allows. draw() takes the
// settings as they are, selects bar `index` (bar 0 when negative) and reports it.
class DVBarChartView : public pf::View, public DVXBarViewDelegate {
    Q_OBJECT
public:
    explicit DVBarChartView(QWidget* parent = nullptr);

    DVBarChartViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DVBarChartViewDelegate* delegate) { delegate_ = delegate; }

    QFont textFont;
    QColor textColor;
    double xAxisTextGap = 10;
    QColor axisColor;
    QStringList xAxisTitleArray;
    double barGap = 1;
    double barWidth = 18;
    QColor barColor = QColor::fromRgbF(39 / 255.0, 171 / 255.0, 0.8);
    QColor barSelectedColor;
    QVariantList xValues;
    double yAxisTextGap = 10;
    double yAxisMaxValue = 0;
    int numberOfYAxisElements = 5;
    double yAxisViewWidth = 0;
    bool percent = false;
    bool showPointLabel = true;
    QColor backColor = Qt::white;
    bool barUserInteractionEnabled = true;
    qint64 index = -1;

    void draw();
    void xBarViewDidClickButtonAtIndex(DVXBarView* view, qint64 index) override;

    DVXBarView* xBarView() const { return xBarView_; }
    DVYBarView* yBarView() const { return yBarView_; }
    pf::ScrollView* scrollView() const { return scrollView_; }

private:
    pf::DelegatePtr<DVBarChartViewDelegate> delegate_;
    DVYBarView* yBarView_;
    pf::ScrollView* scrollView_;
    DVXBarView* xBarView_;
};
