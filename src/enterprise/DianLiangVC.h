#pragma once
#include <QList>
#include <QPointer>
#include <optional>
#include "BillSelectView.h"
#include "BaseViewController.h"
#include "DLTypeModel.h"
#include "DVBarChartViewDelegate.h"
#include "DianLiangModel.h"
#include "PageRequests.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

class BillSelectView;
class DVBarChartView;
class QXSegmentView;
class SegmentPager;
namespace pf {
class Button;
class ScrollView;
class TableView;
}

// The chosen customer's consumption: bar charts of the last seven days and six months on
// the first page ("总用电量"), and on the second ("峰平谷用电量") for each chart a table of
// one electricity type on its chosen bar. Each table remembers its type (1 at first) and
// its chart's chosen bar; the second segment and a type choice ask for those details.
// The overlay stays until every request of the page has ended, and a reply is shown only
// while it answers the latest request of its kind for the customer still chosen.
class DianLiangVC : public BaseViewController,
                    public DVBarChartViewDelegate,
                    public pf::TableViewDataSource,
                    public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "电量";
    static constexpr double kHeaderHeight = 35;
    static constexpr double kRowHeight = 28;
    explicit DianLiangVC(QObject* parent = nullptr);
    ~DianLiangVC() override;

    DVBarChartView* sevenBar() const { return sevenBar_; }
    DVBarChartView* sixMonthBar() const { return sixMonthBar_; }
    pf::Button* sevenEleTypeBtn() const { return sevenEleTypeBtn_; }
    pf::Button* sixEleTypeBtn() const { return sixEleTypeBtn_; }
    pf::TableView* sevenTable() const { return sevenTable_; }
    pf::TableView* sixMonthTable() const { return sixMonthTable_; }
    QXSegmentView* segment() const { return segment_; }
    pf::ScrollView* scrollView() const { return scrollView_; }
    BillSelectView* selectView() const { return selectView_; }
    qint64 sevenBarSelectIndex() const { return sevenBarSelectIndex_; }
    qint64 sixBarSelectIndex() const { return sixBarSelectIndex_; }
    const QList<DLTypeModel>& sevenRows() const { return sevenRows_; }
    const QList<DLTypeModel>& sixRows() const { return sixRows_; }

    void typeBtnClicked(pf::Button* button);
    void getDefaultData();

    void barChartViewDidSelectedBarAtIndex(DVBarChartView* chart, qint64 index) override;
    int numberOfRowsInSection(pf::TableView* table, int) override;
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    QWidget* viewForHeaderInSection(pf::TableView* table, int) override;
    double heightForHeaderInSection(pf::TableView*, int) override { return kHeaderHeight; }
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) override { return kRowHeight; }

protected:
    void customerChanged() override;
    void viewDidLoad() override;

private:
    void initUserInterface();
    void initData();
    void getTotals();
    void showTotals(const DianLiangModel& model);
    void buildChartsPage(pf::ScrollView* page);
    void buildTablesPage(pf::ScrollView* page);
    void layoutTables();
    void setEleTypesData();
    void chooseType(int row);
    void drawBar(DVBarChartView* chart, const QColor& color, const QList<DayModel>& days, bool months);
    void getDetails(bool month);
    QString typeTitle(qint64 type) const;

    DVBarChartView* sevenBar_ = nullptr;
    DVBarChartView* sixMonthBar_ = nullptr;
    pf::Button* sevenEleTypeBtn_ = nullptr;
    pf::Button* sixEleTypeBtn_ = nullptr;
    pf::TableView* sevenTable_ = nullptr;
    pf::TableView* sixMonthTable_ = nullptr;
    QXSegmentView* segment_ = nullptr;
    pf::ScrollView* scrollView_ = nullptr;
    SegmentPager* pager_ = nullptr;
    QPointer<BillSelectView> selectView_;
    QPointer<pf::Button> selBtn_;
    qint64 sevenBarSelectIndex_ = 0;
    qint64 sixBarSelectIndex_ = 0;
    qint64 sevenType_ = 1;
    qint64 sixType_ = 1;
    std::optional<DianLiangModel> totals_;
    PageRequests requests_; // the overlay while any is out; only the latest for the customer is shown
    QList<DLTypeModel> sevenRows_;
    QList<DLTypeModel> sixRows_;
};
