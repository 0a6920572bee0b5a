/*
 * Checks the consumption page against the service double's demo data: the totals request, the two
 * bar charts, the electricity-type selector, the detail tables, a refused request and a reply that
 * arrives late. `load()` presents a fresh page and blocks until both detail requests have gone out
 * and both row lists are filled, so each test starts from a loaded page. Tests drive the page
 * through its bar buttons, type buttons, segment and top bar. They then read back what was sent
 * with `sent()`, which lists request payloads oldest first.
 */
#include <QDate>
#include <QJsonArray>
#include <QNetworkReply>
#include "BaseTopView.h"
#include "ProgressHUD.h"
#include "BillSelectView.h"
#include "Button.h"
#include "DVBarChartView.h"
#include "DVXBarView.h"
#include "DianLiangCell.h"
#include "DianLiangVC.h"
#include "DianLiangVM.h"
#include "EnterprisePageFixture.h"
#include "Label.h"
#include "QXSegmentView.h"
#include "ScrollView.h"
#include "TableView.h"
#include "Toast.h"
#include "ViewFrame.h"

namespace {

class ConsumptionPageTest : public EnterprisePageFixture {
protected:
    // At least two detail requests are expected because a load asks once for the day table and
    // once for the month table. Waiting for both row lists as well means the replies have been
    // applied, not just sent.
    DianLiangVC* load() {
        auto* page = present(new DianLiangVC);
        EXPECT_TRUE(waitUntil([this] { return sent(DianLiangVM::kDetailsPath).size() >= 2; }));
        EXPECT_TRUE(waitUntil([page] { return !page->sixRows().isEmpty() && !page->sevenRows().isEmpty(); }));
        return page;
    }
    // `QList::last` needs a non-empty list, so call this only after at least one details request
    // has been recorded.
    QJsonObject lastDetails() const { return sent(DianLiangVM::kDetailsPath).last(); }
};

// Titles come back in the order of the chart's title buttons, which is the order of the bars.
QStringList barTitles(DVBarChartView* chart) {
    QStringList titles;
    for (pf::Button* b : chart->xBarView()->titleButtons()) titles << b->title();
    return titles;
}

TEST_F(ConsumptionPageTest, LoadsTypesChartsAndTheFirstBarsDetailsOfTypeOne) {
    DianLiangVC* page = load();
    // The demo session is expected to hold exactly these four type names, in this order.
    EXPECT_EQ(session().eleTypes().value_or(QStringList()), QStringList({"尖峰", "高峰", "平段", "低谷"}));
    ASSERT_EQ(page->selectView()->dataSource().size(), 4);
    EXPECT_TRUE(page->selectView()->dataSource().first().isSelected);
    // The totals request carries only `cons_no`, taken from customer index 0, which the fixture
    // selects.
    EXPECT_EQ(sent(DianLiangVM::kTotalPath).last(), QJsonObject({{"cons_no", "3300100001"}}));

    EXPECT_EQ(page->sevenBar()->xValues.size(), 7);
    EXPECT_EQ(page->sixMonthBar()->xValues.size(), 6);
    const QStringList days = barTitles(page->sevenBar());
    // A title must have exactly three characters ending in 日, so a one-digit day has to be padded,
    // for example "05日".
    for (const QString& t : days) EXPECT_TRUE(t.endsWith("日") && t.size() == 3) << t.toStdString();
    for (const QString& t : barTitles(page->sixMonthBar())) EXPECT_TRUE(t.endsWith("月") && t.size() == 3);
    double largest = 0;
    // Bar values are held as strings inside `QVariant`, so they pass through `toFloat` before they
    // are compared with the axis maximum.
    for (const QVariant& v : page->sevenBar()->xValues) largest = std::max(largest, double(v.toString().toFloat()));
    EXPECT_DOUBLE_EQ(page->sevenBar()->yAxisMaxValue, largest);
    EXPECT_EQ(page->sevenBar()->barGap, 23);

    const QList<QJsonObject> details = sent(DianLiangVM::kDetailsPath);
    ASSERT_EQ(details.size(), 2);
    // The day request goes first with type "1", the first of the four types; the month request
    // follows.
    EXPECT_EQ(details.at(0).value("date_type"), "D");
    EXPECT_EQ(details.at(0).value("elec_type"), "1");
    EXPECT_EQ(details.at(1).value("date_type"), "M");
    EXPECT_EQ(details.at(0).value("cons_no"), "3300100001");
    ASSERT_EQ(page->sevenRows().size(), 3);
    // Table height is 28 per row plus 35, so three rows give 3*28+35 = 119; an empty table is
    // exactly 35.
    EXPECT_DOUBLE_EQ(pf::height(page->sevenTable()), 3 * 28 + 35);
    auto* row = qobject_cast<DianLiangCell*>(page->sixMonthTable()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->column(0)->text().endsWith("月"));
    // Column 1 shows the type name rather than its code, here the first type, 尖峰.
    EXPECT_EQ(row->column(1)->text(), "尖峰");
    EXPECT_EQ(row->column(3)->text(), page->sixRows().first().power_avg);
}

TEST_F(ConsumptionPageTest, TheChosenBarAndTypeStayWithTheirTable) {
    DianLiangVC* page = load();
    // Clicking a bar only records its index; nothing is re-requested until a type is chosen.
    page->sevenBar()->xBarView()->barButtons().at(2)->click();
    EXPECT_EQ(page->sevenBarSelectIndex(), 2);
    EXPECT_EQ(sent(DianLiangVM::kDetailsPath).size(), 2) << "a bar alone sends nothing";

    page->typeBtnClicked(page->sevenEleTypeBtn());
    // Choosing type index 1 sends `elec_type` "2", which is the index plus one, as index 0 sent
    // "1" on load.
    page->selectView()->setSelectIndexPath(1);
    ASSERT_TRUE(waitUntil([this] { return sent(DianLiangVM::kDetailsPath).size() == 3; }));
    const QJsonObject chosen = lastDetails();
    EXPECT_EQ(chosen.value("date_type"), "D");
    EXPECT_EQ(chosen.value("elec_type"), "2");
    // The demo week ends yesterday by the test's clock, so its third day lies five days back.
    EXPECT_EQ(chosen.value("p_date"), clock().now().date().addDays(-5).toString("yyyy-MM-dd") + " 00:00:00");
    // The type button of the seven-day table now shows the chosen type.
    EXPECT_EQ(page->sevenEleTypeBtn()->title(), "用电类型:高峰");

    // The second segment asks both tables again: each with the type its button shows.
    page->segment()->segment1()->click();
    // Two more requests are expected, one for each table, bringing the total from 3 to 5.
    ASSERT_TRUE(waitUntil([this] { return sent(DianLiangVM::kDetailsPath).size() == 5; }));
    const QList<QJsonObject> details = sent(DianLiangVM::kDetailsPath);
    EXPECT_EQ(details.at(3).value("elec_type"), "2");
    // The day request keeps the date of the bar chosen earlier, so switching segments does not
    // lose the selection.
    EXPECT_EQ(details.at(3).value("p_date"), chosen.value("p_date"));
    EXPECT_EQ(details.at(4).value("elec_type"), "1");
    // The second segment scrolls the content one page width, 320, to the side.
    EXPECT_EQ(page->scrollView()->contentOffset(), QPointF(320, 0));
    // No type was chosen for the month table, so its button keeps its default title.
    EXPECT_EQ(page->sixEleTypeBtn()->title(), "切换用电类型");
}

TEST_F(ConsumptionPageTest, DetailsReadFromDAndAnEmptyWeekAsksNothing) {
    const QJsonObject row{{"elec_type", "尖峰"}, {"p_date", "2026-06-01 00:00:00"}, {"power_max", "9"},
                          {"power_avg", "5"}, {"power_min", "1"}};
    // An empty `seven_day` list leaves the week with no bars, which means no day details request
    // is made.
    answerOnce(DianLiangVM::kTotalPath,
               QJsonObject{{"seven_day", QJsonArray{}},
                           {"six_month", QJsonArray{QJsonObject{{"p_date", "2026-06-01 00:00:00"}, {"power", "12"}}}}});
    // Two rows are under "d" and one under "m"; the page's month rows end up with two, so they are
    // read from "d".
    answerOnce(DianLiangVM::kDetailsPath, QJsonObject{{"d", QJsonArray{row, row}}, {"m", QJsonArray{row}}});
    auto* page = present(new DianLiangVC);
    ASSERT_TRUE(waitUntil([page] { return page->sixRows().size() == 2; }));
    EXPECT_EQ(sent(DianLiangVM::kDetailsPath).size(), 1);
    EXPECT_EQ(sent(DianLiangVM::kDetailsPath).last().value("date_type"), "M");
    EXPECT_TRUE(page->sevenBar()->xBarView()->barButtons().isEmpty());
    EXPECT_DOUBLE_EQ(pf::height(page->sixMonthTable()), 2 * 28 + 35);
    // With no rows, only the fixed 35 remains.
    EXPECT_DOUBLE_EQ(pf::height(page->sevenTable()), 35);
}

TEST_F(ConsumptionPageTest, AFailureIsShownAndTheTablesStay) {
    DianLiangVC* page = load();
    const auto rows = page->sevenRows();
    pf::Toast::reset();
    // The next details request gets code 1 with this message, once.
    refuseOnce(DianLiangVM::kDetailsPath, "参数错误");
    page->typeBtnClicked(page->sevenEleTypeBtn());
    page->selectView()->setSelectIndexPath(2);
    ASSERT_TRUE(waitUntil([] { return !pf::Toast::shown().isEmpty(); }));
    EXPECT_EQ(pf::Toast::shown().last(), "参数错误");
    // The refused request must leave the rows already shown in place.
    EXPECT_EQ(page->sevenRows().size(), rows.size());
}

} // namespace

