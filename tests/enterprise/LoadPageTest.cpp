/*
 * Checks the load page's day and month line charts and how both the load page and the consumption
 * page handle a change of customer. The day chart has 96 quarter-hour titles and three series; the
 * month chart has twelve months and two series. Each chart's y scale is taken from the largest
 * value across all of its series. Scripted replies cover a single-point answer, an empty day, a
 * refusal and a late reply.
 */
#include <QJsonArray>
#include <functional>
#include "Color.h"
#include "DVLineChartView.h"
#include "DVXAxisView.h"
#include "DVBarChartView.h"
#include "DianLiangVC.h"
#include "DianLiangVM.h"
#include "Label.h"
#include "ProgressHUD.h"
#include "BillSelectView.h"
#include "EnterprisePageFixture.h"
#include "FuHeVC.h"
#include "FuHeVM.h"
#include "Toast.h"
#include "ViewFrame.h"

namespace {

using LoadPageTest = EnterprisePageFixture;

// This turns a hex string into a colour using the library's own parser, so the comparison matches
// how the page builds its colours.
QColor hex(const char* text) { return pf::Color::colorWithHexString(text); }

TEST_F(LoadPageTest, DrawsTheDayAndMonthCurvesOnTheScaleOfAllTheirSeries) {
    auto* page = present(new FuHeVC);
    ASSERT_TRUE(waitUntil([page] { return !page->monthChart()->plots.isEmpty(); }));
    EXPECT_EQ(sent(FuHeVM::kPath).last(), QJsonObject({{"cons_no", "3300100001"}}));
    DVLineChartView* day = page->minuteChart();
    ASSERT_EQ(day->plots.size(), 3);
    // 24 hours times 4 quarter-hours gives 96 titles, so index 1 is "00:15".
    EXPECT_EQ(day->xAxisTitleArray.size(), 96);
    EXPECT_EQ(day->xAxisTitleArray.at(1), "00:15");
    // Line colours follow series order.
    EXPECT_EQ(day->plots.at(0).lineColor, hex("ef7a6a"));
    EXPECT_EQ(day->plots.at(1).lineColor, hex("ffd102"));
    EXPECT_EQ(day->plots.at(2).lineColor, hex("65be87"));
    double largest = 0;
    for (const DVPlot& p : day->plots)
        for (const QVariant& v : p.pointArray) largest = std::max(largest, double(v.toString().toFloat()));
    // The maximum is taken over all three series, not only the last one.
    EXPECT_DOUBLE_EQ(day->yAxisMaxValue, largest);
    for (const DVPlot& p : day->plots) EXPECT_FALSE(p.withPoint || p.chartViewFill);
    EXPECT_FALSE(day->pointUserInteractionEnabled);
    EXPECT_EQ(day->numberOfYAxisElements, 4);
    // (320 - 100) / 5 = 44 per point.
    EXPECT_DOUBLE_EQ(day->pointGap, (320 - 100) / 5.0);

    DVLineChartView* month = page->monthChart();
    ASSERT_EQ(month->plots.size(), 2);
    EXPECT_EQ(month->xAxisTitleArray.size(), 12);
    EXPECT_EQ(month->xAxisTitleArray.first(), "01月");
    EXPECT_EQ(month->plots.at(1).lineColor, hex("ffd102"));
}

TEST_F(LoadPageTest, AMouseDoubleClickSwitchesTheChartSpacing) {
    auto* page = present(new FuHeVC);
    ASSERT_TRUE(waitUntil([page] { return !page->monthChart()->plots.isEmpty(); }));
    DVLineChartView* day = page->minuteChart();
    const double normal = day->pointGap;
    QWidget* plot = day->xAxisView();
    // The first double click narrows the spacing until the whole x-axis view fits its parent's
    // width.
    ASSERT_TRUE(ui::doubleClick(plot));
    EXPECT_LT(day->pointGap, normal);
    EXPECT_DOUBLE_EQ(pf::width(plot), pf::width(plot->parentWidget())); // every point in sight
    advance(1); // a while later, the next double click
    ASSERT_TRUE(ui::doubleClick(plot));
    EXPECT_DOUBLE_EQ(day->pointGap, normal);
}

TEST_F(LoadPageTest, AnEarlierSeriesAboveTheLastOneStaysOnTheChart) {
    // Today's 900 is far above the other series, and the month's current value of 7 is above its
    // last-year value of 3.
    answerOnce(FuHeVM::kPath,
               QJsonObject{{"fifteen", QJsonArray{QJsonObject{{"p_time", "00:00"}, {"today", "900"}, {"yesterday", "100"},
                                                              {"last", "50"}}}},
                           {"month", QJsonArray{QJsonObject{{"p_date", "2026-03-01 00:00:00"}, {"current_ele", "7"},
                                                            {"last", "3"}}}}});
    auto* page = present(new FuHeVC);
    ASSERT_TRUE(waitUntil([page] { return !page->monthChart()->plots.isEmpty(); }));
    EXPECT_DOUBLE_EQ(page->minuteChart()->yAxisMaxValue, 900);
    EXPECT_DOUBLE_EQ(page->monthChart()->yAxisMaxValue, 7);
    const QList<QPointF> today = page->minuteChart()->xAxisView()->seriesPoints(page->minuteChart()->plots.first(), false);
    EXPECT_DOUBLE_EQ(today.first().y(), 20); // at the top of the chart, not above it
    // The month title comes from the month of `p_date`, 2026-03, giving "03月".
    EXPECT_EQ(page->monthChart()->xAxisTitleArray, QStringList{"03月"});
}

TEST_F(LoadPageTest, AnEmptyDayLeavesTheMonthChartAndAFailureIsShown) {
    // An empty `fifteen` list leaves the day chart without plots while the month chart still gets
    // its two.
    answerOnce(FuHeVM::kPath,
               QJsonObject{{"fifteen", QJsonArray{}},
                           {"month", QJsonArray{QJsonObject{{"p_date", "2026-03-01 00:00:00"}, {"current_ele", "7"},
                                                            {"last", "3"}}}}});
    auto* page = present(new FuHeVC);
    ASSERT_TRUE(waitUntil([page] { return !page->monthChart()->plots.isEmpty(); }));
    EXPECT_TRUE(page->minuteChart()->plots.isEmpty());
    EXPECT_EQ(page->monthChart()->plots.size(), 2);

    pf::Toast::reset();
    refuseOnce(FuHeVM::kPath, "用户编号不存在");
    // A fresh page is needed so that its first request meets the refusal.
    auto* failed = present(new FuHeVC);
    ASSERT_TRUE(waitUntil([] { return !pf::Toast::shown().isEmpty(); }));
    EXPECT_EQ(pf::Toast::shown().last(), "用户编号不存在");
    EXPECT_TRUE(failed->minuteChart()->plots.isEmpty());
}

} // namespace

