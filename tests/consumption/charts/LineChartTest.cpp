/*
 * Tests the line chart that draws month series. Each component's points are strings, with "-1"
 * meaning no value for that month. draw builds dots with tagged buttons, connecting segments, a
 * ring on one point, tier badges, value labels, a legend and month labels from the chart's public
 * fields, and replaces what an earlier pass built. Columns lie at x = 32 + 50 per month.
 */
#include <QVariantList>
#include <QtNumeric>
#include "Button.h"
#include "QXLineChartView.h"
#include "QXUseTier.h"
#include "QxTest.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

// A chart of 288 x 220 points (the history panel's dock on the standard screen).
class LineChartTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        host = std::make_unique<pf::View>(QRectF(0, 0, 320, 568));
        chart = new QXLineChartView(QRectF(0, 0, 288, 220), host.get());
        host->show();
        chart->xLabels = {"1月", "2月", "3月", "4月", "5月", "6月"};
    }
    void TearDown() override {
        host.reset();
        QxTest::TearDown();
    }
    // Appends one component; the tier texts replace the chart's tier labels only when some are
    // given.
    void series(const QVariantList& points, const QStringList& tiers = {}, bool labels = false,
                const QString& title = QString()) {
        QXLineChartViewComponent c;
        c.points = points;
        c.shouldLabelValues = labels;
        c.title = title;
        chart->components.append(c);
        if (!tiers.isEmpty()) chart->xDangLabels = tiers;
    }
    QList<QWidget*> withTag(int tag) const {
        QList<QWidget*> out;
        for (QWidget* v : pf::subviews(chart))
            if (pf::tag(v) == tag) out << v;
        return out;
    }
    QList<int> buttonTags() const {
        QList<int> tags;
        for (QWidget* v : pf::subviews(chart))
            if (qobject_cast<pf::Button*>(v)) tags << pf::tag(v);
        return tags;
    }
    // Mirrors the chart's vertical mapping: a bottom margin of 25, 150 points of plot height for
    // maxValue, truncated to an integer. With maxValue 300, a value of 120 gives int(195 − 60) =
    // 135.
    double yOf(double value) const { return double(int(220 - 25 - (220 - 70) / chart->maxValue * value)); }

    std::unique_ptr<pf::View> host;
    QXLineChartView* chart = nullptr;
};

class Recorder : public TouchedMonthDelegate {
public:
    void onMonthValueTouched(pf::Button* b) override { tags << pf::tag(b); }
    QList<int> tags;
};

TEST_F(LineChartTest, PlacesDotsButtonsSegmentsAndRingAndBadgesByTierText) {
    chart->maxValue = 300;
    series({"-1", "-1", "120", "0", "200", "300"}, {"-1", "-1", "一档", "-1", "二档", "三档"});
    chart->draw();

    // Tags count the entries that are not "-1": the 0 in column 3 takes tag 1001 but gets no
    // button, so columns 2, 4 and 5 get 1000, 1002 and 1003.
    EXPECT_EQ(buttonTags(), (QList<int>{1000, 1002, 1003}));
    // Dots (8 x 8) at the columns 2, 4, 5 (x = 32 + 50 i).
    const QRectF b0 = pf::frame(pf::viewWithTag(chart, 1000));
    EXPECT_EQ(b0, QRectF(132 - 15, yOf(120) - 15, 30, 30));
    EXPECT_EQ(pf::frame(pf::viewWithTag(chart, 1003)).center(), QPointF(282, yOf(300)));
    // Column 2 to 4 bridges the zero of column 3; each segment is shortened by 4 points at each end.
    ASSERT_EQ(chart->segments().size(), 2);
    const auto& s = chart->segments().first();
    const QPointF a(132, yOf(120)), b(232, yOf(200));
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    EXPECT_NEAR(s.from.x(), a.x() + (b.x() - a.x()) * 4 / len, 1e-9);
    EXPECT_NEAR(s.to.y(), b.y() - (b.y() - a.y()) * 4 / len, 1e-9);
    EXPECT_EQ(s.colour, QColor(0, 153, 204)); // the default colour
    // The ring sits on the last point.
    ASSERT_EQ(withTag(QXLineChartView::kRingTag).size(), 1);
    EXPECT_EQ(pf::frame(withTag(QXLineChartView::kRingTag).first()), QRectF(282 - 8, yOf(300) - 8, 16, 16));

    ASSERT_EQ(chart->badges().size(), 3);
    EXPECT_EQ(chart->badges().at(0).image, "dang1.png");
    EXPECT_EQ(chart->badges().at(1).image, "dang2.png");
    EXPECT_EQ(chart->badges().at(2).image, "dang3.png");
    const auto& badge = chart->badges().at(1);
    // The badge for 200 sits at yb = int(195 − 100 − 8) = 87. Its 22-point image starts 36 points
    // higher, at 51, centred on column 4 at x = 232.
    const int yb = int(220 - 25 - 150.0 / 300 * 200 - 8);
    EXPECT_EQ(badge.imageRect.y(), yb - 36);
    EXPECT_EQ(badge.imageRect.height(), 22);
    EXPECT_DOUBLE_EQ(badge.imageRect.center().x(), 232);
    EXPECT_EQ(badge.textRect.width() + 8, badge.imageRect.width());
}

