/*
 * Builds and drives the consumption page: a segment pager with two bar charts on the first page,
 * two type-filtered tables on the second, and a bottom selector for the electricity type. Loading
 * asks for the type names and the totals. The totals reply draws both charts and then asks for the
 * details of each chart's chosen bar. Each request takes a ticket from requests_, and its reply is
 * applied only when that ticket still ends as the latest, so a customer change or a newer choice
 * drops older replies. Bar taps only record an index; the second segment and type choices send the
 * detail requests.
 */
#include "DianLiangVC.h"
#include "BillSelectView.h"
#include "Button.h"
#include "Color.h"
#include "ColumnsCell.h"
#include "DVBarChartView.h"
#include "DianLiangCell.h"
#include "DianLiangVM.h"
#include "Font.h"
#include "Label.h"
#include "QXSegmentView.h"
#include "QXTool.h"
#include "QXUserDefault.h"
#include "Screen.h"
#include "ScrollView.h"
#include "SegmentPager.h"
#include "TableView.h"
#include "ViewFrame.h"

namespace {
constexpr double kTop = 64;
// The selector's height, used both to size it and to slide it up by exactly that much from just
// below the screen.
constexpr double kSelectorHeight = 240;
constexpr double kChartHeight = 165;
const QStringList kColumnTitles{"时间", "类型", "最大", "平均", "最小"};

// A 22-point-high heading, inset 15 from each side of the parent's width.
pf::Label* heading(QWidget* parent, const QString& text, double y) {
    auto* label = new pf::Label(QRectF(15, y, pf::width(parent) - 30, 22), parent);
    label->setText(text);
    label->setFont(pf::systemFont(14));
    label->setTextColor(pf::Color::colorWithHexString("333333"));
    return label;
}
} // namespace

DianLiangVC::DianLiangVC(QObject* parent) : BaseViewController(parent) { setTitle(QString::fromUtf8(kTitle)); }

// QPointer turns null if the selector was already destroyed elsewhere, and deleting null does
// nothing.
DianLiangVC::~DianLiangVC() { delete selectView_.data(); }

// The interface must exist before initData runs, because the replies redraw the charts and tables
// it builds.
void DianLiangVC::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initUserInterface();
    initData();
}

void DianLiangVC::initUserInterface() {
    pager_ = SegmentPager::install(view(), kTop, "scrollView", {"chartsPage", "tablesPage"},
                                   {"总用电量", "峰平谷用电量"}, this);
    segment_ = pager_->segment();
    scrollView_ = pager_->pages();
    // Turning to the tables page asks again for both tables' details, for the bars chosen so far
    // on the charts.
    pager_->segmentChosen = [this](int index) {
        if (index == 1) getDefaultData();
    };
    buildChartsPage(pager_->page(0));
    buildTablesPage(pager_->page(1));

    selectView_ = BillSelectView::billSelectView(QStringLiteral("eleType"));
    selectView_->label()->setText(QStringLiteral("切换用电类型"));
    // Rests with its top at the screen's bottom edge, out of sight until typeBtnClicked slides it
    // up.
    selectView_->setRestFrame(QRectF(0, pf::Screen::height(), pf::Screen::width(), kSelectorHeight));
    // Fills the selector from the type names the session already holds; initData refreshes them
    // after the types request returns.
    setEleTypesData();
    selectView_->selectViewClickdAtIndex = [this](int row) { chooseType(row); };
}

void DianLiangVC::buildChartsPage(pf::ScrollView* page) {
    pf::setBackgroundColor(page, Qt::white);
    heading(page, QStringLiteral("近七日用电量(kWh)"), 8);
    sevenBar_ = new DVBarChartView(page);
    sevenBar_->setObjectName("sevenBar");
    pf::setFrame(sevenBar_, 0, 32, pf::width(page), kChartHeight);
    heading(page, QStringLiteral("近六个月用电量(kWh)"), 40 + kChartHeight);
    sixMonthBar_ = new DVBarChartView(page);
    sixMonthBar_->setObjectName("sixMonthBar");
    pf::setFrame(sixMonthBar_, 0, 64 + kChartHeight, pf::width(page), kChartHeight);
    // Headings sit at 8 and 205 and the 165-high charts at 32 and 229, so the page's content is 64
    // + 330 + 8 = 402 points tall.
    SegmentPager::fitPage(page, 64 + 2 * kChartHeight + 8);
}

