/*
 * Builds the bills page: two chooser labels for year and month, a two-page segment pager holding
 * the bill table and the payment-record table, and the two pick lists. Every path that changes the
 * choice ends in setSelMonIndexs: a year pick, closing the month list and a customer change. That
 * method labels the months and sends both requests. Their replies fill the data sources, and
 * fitTable then sizes each table and its page. The controller is data source and delegate of both
 * tables and tells them apart by pointer; row 0 of each is a header.
 */
#include "BillVC.h"
#include "BillMonths.h"
#include "BillSelectView.h"
#include "BillTableCell.h"
#include "BillVM.h"
#include "Button.h"
#include "Clock.h"
#include "Color.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "QXSegmentView.h"
#include "RecordTableCell.h"
#include "Screen.h"
#include "ScrollView.h"
#include "SegmentPager.h"
#include "TableView.h"
#include "ViewFrame.h"

namespace {
// Top edge of the chooser row. The labels sit 7 below it and are 30 tall, inside the 44 of
// kChooserHeight, and the pager starts at the sum, 108.
constexpr double kTop = 64;
constexpr double kChooserHeight = 44;
// Gap above each table inside its page, added again below the table when the page is fitted.
constexpr double kTableTop = 12;
} // namespace

BillVC::BillVC(QObject* parent) : BaseViewController(parent) { setTitle(QString::fromUtf8(kTitle)); }

// The pick views are held by QPointer, so each is deleted only while alive; one already deleted
// elsewhere reads as null, and deleting null does nothing.
BillVC::~BillVC() {
    delete yearSelectView_.data();
    delete monthSelectView_.data();
}

void BillVC::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initData();
    initInterface();
}

// Five years, newest first: current year Y gives Y, Y-1 … Y-4, so index 0 is always the current
// year. The current year and month are kept for BillMonths::monthData.
void BillVC::initData() {
    const QDate today = pf::Clock::current().now().date();
    currentYear_ = today.year();
    currentMonth_ = today.month();
    yearData_.clear();
    for (int k = 0; k < 5; ++k) yearData_ << QString::number(currentYear_ - k);
}

// The label only draws the choice. A button with the same frame, made after it and so stacked
// above it, takes the tap and calls the given member, e.g. selectYear.
pf::Label* BillVC::addChooser(const QString& name, double x, double w, void (BillVC::*open)()) {
    auto* label = new pf::Label(QRectF(x, kTop + 7, w, 30), view());
    label->setObjectName(name);
    label->setFont(pf::systemFont(14));
    label->setTextAlignment(Qt::AlignHCenter);
    pf::setBackgroundColor(label, Qt::white);
    pf::Layer::of(label)->setCornerRadius(6);
    pf::Layer::of(label)->setBorderColor(pf::Color::colorWithHexString("e6e6e6"));
    pf::Layer::of(label)->setBorderWidth(1);
    auto* control = new pf::Button(pf::frame(label), view());
    control->setObjectName(name + "Btn");
    control->onTouchUpInside(this, [this, open] { (this->*open)(); });
    return label;
}

// Starts one row tall (the header) and does not scroll itself. fitTable later grows it to all its
// rows, and the page around it does the scrolling.
pf::TableView* BillVC::addTable(const QString& name, pf::ScrollView* page) {
    auto* table = new pf::TableView(QRectF(15, kTableTop, pf::width(view()) - 30, kRowHeight), pf::TableView::Style::Plain,
                                    page);
    table->setObjectName(name);
    table->setScrollEnabled(false);
    table->setAllowsSelection(false);
    table->setDataSource(this);
    table->setDelegate(this);
    setupTableView(table);
    return table;
}

// The year chooser spans 15 to 115 and the month chooser 125 to W - 15, keeping a 15 margin on
// both sides.
void BillVC::initInterface() {
    const double W = pf::width(view());
    yearLabel_ = addChooser("yearLabel", 15, 100, &BillVC::selectYear);
    monthLabel_ = addChooser("monthLabel", 125, W - 140, &BillVC::selectMonth);

    pager_ = SegmentPager::install(view(), kTop + kChooserHeight, "hScrollView", {"billPage", "recordPage"},
                                   {"账单", "缴费记录"}, this);
    segment_ = pager_->segment();
    hScrollView_ = pager_->pages();
    billTableView_ = addTable("billTableView", pager_->page(0));
    recordTableView_ = addTable("recordTableView", pager_->page(1));

    yearSelectView_ = BillSelectView::billSelectView(QStringLiteral("year"));
    yearSelectView_->setDataSource(BillSelectModel::firstChosen(yearData_));
    yearSelectView_->selectViewClickdAtIndex = [this](int row) { setSelYearIndex(row); };

    monthSelectView_ = BillSelectView::billSelectView(QStringLiteral("month"));
    monthSelectView_->label()->setText(QStringLiteral("选择月份"));
    monthSelectView_->setMutiSelected(true);
    monthSelectView_->selectHanderWhenHidden = [this] { monthListClosed(); };

    // Must come last: it writes both labels, fills the month list and sends the first requests, so
    // the choosers, tables and month view must already exist.
    setSelYearIndex(0);
}