// A details reply asked for the customer chosen before arrives after another was chosen (in
// another page's bar): it is not shown, and the overlay stays until the page's own requests
// for the new customer have ended.
TEST_F(ConsumptionPageTest, ALateReplyForTheCustomerBeforeIsNotShown) {
    DianLiangVC* page = load();
    // Waiting for every transfer to end, then idling, ensures nothing is in flight before requests
    // start being held.
    ASSERT_TRUE(waitUntil([page] { return transfersEnded(page); }));
    runUntilIdle();
    const QString details = QString(sd::kEnterprisePath) + DianLiangVM::kDetailsPath;
    // The full path is needed because `hold` matches the URL path and not the short name that
    // `sent()` takes.
    service.hold("POST", details);
    page->typeBtnClicked(page->sixEleTypeBtn());
    page->selectView()->setSelectIndexPath(1);
    ASSERT_TRUE(waitUntil([this] { return service.held() == 1; }));
    EXPECT_TRUE(pf::ProgressHUD::isVisible());

    page->topView()->selectView()->setSelectIndexPath(1); // the second customer
    EXPECT_TRUE(page->sixRows().isEmpty());
    // Three held requests means the earlier month request plus the two detail requests for the
    // second customer, whose totals were answered.
    ASSERT_TRUE(waitUntil([this] { return service.held() == 3; })); // its totals came, its details wait
    // Index 0 is the oldest held request, the first customer's month details.
    service.release(0);                                              // the first customer's month rows
    // This counts only the page's own replies that are still running.
    auto running = [page] {
        int n = 0;
        for (const QNetworkReply* r : page->findChildren<QNetworkReply*>()) n += r->isRunning() ? 1 : 0;
        return n;
    };
    // Two still running means the released reply has been read and only the new customer's detail
    // requests remain.
    ASSERT_TRUE(waitUntil([&] { return running() == 2; })); // its reply was read
    runUntilIdle();
    EXPECT_TRUE(page->sixRows().isEmpty()) << "the first customer's rows never show under the second";
    EXPECT_TRUE(pf::ProgressHUD::isVisible()) << "the second customer's details are still out";
    service.releaseAll();
    ASSERT_TRUE(waitUntil([page] { return transfersEnded(page) && !page->sixRows().isEmpty(); }));
    runUntilIdle();
    EXPECT_FALSE(pf::ProgressHUD::isVisible());
    // The last details request was for customer index 1.
    EXPECT_EQ(lastDetails().value("cons_no"), "3300100002");
}
