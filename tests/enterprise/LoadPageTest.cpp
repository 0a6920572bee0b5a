#include <QJsonArray>
#include "Color.h"
#include "DVLineChartView.h"
#include "DVXAxisView.h"
#include "EnterprisePageFixture.h"
#include "FuHeVC.h"
#include "FuHeVM.h"
#include "Toast.h"
#include "ViewFrame.h"

namespace {

using LoadPageTest = EnterprisePageFixture;

QColor hex(const char* text) { return pf::Color::colorWithHexString(text); }

TEST_F(LoadPageTest, DrawsTheDayAndMonthCurvesOnTheScaleOfAllTheirSeries) {
    auto* page = present(new FuHeVC);
    ASSERT_TRUE(waitUntil([page] { return !page->monthChart()->plots.isEmpty(); }));
    EXPECT_EQ(sent(FuHeVM::kPath).last(), QJsonObject({{"cons_no", "3300100001"}}));
    DVLineChartView* day = page->minuteChart();
    ASSERT_EQ(day->plots.size(), 3);
    EXPECT_EQ(day->xAxisTitleArray.size(), 96);
    EXPECT_EQ(day->xAxisTitleArray.at(1), "00:15");
    EXPECT_EQ(day->plots.at(0).lineColor, hex("ef7a6a"));
    EXPECT_EQ(day->plots.at(1).lineColor, hex("ffd102"));
    EXPECT_EQ(day->plots.at(2).lineColor, hex("65be87"));
    double largest = 0;
    for (const DVPlot& p : day->plots)
        for (const QVariant& v : p.pointArray) largest = std::max(largest, double(v.toString().toFloat()));
    EXPECT_DOUBLE_EQ(day->yAxisMaxValue, largest);
    for (const DVPlot& p : day->plots) EXPECT_FALSE(p.withPoint || p.chartViewFill);
    EXPECT_FALSE(day->pointUserInteractionEnabled);
    EXPECT_EQ(day->numberOfYAxisElements, 4);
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
    ASSERT_TRUE(ui::doubleClick(plot));
    EXPECT_LT(day->pointGap, normal);
    EXPECT_DOUBLE_EQ(pf::width(plot), pf::width(plot->parentWidget())); // every point in sight
    advance(1); // a while later, the next double click
    ASSERT_TRUE(ui::doubleClick(plot));
    EXPECT_DOUBLE_EQ(day->pointGap, normal);
}

TEST_F(LoadPageTest, AnEarlierSeriesAboveTheLastOneStaysOnTheChart) {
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
    EXPECT_EQ(page->monthChart()->xAxisTitleArray, QStringList{"03月"});
}

TEST_F(LoadPageTest, AnEmptyDayLeavesTheMonthChartAndAFailureIsShown) {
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
    auto* failed = present(new FuHeVC);
    ASSERT_TRUE(waitUntil([] { return !pf::Toast::shown().isEmpty(); }));
    EXPECT_EQ(pf::Toast::shown().last(), "用户编号不存在");
    EXPECT_TRUE(failed->minuteChart()->plots.isEmpty());
}

} // namespace
