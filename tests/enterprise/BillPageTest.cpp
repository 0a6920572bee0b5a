/*
 * Tests the electricity bill page, its month rules and its two-place amount rounding. The month
 * list and month selection are checked against a separate Python reference that runs through
 * QProcess. Page tests go through a fixture that presents the page, scripts service replies
 * (answer, refuse, hold and release) and keeps the request bodies that were sent. Each page test
 * drives the year and month selectors, waits for the view model's requests, and then checks the
 * tables, labels, toasts and progress overlay. Request bodies carry a "data" array of "ym"
 * entries, each made of the year followed by the month without a leading zero.
 */
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include "BillMonths.h"
#include "Button.h"
#include "BillSelectView.h"
#include "BillTableCell.h"
#include "BillVC.h"
#include "BillVM.h"
#include "Clock.h"
#include "Color.h"
#include "DecimalText.h"
#include "EnterprisePageFixture.h"
#include "Label.h"
#include "ProgressHUD.h"
#include "QXSegmentView.h"
#include "RecordTableCell.h"
#include "ScrollView.h"
#include "TableView.h"
#include "Toast.h"
#include "ViewFrame.h"

namespace {

// The month rules written down once more, apart from the application, in Python.
const char* const kReference = R"(
import json, sys
out = []
for year, cy, cm, idx in json.loads(sys.stdin.read()):
    months = ["全部"] + [str(m) for m in range(cm if year == cy else 12, 0, -1)]
    label, yms = [], []
    for i in idx:
        if i == 0:
            label.append("全部"); yms += [str(year) + m for m in months[1:]]
        else:
            label.append(months[i] + "月"); yms.append(str(year) + months[i])
    out.append([months, "/".join(label), yms])
print(json.dumps(out, ensure_ascii=False))
)";

// Each case is written as a JSON array, fed to python3 on stdin, and compared entry by entry with
// what BillMonths returns. In the reference, the current year lists "全部" and then the current
// month down to 1; any other year lists 12 down to 1. Index 0 stands for every listed month, and
// any other index picks a single month.
TEST(BillMonthsTest, MonthItemsAgreeWithAnIndependentReference) {
    // Each case is [year, current year, current month, chosen indexes]. The cases cover January of
    // the current year, a whole past year, two picks out of order, and the last entry of a list.
    const QJsonArray cases{QJsonArray{2026, 2026, 1, QJsonArray{0}},     QJsonArray{2026, 2026, 1, QJsonArray{1}},
                           QJsonArray{2025, 2026, 12, QJsonArray{0}},    QJsonArray{2024, 2026, 5, QJsonArray{2, 10}},
                           QJsonArray{2026, 2026, 12, QJsonArray{3, 1}}, QJsonArray{2026, 2026, 9, QJsonArray{9}}};
    QProcess python;
    python.start("python3", {"-c", kReference});
    python.write(QJsonDocument(cases).toJson());
    python.closeWriteChannel();
    // The wait is bounded, so a reference that stalls fails the test instead of hanging it.
    ASSERT_TRUE(python.waitForFinished(QxTest::kHangLimitMs));
    const QJsonArray expected = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // If the reference fails or prints something that is not JSON, the parsed array is empty and
    // this check stops the test.
    ASSERT_EQ(expected.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const QJsonArray c = cases.at(i).toArray();
        // A failure message names the compact JSON of the case that failed.
        SCOPED_TRACE(QJsonDocument(c).toJson(QJsonDocument::Compact).toStdString());
        const QStringList months = BillMonths::monthData(c.at(0).toInt(), c.at(1).toInt(), c.at(2).toInt());
        QList<int> indexes;
        for (const QJsonValue& v : c.at(3).toArray()) indexes << v.toInt();
        // The year goes in as text because it becomes the prefix of each ym string.
        const auto selection = BillMonths::select(QString::number(c.at(0).toInt()), months, indexes);
        const QJsonArray want = expected.at(i).toArray();
        EXPECT_EQ(QJsonArray::fromStringList(months), want.at(0).toArray());
        EXPECT_EQ(selection.label, want.at(1).toString());
        EXPECT_EQ(QJsonArray::fromStringList(selection.yms), want.at(2).toArray());
    }
    // The cases the page relies on, spelled out.
    EXPECT_EQ(BillMonths::monthData(2026, 2026, 1), QStringList({"全部", "1"}));
    // With the current date at 2026/5, 2024 lists "全部" then 12 down to 1. Entry 2 is "11" and
    // entry 10 is "3", so the ym strings are "202411" and "20243", kept in the order they were
    // picked.
    EXPECT_EQ(BillMonths::select("2024", BillMonths::monthData(2024, 2026, 5), {2, 10}).yms,
              QStringList({"202411", "20243"}));
    EXPECT_EQ(BillMonths::select("2024", BillMonths::monthData(2024, 2026, 5), {2, 10}).label, "11月/3月");
}

