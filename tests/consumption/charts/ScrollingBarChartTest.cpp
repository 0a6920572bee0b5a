/*
 * Tests for the scrolling bar chart. Each bar has a bar button, a top button that shows its value
 * and a title button, all laid out in the x view inside a scroll view, with the y labels in a
 * separate view beside it. The fixture fills the parallel title and value lists and calls draw. It
 * records every index the chart reports to its delegate, both the one selected after a draw and
 * the ones chosen by taps.
 */
#include <QFontMetricsF>
#include "Button.h"
#include "DVBarChartView.h"
#include "DVXBarView.h"
#include "DVYBarView.h"
#include "Label.h"
#include "QxTest.h"
#include "Screen.h"
#include "ScrollView.h"
#include "ViewFrame.h"

namespace {

// Collects every index the chart reports, in order.
struct Heard : DVBarChartViewDelegate {
    QList<qint64> indexes;
    void barChartViewDidSelectedBarAtIndex(DVBarChartView*, qint64 index) override { indexes.append(index); }
};

class ScrollingBarChartTest : public QxTest {
protected:
    // heard is declared before chart, so the chart is destroyed first and never reports to a
    // destroyed delegate.
    void SetUp() override {
        QxTest::SetUp();
        chart = std::make_unique<DVBarChartView>();
        pf::setFrame(chart.get(), 0, 0, 320, 200);
        chart->setDelegate(&heard);
    }
    // Titles and values are appended together, so both lists always have the same length.
    void bars(int count, double value = 1) {
        for (int k = 0; k < count; ++k) {
            chart->xAxisTitleArray << QString::number(k);
            chart->xValues << value;
        }
    }
    DVXBarView* x() const { return chart->xBarView(); }
    Heard heard;
    std::unique_ptr<DVBarChartView> chart;
};

TEST_F(ScrollingBarChartTest, GeometryOfBarsTitlesAndLabels) {
    bars(7);
    chart->draw();
    // The numbers fit 18-wide bars with a gap of 1: 7 × 19 + 1 = 134, and bar 3 starts at 1 + 3 ×
    // 19 = 58.
    EXPECT_DOUBLE_EQ(pf::width(x()), 134);
    EXPECT_DOUBLE_EQ(pf::x(x()->barButtons().at(3)), 58);
    // The 28-wide title and the 38-wide top button share the bar's centre at 67; the title sits on
    // the bottom edge, at y 200 - 29.
    EXPECT_EQ(pf::frame(x()->titleButtons().at(3)), QRectF(53, 200 - 29, 28, 29));
    EXPECT_DOUBLE_EQ(pf::x(x()->barTopButtons().at(3)), 48);
    EXPECT_DOUBLE_EQ(pf::width(x()->barTopButtons().at(3)), 38);

    chart->xAxisTitleArray.clear();
    chart->xValues.clear();
    bars(6);
    chart->barGap = 23;
    chart->draw();
    // With a gap of 23: 6 × (18 + 23) + 23 = 269.
    EXPECT_DOUBLE_EQ(pf::width(x()), 269);
}

TEST_F(ScrollingBarChartTest, ValuesScaleToTheChartAreaAndNegativesSitOnTheAxis) {
    chart->xAxisTitleArray = {"a", "b", "c"};
    chart->xValues = {"150", "-5", "12.5"};
    chart->yAxisMaxValue = 300;
    chart->draw();
    EXPECT_DOUBLE_EQ(x()->axisY(), 161);
    EXPECT_DOUBLE_EQ(x()->chartHeight(), 141);
    // The plot is 141 high above the axis at 161, so 150 of 300 is 70.5 high and starts at 161 -
    // 70.5 = 90.5.
    EXPECT_DOUBLE_EQ(pf::height(x()->barButtons().at(0)), 70.5);
    EXPECT_DOUBLE_EQ(pf::y(x()->barButtons().at(0)), 90.5);
    // A negative value gets a zero-height bar on the axis, but its top button still shows -5.
    EXPECT_DOUBLE_EQ(pf::height(x()->barButtons().at(1)), 0);
    EXPECT_DOUBLE_EQ(pf::y(x()->barButtons().at(1)), 161);
    EXPECT_EQ(x()->barTopButtons().at(1)->title(), "-5");
    EXPECT_EQ(x()->barTopButtons().at(2)->title(), "12"); // half to even
}

TEST_F(ScrollingBarChartTest, YLabelsAndPercent) {
    bars(2, 42);
    chart->percent = true;
    chart->yAxisMaxValue = 100;
    chart->numberOfYAxisElements = 4;
    chart->draw();
    QStringList texts;
    for (pf::Label* label : chart->yBarView()->labels()) texts << label->text();
    // A maximum of 100 over four steps gives labels every 25, each with a percent sign.
    EXPECT_EQ(texts, QStringList({"0%", "25%", "50%", "75%", "100%"}));
    EXPECT_NEAR(pf::frame(chart->yBarView()->labels().last()).center().y(), 5, 1e-9);
    // The top label is centred at y 5, and the bottom one at 200 - 18 - 10 = 172.
    EXPECT_NEAR(pf::frame(chart->yBarView()->labels().first()).center().y(), 200 - 18 - 10, 1e-9);
    EXPECT_EQ(x()->barTopButtons().at(0)->title(), "42%");

    chart->numberOfYAxisElements = 0; // taken as one step
    chart->yAxisMaxValue = 0;
    chart->draw();
    ASSERT_EQ(chart->yBarView()->labels().size(), 2);
    EXPECT_EQ(chart->yBarView()->labels().at(1)->text(), "0%");
    // A zero maximum gives only the labels 0% and 0% and flat bars, with no division by zero.
    EXPECT_DOUBLE_EQ(pf::height(x()->barButtons().at(0)), 0);
}

TEST_F(ScrollingBarChartTest, SelectionAfterDrawAndByTaps) {
    bars(7);
    chart->draw();
    // A draw selects index 0 and reports it once, before any tap.
    EXPECT_EQ(heard.indexes, QList<qint64>{0});
    EXPECT_TRUE(x()->barButtons().at(0)->isSelected());
    x()->titleButtons().at(2)->click();
    EXPECT_EQ(heard.indexes.last(), 2);
    EXPECT_TRUE(x()->barButtons().at(2)->isSelected());
    EXPECT_TRUE(x()->barTopButtons().at(2)->isSelected());
    EXPECT_TRUE(x()->titleButtons().at(2)->isSelected());
    EXPECT_FALSE(x()->barButtons().at(0)->isSelected());
    x()->barTopButtons().at(4)->click();
    EXPECT_EQ(heard.indexes.last(), 4);
    // Title buttons are tagged 100 + index and top buttons 200 + index.
    EXPECT_EQ(pf::tag(x()->titleButtons().at(2)), 102);
    EXPECT_EQ(pf::tag(x()->barTopButtons().at(2)), 202);

    heard.indexes.clear();
    chart->index = 5;
    chart->draw();
    EXPECT_EQ(heard.indexes, QList<qint64>{5});
    EXPECT_TRUE(x()->selectedBarButton() == x()->barButtons().at(5));

    heard.indexes.clear();
    chart->barUserInteractionEnabled = false;
    chart->draw();
    EXPECT_TRUE(heard.indexes.isEmpty());
    x()->titleButtons().at(1)->click(); // titles take taps whatever the bars do
    EXPECT_EQ(heard.indexes, QList<qint64>{1});
}

// With more than 100 bars, title tags of 100 + index reach the 200 + index range of top buttons
// (title 150 and top 50 would both be 250), so this checks that a tap still selects the bar
// tapped.
TEST_F(ScrollingBarChartTest, MoreThanAHundredBarsSelectTheBarTapped) {
    bars(180);
    chart->draw();
    x()->barButtons().at(150)->click();
    EXPECT_EQ(heard.indexes.last(), 150);
    EXPECT_TRUE(x()->barButtons().at(150)->isSelected());
    x()->titleButtons().at(120)->click();
    EXPECT_EQ(heard.indexes.last(), 120);
    EXPECT_TRUE(x()->titleButtons().at(120)->isSelected());
    EXPECT_FALSE(x()->barButtons().at(150)->isSelected());
}

TEST_F(ScrollingBarChartTest, VisibleWidthFollowsTheScreenAndEmptyValuesDrawNothing) {
    chart->draw();
    EXPECT_TRUE(x()->barButtons().isEmpty());
    pf::Screen::setSize(375, 667);
    pf::setWidth(chart.get(), 200);
    chart->yAxisViewWidth = 40;
    bars(30);
    chart->draw();
    // The scroll view's width comes from the screen rather than from the chart's 200: 375 - 40 -
    // 20 = 315.
    EXPECT_DOUBLE_EQ(pf::width(chart->scrollView()), 375 - 40 - 20);
    // The screen size was changed in this test, so it is put back here.
    pf::Screen::resetSize();
}

} // namespace
