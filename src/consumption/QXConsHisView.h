#pragma once
#include <QList>
#include <optional>
#include "DelegatePtr.h"
#include "OnUserImageButtonTouchUpInsideDelegate.h"
#include "QXHisMeterRead.h"
#include "QXUserConsRela.h"
#include "TouchedMonthDelegate.h"
#include "View.h"

class QXLineChartView;
namespace pf {
class Button;
class Label;
} // namespace pf

// The body of the consumption-history page: for one customer number the newest cached
// month (its fee for prepay mode "05", else its kWh), the grade, the share of households
// that use more, the saving index in leaves and the score, over a six-month line chart;
// tapping a month in the chart shows that month.
class QXConsHisView : public pf::View, public TouchedMonthDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderTag = OnUserImageButtonTouchUpInsideDelegate::kChooseCustomer;

    explicit QXConsHisView(const QRectF& frame, QWidget* parent = nullptr);

    OnUserImageButtonTouchUpInsideDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(OnUserImageButtonTouchUpInsideDelegate* delegate) { delegate_ = delegate; }

    // Clears the panel and, with a customer, shows its cached months.
    void setCurrentCons(const std::optional<QXUserConsRela>& cons);
    void ReLoadConsData();
    void ShowRead(const QXHisMeterRead& month);
    void showLineChart(const QList<QXHisMeterRead>& newestFirst);
    void CreateLeaf(int count);
    void createUserHeader();
    void onMonthValueTouched(pf::Button* button) override;

    int plusY() const { return plusY_; }
    const QList<QXHisMeterRead>& currentData() const { return currentData_; }
    const std::optional<QXHisMeterRead>& currRead() const { return currRead_; }
    QXLineChartView* lineChartView() const { return lineChartView_; }
    QWidget* lineChartDockView() const { return lineChartDockView_; }
    QWidget* starInfoView() const { return starInfoView_; }

private:
    void createInfoView();
    void createCureView();
    void initView();
    void report(int tag);
    QString figureText(const QXHisMeterRead& month, QString* caption, QString* unit) const;

    pf::DelegatePtr<OnUserImageButtonTouchUpInsideDelegate> delegate_;
    std::optional<QXUserConsRela> currCons_;
    QList<QXHisMeterRead> currentData_;
    std::optional<QXHisMeterRead> currRead_;
    int plusY_ = 0;
    QXLineChartView* lineChartView_ = nullptr;
    QWidget* lineChartDockView_ = nullptr;
    QWidget* starInfoView_ = nullptr;
    pf::Label* lbConsInfo_ = nullptr;
    pf::Label* lbValueDate_ = nullptr;
    pf::Label* lbValue_ = nullptr;
    pf::Label* lbOrder_ = nullptr;
    pf::Label* lbPercent_ = nullptr;
    pf::Label* lbGrade_ = nullptr;
    pf::Label* lbScroe_ = nullptr;
};