// Amounts keep their decimal digits: rounding to two places looks at the third digit of the
// text, never at a binary approximation of it.
TEST(DecimalTextTest, TwoPlacesRoundHalfUpOnTheDecimalDigits) {
    // As a binary double, 2.675 would round to 2.67, and the case expects 2.68. The cases also
    // cover exponents, signs, surrounding spaces, leading zeros and an 18-digit integer part that
    // a double cannot hold exactly. A negative value that rounds to zero is shown as "0.00" with
    // no sign, and text that does not parse is shown as "0.00".
    const struct { const char* text; const char* shown; } cases[] = {
        {"2.675", "2.68"},   {"0.125", "0.13"},   {"999.125", "999.13"}, {"1.005", "1.01"},  {"2.665", "2.67"},
        {"1234.5", "1234.50"}, {"7", "7.00"},     {"0.994", "0.99"},     {"0.995", "1.00"},  {"9.999", "10.00"},
        {"-1.005", "-1.01"}, {"-0.004", "0.00"},  {".5", "0.50"},        {"+3.1", "3.10"},   {" 12.345 ", "12.35"},
        {"1e3", "1000.00"},  {"1.5e-1", "0.15"},  {"2.675E0", "2.68"},   {"00012.10", "12.10"},
        {"123456789012345678.125", "123456789012345678.13"},
        {"", "0.00"},        {"abc", "0.00"},     {"1.2.3", "0.00"},     {"-", "0.00"},
    };
    // The input text is added to the message so a failing row can be found.
    for (const auto& c : cases) EXPECT_EQ(DecimalText::twoPlaces(c.text), QString::fromUtf8(c.shown)) << c.text;
}

// Gives the page tests a page that has finished loading, plus the ym lists of the bill requests
// that were sent.
class BillPageTest : public EnterprisePageFixture {
protected:
    // A gtest ASSERT cannot be used in a function that returns a value, so EXPECT is used here. On
    // a timeout the page is still returned.
    BillVC* load() {
        auto* page = present(new BillVC);
        EXPECT_TRUE(waitUntil([page] { return !page->billDataSource().isEmpty() && !page->recordDataSource().isEmpty(); }));
        return page;
    }
    QStringList ymsOf(const QJsonObject& data) const {
        QStringList yms;
        // Reads "ym" from each element of the body's "data" array, in order.
        for (const QJsonValue& v : data.value("data").toArray()) yms << v.toObject().value("ym").toString();
        return yms;
    }
    QStringList lastBillYms() const { return ymsOf(sent(BillVM::kBillPath).last()); }
};

