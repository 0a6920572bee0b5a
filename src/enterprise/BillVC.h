#pragma once
#include <QList>
#include <QPointer>
#include <QStringList>
#include "BillSelectView.h"
#include "BaseViewController.h"
#include "BillModel.h"
#include "PageRequests.h"
#include "PayRecordModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

class BillSelectView;
class QXSegmentView;
class SegmentPager;
namespace pf {
class Button;
class Label;
class ScrollView;
class TableView;
}

// The chosen customer's monthly bills and payment records of one year (the current one and
// the four before it) and a choice of its months ("全部" at first, and after every change of
// year). Each choice asks for both lists at once; replies of an earlier choice that arrive
// late are dropped. Closing the month list with nothing chosen chooses "全部" again.
class BillVC : public BaseViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "电费账单";
    static constexpr double kRowHeight = 35;
    explicit BillVC(QObject* parent = nullptr);
    ~BillVC() override;

    const QStringList& yearData() const { return yearData_; }
    const QStringList& monthData() const { return monthData_; }
    const QList<int>& selMonIndexs() const { return selMonIndexs_; }
    int selYearIndex() const { return selYearIndex_; }
    const QList<BillModel>& billDataSource() const { return billDataSource_; }
    const QList<PayRecordModel>& recordDataSource() const { return recordDataSource_; }
    BillSelectView* yearSelectView() const { return yearSelectView_; }
    BillSelectView* monthSelectView() const { return monthSelectView_; }
    pf::Label* yearLabel() const { return yearLabel_; }
    pf::Label* monthLabel() const { return monthLabel_; }
    QXSegmentView* segment() const { return segment_; }
    pf::ScrollView* hScrollView() const { return hScrollView_; }
    pf::TableView* billTableView() const { return billTableView_; }
    pf::TableView* recordTableView() const { return recordTableView_; }

    void selectYear();
    void selectMonth();
    void setSelYearIndex(int index);
    void setSelMonIndexs(const QList<int>& indexes);

    int numberOfRowsInSection(pf::TableView* table, int) override;
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) override { return kRowHeight; }

protected:
    void viewDidLoad() override;
    void customerChanged() override;

private:
    void initData();
    void initInterface();
    pf::Label* addChooser(const QString& name, double x, double w, void (BillVC::*open)());
    pf::TableView* addTable(const QString& name, pf::ScrollView* page);
    void monthListClosed();
    void showBills(const QList<BillModel>& bills);
    void showRecords(const QList<PayRecordModel>& records);
    void fitTable(pf::TableView* table, qsizetype models);

    QStringList yearData_;
    int currentYear_ = 0;
    int currentMonth_ = 0;
    int selYearIndex_ = 0;
    QStringList monthData_;
    QList<int> selMonIndexs_;
    QList<BillModel> billDataSource_;
    QList<PayRecordModel> recordDataSource_;
    PageRequests requests_; // a reply belongs to the month choice and customer it was asked for
    QPointer<BillSelectView> yearSelectView_;
    QPointer<BillSelectView> monthSelectView_;
    pf::Label* yearLabel_ = nullptr;
    pf::Label* monthLabel_ = nullptr;
    QXSegmentView* segment_ = nullptr;
    SegmentPager* pager_ = nullptr;
    pf::ScrollView* hScrollView_ = nullptr;
    pf::TableView* billTableView_ = nullptr;
    pf::TableView* recordTableView_ = nullptr;
};