// Another customer chosen in the bar of the load or consumption page: the bar names it, the
// previous customer's curves or bars go at once, and the page asks again for the new one.
TEST_F(LoadPageTest, ACustomerChosenInTheBarIsAskedForAgain) {
    // The same customer-switch check runs for both pages; `path` is the request each page sends
    // when it loads.
    const struct { const char* what; std::function<BaseViewController*()> make; const char* path; } pages[] = {
        {"load", [] { return new FuHeVC; }, FuHeVM::kPath},
        {"consumption", [] { return new DianLiangVC; }, DianLiangVM::kTotalPath},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.what);
        // The previous pass chose the second customer, so each pass starts again from the first.
        session().setSelectedCons(0);
        BaseViewController* page = present(p.make());
        // Waiting until transfers end means the switch cannot overlap the first load.
        ASSERT_TRUE(waitUntil([this, &p] { return !sent(p.path).isEmpty() && transfersEnded(root->presentedViewController()); }));
        const qsizetype asked = sent(p.path).size();
        // The next ask never gets an answer, so the state right after the switch can be seen
        // before any reply arrives.
        service.script("POST", QString(sd::kEnterprisePath) + p.path, sd::Reply::noAnswer(), 1);
        page->topView()->topBtnClicked();
        // "consSelectRow1" is the bar's second row, the second customer.
        ASSERT_TRUE(ui::tap(ui::find("consSelectRow1", page->topView()->selectView())));
        // The bar title shows the name followed by the customer number in brackets.
        EXPECT_EQ(page->topView()->titleLabel()->text(), "明湖(3300100002)");
        ASSERT_TRUE(waitUntil([this, &p, asked] { return sent(p.path).size() == asked + 1; }));
        EXPECT_EQ(sent(p.path).last().value("cons_no"), "3300100002");
        if (auto* load = qobject_cast<FuHeVC*>(page)) {
            // Points are cleared at once on the load page, and bars on the consumption page.
            for (const DVPlot& plot : load->minuteChart()->plots) EXPECT_TRUE(plot.pointArray.isEmpty());
        }
        if (auto* consumption = qobject_cast<DianLiangVC*>(page)) {
            EXPECT_TRUE(consumption->sevenBar()->xValues.isEmpty()) << "the previous customer's bars go at once";
        }
    }
}

// The first customer's curves arrive after another customer was chosen in the bar: they are
// not shown over the new customer's, and the overlay stays until they have come.
TEST_F(LoadPageTest, ALateReplyForTheCustomerBeforeIsNotShown) {
    // Only one request is held, so the second customer's request goes through.
    service.hold("POST", QString(sd::kEnterprisePath) + FuHeVM::kPath, 1);
    auto* page = present(new FuHeVC);
    ASSERT_TRUE(waitUntil([this] { return service.held() == 1; }));
    page->topView()->topBtnClicked();
    ASSERT_TRUE(ui::tap(ui::find("consSelectRow1", page->topView()->selectView())));
    ASSERT_TRUE(awaitApplication()); // the second customer's curves came
    // This gathers every point of both charts, so the test can check the charts did not change.
    const auto curves = [page] {
        QVariantList points;
        for (const DVLineChartView* chart : {page->minuteChart(), page->monthChart()})
            for (const DVPlot& plot : chart->plots) points += plot.pointArray;
        return points;
    };
    const QVariantList second = curves();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(pf::ProgressHUD::isVisible()) << "the first customer's curves are still out";

    service.releaseAll();
    ASSERT_TRUE(awaitApplication());
    EXPECT_EQ(service.held(), 0);
    EXPECT_EQ(curves(), second) << "the first customer's curves never show under the second";
    EXPECT_FALSE(pf::ProgressHUD::isVisible());
    // The held request was the first one, made for customer index 0.
    EXPECT_EQ(sent(FuHeVM::kPath).first().value("cons_no"), "3300100001");
}
