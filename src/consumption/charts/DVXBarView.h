#pragma once
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include "DVXBarViewDelegate.h"
#include "Button.h"
#include "DelegatePtr.h"
#include "View.h"

// The scrolling part of a bar chart: one bar per value with its value label and title.
// One bar is selected at a time (bar, label and title together). Buttons carry the tags
// k, 200 + k and 100 + k; taps are mapped to their bar by the index kept with each
// button, so charts of more than 100 bars select the right one.
class DVXBarView : public pf::View {
    Q_OBJECT
public:
    static constexpr int kTitleTagBase = 100;
    static constexpr int kLabelTagBase = 200;
    static constexpr double kTitleHeight = 29;

    explicit DVXBarView(QWidget* parent = nullptr);

    DVXBarViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DVXBarViewDelegate* delegate) { delegate_ = delegate; }

    QFont textFont;
    QColor textColor;
    double xAxisTextGap = 10;
    QColor axisColor;
    QVariantList xValues;
    double barGap = 1;
    QStringList xAxisTitleArray;
    int numberOfYAxisElements = 5;
    double yAxisMaxValue = 0;
    bool showPointLabel = true;
    QColor backColor = Qt::white;
    double barWidth = 18;
    QColor barColor;
    QColor barSelectedColor;
    bool percent = false;
    bool barUserInteractionEnabled = true;
    qint64 index = -1;

    void draw();
    void barDidClicked(qint64 index);

    double axisY() const;
    double chartHeight() const { return chartHeight_; }
    const QList<pf::Button*>& titleButtons() const { return titleButtonArray_; }
    const QList<pf::Button*>& barTopButtons() const { return barTopButtonArray_; }
    const QList<pf::Button*>& barButtons() const { return barButtonArray_; }
    pf::Button* selectedBarButton() const { return selectedBarButton_; }
    pf::Button* selectedBarTopButton() const { return selectedBarTopButton_; }
    pf::Button* selectedTitleButton() const { return selectedTitleButton_; }

private:
    void layoutTitle(int k);
    void layoutBar(int k);
    void layoutLabel(const QString& text, const QPointF& at, int k);
    static void select(QPointer<pf::Button>& stored, const QList<pf::Button*>& list, qint64 index);

    pf::DelegatePtr<DVXBarViewDelegate> delegate_;
    double chartHeight_ = 0;
    pf::View* axis_ = nullptr;
    QPixmap normalImage_, selectedImage_;
    QList<pf::Button*> titleButtonArray_;
    QList<pf::Button*> barTopButtonArray_;
    QList<pf::Button*> barButtonArray_;
    QPointer<pf::Button> selectedBarButton_, selectedBarTopButton_, selectedTitleButton_;
};