// Another customer: the rows of the one before go at once, and the same months are asked for
// the new one.
void BillVC::customerChanged() {
    billDataSource_.clear();
    recordDataSource_.clear();
    // Shrinking each table to its header row and reloading keeps the previous customer's rows from
    // showing while the new replies are awaited.
    fitTable(billTableView_, 0);
    fitTable(recordTableView_, 0);
    setSelMonIndexs(selMonIndexs_);
}

void BillVC::selectYear() { yearSelectView_->show(); }

void BillVC::selectMonth() { monthSelectView_->show(); }

void BillVC::setSelYearIndex(int index) {
    // An index outside the five years is ignored, leaving the choice as it was.
    if (index < 0 || index >= yearData_.size()) return;
    selYearIndex_ = index;
    yearLabel_->setText(QStringLiteral("%1年").arg(yearData_.at(index)));
    monthData_ = BillMonths::monthData(yearData_.at(index).toInt(), currentYear_, currentMonth_);
    // A new year resets the months to the first entry and asks again; the month list is then
    // rebuilt with its first row marked.
    setSelMonIndexs({0});
    monthSelectView_->setDataSource(BillSelectModel::firstChosen(monthData_));
}

// Reads the choice back from the list's rows as indexes into monthData_, e.g. rows 2 and 5 marked
// give {2, 5}.
void BillVC::monthListClosed() {
    QList<int> chosen;
    const QList<BillSelectModel> rows = monthSelectView_->dataSource();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).isSelected) chosen << i;
    if (chosen.isEmpty()) {
        // Nothing chosen is read as the whole year, and the list shows it so.
        QList<BillSelectModel> all = rows;
        if (!all.isEmpty()) all.first().isSelected = true;
        monthSelectView_->setDataSource(all);
        chosen << 0;
    }
    setSelMonIndexs(chosen);
}

void BillVC::setSelMonIndexs(const QList<int>& indexes) {
    selMonIndexs_ = indexes;
    // value() gives an empty year when selYearIndex_ is out of range. BillMonths turns the year,
    // months and indexes into the label text and the ym list that both requests send.
    const BillMonths::Selection selection = BillMonths::select(yearData_.value(selYearIndex_), monthData_, indexes);
    monthLabel_->setText(selection.label);
    enum Kind { Bills, Records };
    // Each request takes its own ticket by kind. A reply is shown only if end accepts its ticket,
    // and a failure goes to the toast tied to the same ticket.
    const PageRequests::Ticket bills = requests_.begin(Bills);
    BillVM::getElecBill(
        selection.yms,
        [this, bills](const QList<BillModel>& models) {
            if (requests_.end(bills)) showBills(models);
        },
        requests_.failureToast(bills), this);
    const PageRequests::Ticket records = requests_.begin(Records);
    BillVM::getPayRecord(
        selection.yms,
        [this, records](const QList<PayRecordModel>& models) {
            if (requests_.end(records)) showRecords(models);
        },
        requests_.failureToast(records), this);
}

// The table is as tall as its rows; its page scrolls through all of them.
void BillVC::fitTable(pf::TableView* table, qsizetype models) {
    // One row per model plus the header: 3 bills give 4 × 35 = 140 tall, and the page's content
    // becomes 12 + 140 + 12 = 164.
    pf::setHeight(table, (models + 1) * kRowHeight);
    table->reloadData();
    // The page is found as the table's parent; a parent that is not a ScrollView leaves the page
    // unfitted.
    if (auto* page = qobject_cast<pf::ScrollView*>(table->parentWidget()))
        SegmentPager::fitPage(page, pf::y(table) + pf::height(table) + kTableTop);
}

void BillVC::showBills(const QList<BillModel>& bills) {
    billDataSource_ = bills;
    fitTable(billTableView_, bills.size());
}

void BillVC::showRecords(const QList<PayRecordModel>& records) {
    recordDataSource_ = records;
    fitTable(recordTableView_, records.size());
}

int BillVC::numberOfRowsInSection(pf::TableView* table, int) {
    // The header row is counted too; any table other than the bill table is treated as the record
    // table.
    return int((table == billTableView_ ? billDataSource_.size() : recordDataSource_.size()) + 1);
}

pf::TableViewCell* BillVC::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    const int row = indexPath.row;
    if (table == billTableView_) {
        // Reuses a queued cell when there is one. Row 0 is the header and row n shows model n - 1;
        // value() yields an empty model for an index past the end.
        auto* cell = static_cast<BillTableCell*>(table->dequeueReusableCellWithIdentifier(BillTableCell::kReuseIdentifier));
        if (!cell) cell = new BillTableCell;
        cell->setObjectName(QStringLiteral("billRow%1").arg(row));
        if (row == 0) {
            cell->setHeader();
        } else {
            cell->setModel(billDataSource_.value(row - 1));
            cell->seeBtnClicked = [] {};
        }
        return cell;
    }
    auto* cell = static_cast<RecordTableCell*>(table->dequeueReusableCellWithIdentifier(RecordTableCell::kReuseIdentifier));
    if (!cell) cell = new RecordTableCell;
    // Object names carry the row, e.g. recordRow3 for the third record.
    cell->setObjectName(QStringLiteral("recordRow%1").arg(row));
    if (row == 0)
        cell->setHeader();
    else
        cell->setModel(recordDataSource_.value(row - 1));
    return cell;
}