void DianLiangVC::buildTablesPage(pf::ScrollView* page) {
    const double w = pf::width(page) - 30;
    // The tag is 0 for the days table and 1 for the months table; chooseType reads it to know
    // which table's type to change.
    auto makeButton = [this, page, w](const QString& name, int tag) {
        auto* button = new pf::Button(QRectF(15, 0, w, 30), page);
        button->setObjectName(name);
        pf::setTag(button, tag);
        button->setTitle(QStringLiteral("切换用电类型"));
        button->setTitleColor(pf::Color::colorWithHexString("4b9877"));
        button->setFont(pf::systemFont(14));
        button->onTouchUpInside(this, [this, button] { typeBtnClicked(button); });
        return button;
    };
    auto makeTable = [this, page, w](const QString& name) {
        // Starts only header-high; layoutTables stretches it to fit its rows, so scrolling is left
        // to the page rather than the table.
        auto* table = new pf::TableView(QRectF(15, 0, w, kHeaderHeight), pf::TableView::Style::Plain, page);
        table->setObjectName(name);
        table->setScrollEnabled(false);
        table->setAllowsSelection(false);
        setupTableView(table);
        table->setDataSource(this);
        table->setDelegate(this);
        return table;
    };
    sevenEleTypeBtn_ = makeButton("sevenEleTypeBtn", 0);
    sevenTable_ = makeTable("sevenTable");
    sixEleTypeBtn_ = makeButton("sixEleTypeBtn", 1);
    sixMonthTable_ = makeTable("sixMonthTable");
    // Lays out the empty blocks now: with no rows, each table is just its 35-point header.
    layoutTables();
}

// The tables are as tall as their rows; the month block follows the day block.
void DianLiangVC::layoutTables() {
    // Example: 3 day rows give a table 28 × 3 + 35 = 119 tall, so y moves to 8 + 34 + 119 + 16 =
    // 177, where the month button goes.
    double y = 8;
    for (auto [button, table, rows] : {std::tuple{sevenEleTypeBtn_, sevenTable_, sevenRows_.size()},
                                       std::tuple{sixEleTypeBtn_, sixMonthTable_, sixRows_.size()}}) {
        pf::setY(button, y);
        pf::setY(table, y + 34);
        pf::setHeight(table, kRowHeight * rows + kHeaderHeight);
        y += 34 + pf::height(table) + 16;
    }
    // The page's content height becomes the bottom of the last block plus its gap.
    if (auto* page = qobject_cast<pf::ScrollView*>(sevenTable_->parentWidget())) SegmentPager::fitPage(page, y);
}

namespace {
// Kinds handed to requests_.begin, so that "the latest request of its kind" tells these four
// requests apart.
enum Kind { Types, Totals, DayDetails, MonthDetails };
} // namespace

void DianLiangVC::initData() {
    // A fresh load starts both charts on their first bar.
    sevenBarSelectIndex_ = sixBarSelectIndex_ = 0;
    const PageRequests::Ticket types = requests_.begin(Types);
    DianLiangVM::getEletype(
        [this, types](const QJsonValue&) {
            // The reply itself is not used: getEletype has already stored the names in the
            // session, and setEleTypesData reads them from there.
            requests_.end(types);
            setEleTypesData(); // the same for every customer
        },
        requests_.failureToast(types), this);
    // Sent alongside the types request, not after it; the totals and details do not wait on the
    // type names.
    getTotals();
}

void DianLiangVC::getTotals() {
    const PageRequests::Ticket asked = requests_.begin(Totals);
    DianLiangVM::getTotalDianLiang(
        [this, asked](const DianLiangModel& model) {
            if (!requests_.end(asked)) return; // asked for a customer chosen before
            showTotals(model);
            // Details need totals_ to find the bar dates, so they are asked for only after the
            // totals are stored.
            getDefaultData();
        },
        requests_.failureToast(asked), this);
}

void DianLiangVC::showTotals(const DianLiangModel& model) {
    // Kept so getDetails can map a chosen bar index to that bar's date.
    totals_ = model;
    drawBar(sevenBar_, pf::Color::colorWithHexString("4b9877"), model.seven_day, false);
    drawBar(sixMonthBar_, pf::Color::colorWithHexString("ef7a6a"), model.six_month, true);
}

// Another customer: the bars and rows of the one before go at once, then its own are asked for.
void DianLiangVC::customerChanged() {
    // Makes every outstanding reply stale before the new customer's requests go out.
    requests_.supersedeAll();
    sevenBarSelectIndex_ = sixBarSelectIndex_ = 0;
    // Draws both charts empty; the reset that follows leaves no totals, so getDetails sends
    // nothing until the new totals arrive.
    showTotals(DianLiangModel());
    totals_.reset();
    sevenRows_.clear();
    sixRows_.clear();
    sevenTable_->reloadData();
    sixMonthTable_->reloadData();
    // Shrinks both tables back to their headers.
    layoutTables();
    getTotals();
}

void DianLiangVC::drawBar(DVBarChartView* chart, const QColor& color, const QList<DayModel>& days, bool months) {
    QStringList titles;
    QVariantList values;
    for (const DayModel& d : days) {
        // Bar titles come from each entry's p_date, formatted as a month for the six-month chart
        // and as a day otherwise.
        titles << (months ? QXTool::dateToMonthWithISODateString(d.p_date) : QXTool::dateToDayWithISODateString(d.p_date));
        values << d.power;
    }
    chart->yAxisViewWidth = 40;
    chart->yAxisMaxValue = QXTool::getMaxNumber(values);
    chart->numberOfYAxisElements = 4;
    chart->barGap = 23;
    chart->xAxisTitleArray = titles;
    chart->xValues = values;
    chart->barUserInteractionEnabled = true;
    chart->barColor = color;
    // Set on every draw so that a tap on this chart's bars reaches
    // barChartViewDidSelectedBarAtIndex.
    chart->setDelegate(this);
    chart->draw();
}

