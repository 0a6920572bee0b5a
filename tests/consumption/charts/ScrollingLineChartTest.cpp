/*
 * Tests for the scrolling line chart and its number helpers. The chart lays out a fixed y axis
 * view and an x axis view inside a scroll view that is 300 wide. The x view holds the title
 * labels, the point buttons, the value labels and the separator lines, with points pointGap apart,
 * and every draw uses one scale for the points, the separators and the y labels. The tests also
 * check how taps, double taps and pinches switch between the normal and the compressed widths.
 * Each index the chart reports to its delegate is recorded.
 */
#include <QFontMetricsF>
#include "Button.h"
#include "DVChartNumbers.h"
#include "DVLineChartView.h"
#include "DVXAxisView.h"
#include "DVYAxisView.h"
#include "GestureRecognizer.h"
#include "Label.h"
#include "QxTest.h"
#include "ScrollView.h"
#include "ViewFrame.h"

namespace {

// Collects every point index the chart reports, in order.
struct Heard : DVLineChartViewDelegate {
    QList<qint64> indexes;
    void lineChartViewDidClickPointAtIndex(DVLineChartView*, qint64 index) override { indexes.append(index); }
};

// Builds one series from mixed numbers and strings; withPoint adds a tappable button at each
// value.
DVPlot plotOf(const QVariantList& values, bool withPoint = false) {
    DVPlot plot;
    plot.pointArray = values;
    plot.withPoint = withPoint;
    return plot;
}

class ScrollingLineChartTest : public QxTest {
protected:
    // A 340 by 200 chart with a 40-wide y axis leaves a scroll view 300 wide at x 40.
    void SetUp() override {
        QxTest::SetUp();
        chart = std::make_unique<DVLineChartView>();
        pf::setFrame(chart.get(), 0, 0, 340, 200);
        chart->yAxisViewWidth = 40;
        chart->setDelegate(&heard);
    }
    DVXAxisView* x() const { return chart->xAxisView(); }
    // Height of one line in the chart's text font; the axis lies this far plus 10 above the bottom
    // edge.
    double th() const { return QFontMetricsF(chart->textFont).size(0, "x").height(); }
    void twelveTitles() {
        for (int k = 1; k <= 12; ++k) chart->xAxisTitleArray << QString::number(k);
    }
    Heard heard;
    std::unique_ptr<DVLineChartView> chart;
};

TEST(DVChartNumbersTest, RoundsHalfToEvenAndFormatsLabels) {
    // Halves round to even: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2; as floats, 0.125 and
    // 0.375 are exact ties, giving 0.12 and 0.38.
    const struct { float value; QString twoPlaces, whole, pointLabel; } cases[] = {
        {12.5f, "12.50", "12", "12.50"}, {13.5f, "13.50", "14", "13.50"}, {12.0f, "12.00", "12", "12"},
        {3.004f, "3.00", "3", "3"},      {0.125f, "0.12", "0", "0.12"},   {0.375f, "0.38", "0", "0.38"},
        {-5.0f, "-5.00", "-5", "-5"},    {-2.5f, "-2.50", "-2", "-2.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DVChartNumbers::decimal(c.value, 2), c.twoPlaces);
        EXPECT_EQ(DVChartNumbers::decimal(c.value, 0), c.whole);
        // pointLabel drops the decimals when they round to .00, so 3.004 reads 3 but 12.5 keeps
        // 12.50.
        EXPECT_EQ(DVChartNumbers::pointLabel(c.value), c.pointLabel);
    }
    EXPECT_EQ(DVChartNumbers::axisLabel(62.5, false), "62");
    EXPECT_EQ(DVChartNumbers::axisLabel(37.5, true), "38%");
    // A number is read after leading spaces and before trailing text; text with no number reads 0.
    EXPECT_FLOAT_EQ(DVChartNumbers::floatValue(QString(" 12.5kWh")), 12.5f);
    EXPECT_FLOAT_EQ(DVChartNumbers::floatValue(QString("abc")), 0.0f);
    EXPECT_FLOAT_EQ(DVChartNumbers::floatValue(7), 7.0f);
    // elements takes any count below one as one.
    EXPECT_EQ(DVChartNumbers::elements(0), 1);
    EXPECT_EQ(DVChartNumbers::elements(-3), 1);
}

TEST_F(ScrollingLineChartTest, DrawLaysOutAxesSeparatorsAndLabelsOnOneScale) {
    twelveTitles();
    chart->showSeparate = true;
    chart->yAxisMaxValue = 100;
    chart->addPlot(plotOf({50, "100", -3}));
    chart->draw();
    // Twelve titles at the default gap of 60, plus the 40 of the y axis, give 760.
    EXPECT_EQ(pf::frame(x()), QRectF(0, 0, 12 * 60 + 40, 200));
    EXPECT_EQ(chart->scrollView()->contentSize(), QSizeF(760, 200));
    EXPECT_EQ(pf::frame(chart->scrollView()), QRectF(40, 0, 300, 200));
    // The plot runs from 20 at the top down to the axis.
    const double axisY = 200 - th() - 10, chartHeight = axisY - 20;
    EXPECT_DOUBLE_EQ(x()->axisY(), axisY);
    ASSERT_EQ(x()->separatorYs().size(), 5);
    EXPECT_NEAR(x()->separatorYs().last(), 20, 1e-9);
    const auto labels = chart->yAxisView()->labels();
    ASSERT_EQ(labels.size(), 6);
    for (int k = 0; k <= 5; ++k) {
        // The labels run 0 to 100 in steps of 20, the maximum split into five.
        EXPECT_EQ(labels.at(k)->text(), QString::number(k * 20));
        EXPECT_NEAR(pf::frame(labels.at(k)).center().y(), axisY - k * chartHeight / 5, 1e-9);
    }
    const QList<QPointF> line = x()->seriesPoints(chart->plots.first(), false);
    // Point k stands at x 60 × (k + 1); 50 of 100 sits at half the plot height, and the string
    // "100" reaches the top at 20.
    EXPECT_EQ(line.at(0), QPointF(60, 20 + chartHeight / 2));
    EXPECT_EQ(line.at(1), QPointF(120, 20));
    EXPECT_GT(line.at(2).y(), axisY); // a stroked line keeps a negative value below the axis
    // With the second argument true, the negative value is held on the axis instead.
    EXPECT_DOUBLE_EQ(x()->seriesPoints(chart->plots.first(), true).at(2).y(), axisY);
}

TEST_F(ScrollingLineChartTest, ElementsBelowOneAreTakenAsOne) {
    chart->xAxisTitleArray = {"a"};
    chart->numberOfYAxisElements = 0;
    chart->showSeparate = true;
    chart->yAxisMaxValue = 80;
    chart->addPlot(plotOf({1}));
    chart->draw();
    ASSERT_EQ(chart->yAxisView()->labels().size(), 2);
    EXPECT_EQ(chart->yAxisView()->labels().at(1)->text(), "80");
    // One step gives just two labels, 0 and the maximum, and a single separator.
    EXPECT_EQ(x()->separatorYs().size(), 1);
}

TEST_F(ScrollingLineChartTest, ZeroMaximumPutsEverythingOnTheAxis) {
    // yAxisMaxValue is left unset, and the test expects every point on the axis and every label at
    // 0, without dividing by zero.
    chart->xAxisTitleArray = {"a", "b"};
    chart->addPlot(plotOf({5, 9}));
    chart->draw();
    for (const QPointF& p : x()->seriesPoints(chart->plots.first(), false)) EXPECT_DOUBLE_EQ(p.y(), x()->axisY());
    for (pf::Label* label : chart->yAxisView()->labels()) EXPECT_EQ(label->text(), "0");
}

TEST_F(ScrollingLineChartTest, MarkersShareOneIndexSpaceAndPointZeroIsSelectedAfterDraw) {
    chart->xAxisTitleArray = {"1", "2", "3", "4", "5", "6", "7"};
    chart->yAxisMaxValue = 10;
    chart->percent = true;
    chart->addPlot(plotOf({1, 2, 3, 12, 5, 6, 7}, true));
    chart->addPlot(plotOf({7, 6, 5, 4, 3, 2, 1}, true));
    chart->draw();
    // Two series of seven points give 14 buttons, series by series, so button 10 is the second
    // series' point 3.
    ASSERT_EQ(x()->pointButtons().size(), 14);
    EXPECT_EQ(heard.indexes, QList<qint64>({0, 0})); // each series with points selects point 0
    EXPECT_EQ(x()->selectedPoint(), x()->pointButtons().at(0));
    // A value above the maximum of 10 is still labelled, with a percent sign.
    EXPECT_EQ(x()->valueLabels().at(3)->title(), "12%");
    x()->pointButtons().at(10)->click(); // the second series' point 3
    EXPECT_EQ(heard.indexes.last(), 3);
    // The reported index is the point within its series, and the selection moves to button 3, the
    // first series' button at that index.
    EXPECT_EQ(x()->selectedPoint(), x()->pointButtons().at(3));
    x()->valueLabels().at(5)->click();
    EXPECT_EQ(heard.indexes.last(), 5);
}

TEST_F(ScrollingLineChartTest, PointsThatTakeNoTapsReportNothing) {
    chart->xAxisTitleArray = {"1", "2"};
    chart->pointUserInteractionEnabled = false;
    chart->addPlot(plotOf({1, 2}, true));
    chart->draw();
    EXPECT_TRUE(heard.indexes.isEmpty());
    // With point taps off, a draw neither selects nor reports a point.
    EXPECT_EQ(x()->selectedPoint(), nullptr);
}

TEST_F(ScrollingLineChartTest, EmptySeriesAreNotAddedAndDrawWithoutSeriesDoesNothing) {
    chart->addPlot(plotOf({}));
    // A series with no values is dropped at once.
    EXPECT_TRUE(chart->plots.isEmpty());
    const QRectF before = pf::frame(x());
    chart->draw();
    EXPECT_EQ(pf::frame(x()), before);
    EXPECT_TRUE(x()->titleLabels().isEmpty());
}

TEST_F(ScrollingLineChartTest, TitlesAreThinnedAndTailAndHeadKeepsTheEnds) {
    for (int k = 0; k < 24; ++k) chart->xAxisTitleArray << QString("%1:00").arg(k, 2, 10, QChar('0'));
    // At a gap of 20 the 24 five-character titles cannot all fit, so some are hidden.
    chart->pointGap = 20;
    chart->addPlot(plotOf({1}));
    chart->draw();
    const auto& titles = x()->titleLabels();
    EXPECT_FALSE(pf::isHidden(titles.at(0)));
    EXPECT_GE(pf::x(titles.at(0)), 0);
    double lastRight = -1;
    for (pf::Label* t : titles) {
        if (pf::isHidden(t)) continue;
        // Shown titles keep a gap of at least 3 points between them.
        EXPECT_GE(pf::x(t), lastRight + 3);
        lastRight = pf::x(t) + pf::width(t);
    }
    chart->tapGesture(); // compressed: only the ends
    int shown = 0;
    for (pf::Label* t : x()->titleLabels()) shown += pf::isHidden(t) ? 0 : 1;
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(pf::isHidden(x()->titleLabels().last()));
    EXPECT_LE(pf::x(x()->titleLabels().last()) + pf::width(x()->titleLabels().last()), pf::width(x()) + 1e-9);
}

TEST_F(ScrollingLineChartTest, DoubleTapAndPinchSwitchBetweenNormalAndCompressed) {
    twelveTitles();
    chart->addPlot(plotOf({1, 2}));
    chart->draw();
    chart->tapGesture();
    // Compressing fits the 820-point normal width into the 300 visible: the gap becomes 300 / 820
    // × 60 ≈ 21.95.
    EXPECT_NEAR(chart->pointGap, 300.0 / 820 * 60, 1e-9);
    EXPECT_DOUBLE_EQ(pf::width(x()), 300);
    EXPECT_DOUBLE_EQ(x()->pointGap(), chart->pointGap);
    chart->tapGesture();
    EXPECT_DOUBLE_EQ(chart->pointGap, 60);
    EXPECT_DOUBLE_EQ(pf::width(x()), 820);
    // The normal width here is 820, one column more than the 760 that draw gives.
    EXPECT_EQ(chart->scrollView()->contentSize(), QSizeF(820, 0));

    chart->draw(); // 760 wide again
    // A pinch past the normal width stops at 820 with the gap back at 60.
    chart->pinchGesture(DVLineChartView::PinchState::Changed, 900.0 / 760);
    chart->pinchGesture(DVLineChartView::PinchState::Ended, 1);
    EXPECT_DOUBLE_EQ(pf::width(x()), 820);
    EXPECT_DOUBLE_EQ(chart->pointGap, 60);
    chart->draw();
    chart->pinchGesture(DVLineChartView::PinchState::Changed, 800.0 / 760);
    chart->pinchGesture(DVLineChartView::PinchState::Ended, 1);
    EXPECT_DOUBLE_EQ(pf::width(x()), 800);
    // A pinch to 800 keeps width 800, and the gap scales to 60 × 800 / 760 ≈ 63.16.
    EXPECT_NEAR(chart->pointGap, 60 * 800.0 / 760, 1e-9);
    chart->pinchGesture(DVLineChartView::PinchState::Changed, 0.25);
    chart->pinchGesture(DVLineChartView::PinchState::Ended, 1);
    // Pinching to a quarter would give 190, so the width stops at the visible 300.
    EXPECT_DOUBLE_EQ(pf::width(x()), 300);
}

TEST_F(ScrollingLineChartTest, TwoTapsCloseTogetherAreTheDoubleTap) {
    twelveTitles();
    chart->addPlot(plotOf({1}));
    chart->draw();
    const auto recognizers = pf::GestureRecognizer::recognizersOf(x());
    // The x view carries a single recognizer, and it handles both single and double taps.
    ASSERT_EQ(recognizers.size(), 1);
    pf::GestureRecognizer* tap = recognizers.first();
    const QPointF at = pf::convertPoint(QPointF(100, 100), x(), nullptr);
    auto tapOnce = [&] {
        tap->touchesBegan(at, x());
        tap->touchesEnded(at);
    };
    tapOnce();
    // Taps 1 s apart count as two single taps and leave the width at 760; taps 0.2 s apart
    // compress it to 300.
    advance(1.0); // too far apart: still two single taps
    tapOnce();
    EXPECT_DOUBLE_EQ(pf::width(x()), 760);
    advance(0.2);
    tapOnce();
    EXPECT_DOUBLE_EQ(pf::width(x()), 300);
}

TEST_F(ScrollingLineChartTest, IndexScrollsThePointIntoView) {
    twelveTitles();
    chart->addPlot(plotOf({1}));
    chart->index = 10;
    chart->draw();
    // Index 10 scrolls to 600 - 150 + 48 = 498; index 2 leaves the offset at 0.
    EXPECT_EQ(chart->scrollView()->contentOffset(), QPointF(10 * 60 - 150 + 48, 0));
    chart->index = 2;
    chart->draw();
    EXPECT_EQ(chart->scrollView()->contentOffset(), QPointF(0, 0));
}

} // namespace