TEST_F(LineChartTest, BadgeImagesForSpanTextsFollowTheValue) {
    chart->maxValue = 400;
    series({"100", "200", "300", "-1", "-1", "150"}, {"近2月", "近2月", "近3月", "-1", "-1", "x"});
    chart->draw();
    QStringList images;
    for (const auto& b : chart->badges()) images << b.image;
    // Span texts do not choose the image; the value does. 100 and 150 get the first badge, 200 the
    // second and 300 the third, matching the 180 and 280 bounds of the tier rule.
    EXPECT_EQ(images, (QStringList{"dang1.png", "dang2.png", "dang3.png", "dang1.png"}));
}

TEST_F(LineChartTest, CountsMonthsWhenAskedTo) {
    chart->maxValue = 400;
    chart->calcMonthCount = true;
    series({"100", "-1", "-1", "300", "190", "181"});
    chart->draw();
    QStringList texts;
    for (const auto& b : chart->badges()) texts << b.text;
    // The value after two missing months is labelled as covering three months instead of by its
    // tier. The other values get tier names.
    EXPECT_EQ(texts, (QStringList{"一档", "近3个月", "二档", "二档"}));
}

TEST_F(LineChartTest, DrawsEveryOtherLabelByInterval) {
    chart->numXIntervals = 2;
    chart->draw();
    QStringList drawn;
    for (const auto& l : chart->drawnXLabels()) drawn << l.text;
    EXPECT_EQ(drawn, (QStringList{"2月", "4月", "6月"}));
    // With an interval of 2, only every second month is labelled. Each label is 200 points wide,
    // centred on its column (x = 82 for February), in the band from 200 to 220.
    EXPECT_EQ(chart->drawnXLabels().first().rect, QRectF(82 - 100, 200, 200, 20));
}

TEST_F(LineChartTest, TapMovesTheRingThenTellsTheDelegate) {
    chart->maxValue = 300;
    series({"100", "200", "250"});
    Recorder recorder;
    chart->draw();
    QWidget* ring = pf::viewWithTag(chart, QXLineChartView::kRingTag);
    chart->setSelectedMonth(0);
    // Selecting a month moves the ring even without a delegate. A tap does the same and then
    // reports the button.
    EXPECT_EQ(pf::frame(ring).center(), QPointF(32, yOf(100))); // moved without a delegate
    chart->setDelegate(&recorder);
    ASSERT_TRUE(ui::tap(pf::viewWithTag(chart, 1001)));
    EXPECT_EQ(recorder.tags, QList<int>{1001});
    EXPECT_EQ(pf::frame(ring).center(), QPointF(82, yOf(200)));
    chart->setSelectedMonth(9); // no such month: nothing changes
    EXPECT_EQ(recorder.tags, QList<int>{1001});
}