void DianLiangVC::getDefaultData() {
    // Asks for both tables, each with its own chosen bar and type.
    getDetails(false);
    getDetails(true);
}

void DianLiangVC::getDetails(bool month) {
    // Example: for the days table with bar 2 chosen and 7 days in the totals, the request carries
    // "D", the third day's p_date and sevenType_; a negative bar, a bar of 7 or more, or no totals
    // sends nothing.
    const qint64 bar = month ? sixBarSelectIndex_ : sevenBarSelectIndex_;
    const QList<DayModel>* days = totals_ ? (month ? &totals_->six_month : &totals_->seven_day) : nullptr;
    if (!days || bar < 0 || bar >= days->size()) return;
    const DianLiangVM::DetailParams params{month ? "M" : "D", days->at(int(bar)).p_date, month ? sixType_ : sevenType_};
    const PageRequests::Ticket asked = requests_.begin(month ? MonthDetails : DayDetails);
    DianLiangVM::getDianLiangDetails(
        params,
        [this, month, asked](const QList<DLTypeModel>& rows) {
            if (!requests_.end(asked)) return; // an older choice's, or another customer's
            (month ? sixRows_ : sevenRows_) = rows;
            (month ? sixMonthTable_ : sevenTable_)->reloadData();
            // Laid out again after each reply, because a table's height follows its row count.
            layoutTables();
        },
        requests_.failureToast(asked), this);
}

QString DianLiangVC::typeTitle(qint64 type) const {
    // A type is a 1-based position in the session's names: type 1 is titled with the first name,
    // and a position past the list gives an empty name.
    const QStringList names = QXUserDefault::sharedQXUserDefault().eleTypes().value_or(QStringList());
    return QStringLiteral("用电类型:%1").arg(names.value(int(type - 1)));
}

void DianLiangVC::setEleTypesData() {
    const QStringList names = QXUserDefault::sharedQXUserDefault().eleTypes().value_or(QStringList());
    // Only the button last used for a choice is retitled to type 1's name; sevenType_ and sixType_
    // are left as they are.
    if (selBtn_ && !names.isEmpty()) selBtn_->setTitle(typeTitle(1));
    selectView_->setDataSource(BillSelectModel::firstChosen(names));
}

void DianLiangVC::typeBtnClicked(pf::Button* button) {
    // Remembered so chooseType knows which table the choice is for.
    selBtn_ = button;
    selectView_->showCover();
    // Slides the selector up by its own height from its rest frame below the screen.
    selectView_->translate(QPointF(0, -kSelectorHeight));
}

void DianLiangVC::chooseType(int row) {
    // Nothing is applied when no button opened the selector or that button is gone.
    if (!selBtn_) return;
    const bool month = pf::tag(selBtn_) == 1;
    // The table keeps the type its button shows, for the second segment's requests too.
    (month ? sixType_ : sevenType_) = row + 1;
    // Example: row 0 stores type 1 and titles the button with row 0's title from the selector.
    selBtn_->setTitle(QStringLiteral("用电类型:%1").arg(selectView_->dataSource().value(row).title));
    // Only the table whose button was used is asked again.
    getDetails(month);
}

void DianLiangVC::barChartViewDidSelectedBarAtIndex(DVBarChartView* chart, qint64 index) {
    // Only the index is kept; the details follow on the second segment or on a type choice.
    if (chart == sevenBar_) sevenBarSelectIndex_ = index;
    if (chart == sixMonthBar_) sixBarSelectIndex_ = index;
}

int DianLiangVC::numberOfRowsInSection(pf::TableView* table, int) {
    // Any table other than the months table counts the day rows.
    return int(table == sixMonthTable_ ? sixRows_.size() : sevenRows_.size());
}

pf::TableViewCell* DianLiangVC::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    auto* cell = static_cast<DianLiangCell*>(table->dequeueReusableCellWithIdentifier(DianLiangCell::kReuseIdentifier));
    if (!cell) cell = new DianLiangCell;
    const bool month = table == sixMonthTable_;
    // Names such as "sevenRow0" or "sixMonthRow3" identify each row's cell.
    cell->setObjectName(QStringLiteral("%1Row%2").arg(month ? "sixMonth" : "seven").arg(indexPath.row));
    cell->isMonth = month;
    // value() gives a default-built row for an index past the list.
    cell->setModel((month ? sixRows_ : sevenRows_).value(indexPath.row));
    return cell;
}

QWidget* DianLiangVC::viewForHeaderInSection(pf::TableView*, int) {
    // A new header cell is made on each call, showing the five column titles on a light grey
    // background.
    auto* header = new DianLiangCell;
    header->showHeader(kColumnTitles);
    pf::setBackgroundColor(header, pf::Color::colorWithHexString("f5f5f5"));
    return header;
}