// The first bill reply is scripted with two bills: June is unpaid ("否") with fee "999.125", and
// May is paid.
TEST_F(BillPageTest, LoadsTheWholeCurrentYearIntoBothTables) {
    answerOnce(BillVM::kBillPath,
               QJsonArray{QJsonObject{{"p_date", "2026-06-01 00:00:00"}, {"power", "1234.5"}, {"fee", "999.125"},
                                      {"status", "否"}, {"detail", ""}},
                          QJsonObject{{"p_date", "2026-05-01 00:00:00"}, {"power", "7"}, {"fee", "6"}, {"status", "是"}}});
    BillVC* page = load();
    const QDate today = pf::Clock::current().now().date();
    // Five years are offered, from the current year back four years.
    ASSERT_EQ(page->yearData().size(), 5);
    EXPECT_EQ(page->yearData().first(), QString::number(today.year()));
    EXPECT_EQ(page->yearData().last(), QString::number(today.year() - 4));
    EXPECT_EQ(page->yearLabel()->text(), QString("%1年").arg(today.year()));
    EXPECT_EQ(page->monthLabel()->text(), "全部");
    // The month list is "全部" followed by the current month down to 1, so it has month + 1 entries.
    EXPECT_EQ(page->monthData().size(), today.month() + 1);
    EXPECT_EQ(sent(BillVM::kBillPath).last().value("cons_no"), "3300100001");
    // The first ym joins the current year and month with no padding, so June 2026 gives "20266".
    EXPECT_EQ(lastBillYms().first(), QString::number(today.year()) + QString::number(today.month()));
    // The payment request asks for the same months as the bill request.
    EXPECT_EQ(ymsOf(sent(BillVM::kPayPath).last()), lastBillYms());

    // Rows: a header, then one per bill; heights fit all of them.
    const qsizetype bills = page->billDataSource().size();
    // Every row, the header included, is 35 high, so two bills give 3 × 35 = 105.
    EXPECT_DOUBLE_EQ(pf::height(page->billTableView()), (bills + 1) * 35.0);
    auto* header = qobject_cast<BillTableCell*>(page->billTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->column(1)->text(), "总电量(kwh)");
    EXPECT_EQ(header->column(0)->textColor(), pf::Color::colorWithHexString("4b9877"));
    auto* first = qobject_cast<BillTableCell*>(page->billTableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(first, nullptr);
    // The month column is padded to two digits, unlike the ym values sent to the service.
    EXPECT_EQ(first->column(0)->text(), "06月");
    EXPECT_EQ(first->column(1)->text(), "1234.50");
    EXPECT_EQ(first->column(2)->text(), "999.13") << "rounded on the decimal digits, half up";
    EXPECT_EQ(first->column(3)->text(), "否");
    // The unpaid status is coloured ef7a6a, and the paid row below uses another colour.
    EXPECT_EQ(first->column(3)->textColor(), pf::Color::colorWithHexString("ef7a6a"));
    auto* paid = qobject_cast<BillTableCell*>(page->billTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_NE(paid, nullptr);
    EXPECT_NE(paid->column(3)->textColor(), pf::Color::colorWithHexString("ef7a6a"));
    auto* record = qobject_cast<RecordTableCell*>(page->recordTableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(record, nullptr);
    // Record dates are shown as yyyy.MM.dd, which is ten characters.
    EXPECT_EQ(record->column(0)->text().size(), 10); // yyyy.MM.dd

    // Picking the second segment scrolls the horizontal view one width of 320 over to the record
    // table.
    page->segment()->segment1()->click();
    EXPECT_EQ(page->hScrollView()->contentOffset(), QPointF(320, 0));
}

TEST_F(BillPageTest, APastYearAndChosenMonths) {
    BillVC* page = load();
    // Entry 2 of the year list is two years before the current year, so all twelve months are
    // listed.
    const QString past = page->yearData().at(2);
    page->yearSelectView()->setSelectIndexPath(2);
    // A past year is requested from December down to January.
    ASSERT_TRUE(waitUntil([this, past] { return lastBillYms().size() == 12 && lastBillYms().first() == past + "12"; }));
    EXPECT_EQ(lastBillYms().last(), past + "1");
    EXPECT_EQ(page->monthData().size(), 13);

    // Months 11 and 3 (entries 2 and 10), in list order; month 3 without a leading zero.
    page->monthSelectView()->setSelectIndexPath(2);
    page->monthSelectView()->setSelectIndexPath(10);
    // Months are only sent once the month list is hidden; picking a month alone sends nothing.
    page->monthSelectView()->hide();
    ASSERT_TRUE(waitUntil([this] { return lastBillYms().size() == 2; }));
    EXPECT_EQ(lastBillYms(), QStringList({past + "11", past + "3"}));
    EXPECT_EQ(page->monthLabel()->text(), "11月/3月");
    ASSERT_TRUE(waitUntil([page] { return page->billDataSource().size() == 2; }));

    // Choosing a year again starts from "全部".
    page->yearSelectView()->setSelectIndexPath(1);
    // A new year resets the month choice and asks for the whole year again.
    ASSERT_TRUE(waitUntil([this] { return lastBillYms().size() == 12; }));
    EXPECT_EQ(page->monthLabel()->text(), "全部");
}

TEST_F(BillPageTest, ClosingTheMonthListWithNothingChosenIsTheWholeYear) {
    BillVC* page = load();
    page->yearSelectView()->setSelectIndexPath(1);
    ASSERT_TRUE(waitUntil([this] { return lastBillYms().size() == 12; }));
    const qsizetype before = sent(BillVM::kBillPath).size();
    // Entry 3 of the current year's list is month 10 only if the current month is at least 10; in
    // either case the entry is toggled on and then off again.
    page->monthSelectView()->setSelectIndexPath(3); // month 10: clears "全部"
    page->monthSelectView()->setSelectIndexPath(3); // and off again: nothing chosen
    page->monthSelectView()->hide();
    // Hiding the list sends exactly one new bill request.
    ASSERT_TRUE(waitUntil([this, before] { return sent(BillVM::kBillPath).size() == before + 1; }));
    EXPECT_EQ(lastBillYms().size(), 12);
    EXPECT_EQ(page->monthLabel()->text(), "全部");
    // With nothing chosen, the selection falls back to index 0, and the "全部" row is marked
    // selected again.
    EXPECT_EQ(page->selMonIndexs(), QList<int>{0});
    EXPECT_TRUE(page->monthSelectView()->dataSource().first().isSelected);
}

// The answers to the first of two quick choices arrive last: they are not shown over the
// second choice's rows, and the overlay stays until they have come.
TEST_F(BillPageTest, RepliesOfAnEarlierChoiceAreNeverShown) {
    BillVC* page = load();
    // One reply on each of the bill and payment paths is held back, so the first choice's answers
    // stay out.
    service.hold("POST", QString(sd::kEnterprisePath) + BillVM::kBillPath, 1);
    service.hold("POST", QString(sd::kEnterprisePath) + BillVM::kPayPath, 1);
    // This first choice's two requests are held, which the wait below confirms before the second
    // choice is made.
    page->yearSelectView()->setSelectIndexPath(4);
    ASSERT_TRUE(waitUntil([this] { return service.held() == 2; }));
    page->yearSelectView()->setSelectIndexPath(3);
    const QString chosen = page->yearData().at(3);
    ASSERT_TRUE(awaitApplication()); // the second choice's answers came
    ASSERT_FALSE(page->billDataSource().isEmpty());
    ASSERT_TRUE(page->billDataSource().first().p_date.startsWith(chosen));
    QStringList records;
    for (const PayRecordModel& r : page->recordDataSource()) records << r.p_date;
    ASSERT_FALSE(records.isEmpty());
    EXPECT_TRUE(pf::ProgressHUD::isVisible()) << "the first choice's answers are still out";

    // Releasing the held replies lets the first choice's stale answers arrive after the second
    // choice's answers.
    service.releaseAll();
    ASSERT_TRUE(awaitApplication());
    EXPECT_EQ(service.held(), 0);
    QStringList otherYears;
    for (const BillModel& b : page->billDataSource())
        if (!b.p_date.startsWith(chosen)) otherYears << b.p_date;
    EXPECT_EQ(otherYears, QStringList()) << "the first choice's bills never show under the second";
    QStringList shown;
    for (const PayRecordModel& r : page->recordDataSource()) shown << r.p_date;
    EXPECT_EQ(shown, records);
    EXPECT_FALSE(pf::ProgressHUD::isVisible());
    // Three bill requests were sent: one at load and one for each of the two choices.
    EXPECT_EQ(sent(BillVM::kBillPath).size(), 3);
}

TEST_F(BillPageTest, AFailureKeepsTheRowsAndAnEmptyReplyLeavesTheHeader) {
    BillVC* page = load();
    const qsizetype rows = page->billDataSource().size();
    pf::Toast::reset();
    // The refused reply's message is shown as a toast, and the rows that were already shown stay.
    refuseOnce(BillVM::kBillPath, "参数错误");
    page->yearSelectView()->setSelectIndexPath(1);
    ASSERT_TRUE(waitUntil([] { return !pf::Toast::shown().isEmpty(); }));
    EXPECT_EQ(pf::Toast::shown().last(), "参数错误");
    EXPECT_EQ(page->billDataSource().size(), rows);
    // The first choice's payment records are answered before the next answer is scripted,
    // or on a slow machine they would take it.
    ASSERT_TRUE(awaitApplication());

    // An empty payment reply leaves only the header row, so the table is 35 high.
    answerOnce(BillVM::kPayPath, QJsonArray{});
    page->yearSelectView()->setSelectIndexPath(2);
    ASSERT_TRUE(waitUntil([page] { return page->recordDataSource().isEmpty(); }));
    EXPECT_DOUBLE_EQ(pf::height(page->recordTableView()), 35);
    EXPECT_EQ(page->recordTableView()->numberOfRowsInSection(0), 1);
}

// Each case calls the view model directly against the service. A month with a leading zero, month
// 13 and a bare year are expected to be refused.
TEST_F(BillPageTest, TheServiceTakesMonthsWithoutLeadingZeros) {
    const struct { QStringList yms; bool accepted; } cases[] = {
        {{"20263"}, true}, {{"202611", "20251"}, true}, {{"202603"}, false}, {{"202613"}, false}, {{"2026"}, false}};
    QObject owner; // every request has one
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yms.join(',').toStdString());
        // Stays unset until a callback runs: it becomes true on success and false on failure.
        std::optional<bool> ok;
        BillVM::getElecBill(c.yms, [&ok](const QList<BillModel>&) { ok = true; }, [&ok](const QString&) { ok = false; },
                            &owner);
        // Waits for either callback before checking the result of the case.
        ASSERT_TRUE(waitUntil([&ok] { return ok.has_value(); }));
        EXPECT_EQ(*ok, c.accepted);
    }
}

} // namespace

// Each selector of the page names its rows after itself, so that a script picks a row in
// the right one.
TEST_F(BillPageTest, EachSelectorNamesItsOwnRows) {
    BillVC* page = load();
    // The top button is clicked before the rows are looked up.
    page->topView()->topBtnClicked();
    const struct { BillSelectView* selector; const char* name; const char* row; } selectors[] = {
        {page->yearSelectView(), "yearSelectView", "yearSelectRow1"},
        {page->monthSelectView(), "monthSelectView", "monthSelectRow1"},
        {page->topView()->selectView(), "consSelectView", "consSelectRow1"},
    };
    for (const auto& s : selectors) {
        EXPECT_EQ(s.selector->objectName(), s.name);
        // The row is looked up by its name, and it must lie inside its own selector and not inside
        // another one.
        QWidget* row = ui::find(QString::fromLatin1(s.row));
        ASSERT_NE(row, nullptr) << s.row;
        EXPECT_TRUE(s.selector->isAncestorOf(row)) << s.row;
    }
}