TEST_F(LineChartTest, SecondValueLabelInAColumnGoesBesideOrIsDropped) {
    chart->maxValue = 300;
    series({"150"}, {}, true);
    series({"152"}, {}, true);
    chart->draw();
    // 150 and 152 lie too close in the same column, so the second label fits neither above nor
    // beside its point and is dropped.
    ASSERT_EQ(chart->valueLabels().size(), 1); // the second cannot go above (y_a <= P) nor beside
    EXPECT_FALSE(chart->valueLabels().first().beside);
    EXPECT_EQ(chart->valueLabels().first().text, "150度");

    chart->components[1].points = {"110"};
    chart->draw();
    ASSERT_EQ(chart->valueLabels().size(), 2); // far enough below: beside the point
    EXPECT_TRUE(chart->valueLabels().at(1).beside);
    // Beside means left of the point: 50 wide and ending at the column's x of 32, centred on
    // int(195 − 55 − 8) = 132.
    const int yb = int(220 - 25 - 0.5 * 110 - 8);
    EXPECT_EQ(chart->valueLabels().at(1).rect, QRectF(32 - 50, yb - 10, 50, 20));
}

TEST_F(LineChartTest, LegendOnlyForSeriesEndingInAPositiveValue) {
    chart->maxValue = 300;
    series({"100", "200"}, {}, false, "A");
    series({"100", "-1"}, {}, false, "B");
    chart->xLabels = {"1月", "2月"};
    chart->draw();
    ASSERT_EQ(chart->legend().size(), 1);
    EXPECT_EQ(chart->legend().first().text, "A");
    // The legend sits 19 points right of the series' last point and 10 points above it.
    EXPECT_EQ(chart->legend().first().rect, QRectF(82 + 19, yOf(200) - 10, 32, 15));
}

TEST_F(LineChartTest, RedrawReplacesThePreviousPassViews) {
    chart->maxValue = 300;
    series({"100", "200", "250"});
    chart->draw();
    const int views = int(pf::subviews(chart).size());
    chart->draw();
    chart->draw();
    EXPECT_EQ(pf::subviews(chart).size(), views);
    EXPECT_EQ(withTag(QXLineChartView::kRingTag).size(), 1);
    EXPECT_EQ(chart->segments().size(), 2);
}

TEST_F(LineChartTest, ZeroValueRangeDrawsOnlyTheMonthLabels) {
    // With a zero maximum there is no scale, so only the six month labels are drawn.
    chart->maxValue = 0; // one month of 0.5 kWh: the panel's maximum is 0
    series({"-1", "-1", "-1", "-1", "-1", "0.5"}, {"-1", "-1", "-1", "-1", "-1", "一档"});
    chart->draw();
    EXPECT_TRUE(chart->badges().isEmpty());
    EXPECT_TRUE(chart->valueLabels().isEmpty());
    EXPECT_TRUE(buttonTags().isEmpty());
    EXPECT_EQ(chart->drawnXLabels().size(), 6);
}

TEST_F(LineChartTest, RingOffScreenWhenTheSeriesDrewNothing) {
    series({"-1", "0"});
    chart->draw();
    ASSERT_EQ(withTag(QXLineChartView::kRingTag).size(), 1);
    // The series has no positive value, so the ring is parked centred on the origin.
    EXPECT_EQ(pf::frame(withTag(QXLineChartView::kRingTag).first()), QRectF(-8, -8, 16, 16));
}

TEST(UseTier, NamesTheTierAndBadgeOfAMonthsUse) {
    const struct {
        double use;
        const char* text;
        const char* image;
    } cases[] = {
        {0, "一档", "dang1.png"},     {179.9, "一档", "dang1.png"}, {180, "二档", "dang2.png"},
        {279.9, "二档", "dang2.png"}, {280, "三档", "dang3.png"},   {qQNaN(), "一档", "dang1.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        EXPECT_EQ(QXUseTier::text(c.use), QString::fromUtf8(c.text));
        EXPECT_EQ(QXUseTier::badgeImage(c.use), QLatin1String(c.image));
    }
}

} // namespace
