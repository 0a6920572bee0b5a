/*
 * Tests for the panel line chart. A 300 by 220 chart sits inside a host view and spreads six month
 * columns over its width. Each test adds series through series(), calls draw and reads back the
 * views and records draw leaves: buttons, dots, badges, grid lines, value labels, the legend and
 * the ring on the chosen point. Dots and badges are found by their exact size and compared pixel
 * by pixel with named images.
 */
#include <QVariantList>
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "PCLineChartView.h"
#include "QxTest.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

// A panel chart of 300 x 220 points over six months: columns 20, 72, 124, 176, 228, 280.
class PCLineChartTest : public QxTest {
protected:
    // The chart is parented to the host, so resetting host in TearDown destroys both; chart is
    // never deleted on its own.
    void SetUp() override {
        QxTest::SetUp();
        host = std::make_unique<pf::View>(QRectF(0, 0, 320, 568));
        chart = new PCLineChartView(QRectF(0, 0, 300, 220), host.get());
        host->show();
        chart->xLabels = {"1月", "2月", "3月", "4月", "5月", "6月"};
        chart->maxValue = 300;
    }
    void TearDown() override {
        host.reset();
        QxTest::TearDown();
    }
    void series(const QVariantList& points, bool labels = false, const QString& title = QString()) {
        PCLineChartViewComponent c;
        c.points = points;
        c.shouldLabelValues = labels;
        c.title = title;
        chart->components.append(c);
    }
    // Value u sits at 220 - 25 - 0.5 u (plot height 150 over 300).
    static int yOf(double u) { return int(220 - 25 - 0.5 * u); }
    // False for a view that is not an image view or that has no image.
    static bool shows(QWidget* view, const char* image) {
        auto* iv = qobject_cast<pf::ImageView*>(view);
        return iv && !iv->image().isNull() &&
               iv->image().toImage() == pf::Image::named(QLatin1String(image)).toImage();
    }
    // Dots are 8 by 8 and badges 26 by 22, so an exact size match tells them apart from every
    // other subview.
    QList<pf::ImageView*> images(const QSizeF& size) const {
        QList<pf::ImageView*> out;
        for (QWidget* v : pf::subviews(chart))
            if (auto* iv = qobject_cast<pf::ImageView*>(v); iv && pf::size(iv) == size) out << iv;
        return out;
    }

    std::unique_ptr<pf::View> host;
    PCLineChartView* chart = nullptr;
};

// Keeps the tag of every button passed to the delegate, in tap order.
class Recorder : public TouchedMonthDelegate {
public:
    void onMonthValueTouched(pf::Button* b) override { tags << pf::tag(b); }
    QList<int> tags;
};

} // namespace

TEST_F(PCLineChartTest, SpreadsColumnsOverTheWidthWithDotsAndBadgesByTier) {
    // The values -1 and 0 get no dot or badge, so only four points are checked below.
    series({"-1", "120", "0", "200", "300", "179"});
    chart->draw();

    EXPECT_EQ(chart->columnX(0), 20);
    EXPECT_EQ(chart->columnX(5), 280);
    // Tags count the real months; the dot and badge pictures follow the value's tier.
    const struct {
        int tag;
        int column;
        double value;
        const char* dot;
        const char* badge;
    } points[] = {{1000, 1, 120, "white_point.png", "info_ladder1.png"},
                  {1002, 3, 200, "yellow_point.png", "info_ladder2.png"},
                  {1003, 4, 300, "red_point.png", "info_ladder3.png"},
                  {1004, 5, 179, "white_point.png", "info_ladder1.png"}};
    const QList<pf::ImageView*> dots = images(QSizeF(8, 8));
    const QList<pf::ImageView*> badges = images(QSizeF(26, 22));
    ASSERT_EQ(dots.size(), 4);
    ASSERT_EQ(badges.size(), 4);
    for (int k = 0; k < 4; ++k) {
        const auto& p = points[k];
        SCOPED_TRACE(p.tag);
        // Columns are (280 - 20) / 5 = 52 apart, so column 3 stands at x 176.
        const double m = 20 + p.column * 52;
        QWidget* button = pf::viewWithTag(chart, p.tag);
        ASSERT_TRUE(button);
        // Each tap target is 30 by 30 around its point; for 120 in column 1 that is (57, 120, 30,
        // 30).
        EXPECT_EQ(pf::frame(button), QRectF(m - 15, yOf(p.value) - 15, 30, 30));
        EXPECT_EQ(pf::frame(dots[k]).center(), QPointF(m, yOf(p.value)));
        EXPECT_TRUE(shows(dots[k], p.dot));
        // The badge's lower reference lies 8 above the point and its top 36 above that; for 300
        // the reference is int(195 - 150 - 8) = 37, so the badge starts at y 1.
        const int yb = int(220 - 25 - 0.5 * p.value - 8);
        EXPECT_EQ(pf::frame(badges[k]), QRectF(m - 10, yb - 36, 26, 22));
        EXPECT_TRUE(shows(badges[k], p.badge));
    }
    EXPECT_TRUE(chart->badges().isEmpty()); // no text badges drawn
    // The ring on the last point.
    QWidget* ring = pf::viewWithTag(chart, PCLineChartView::kRingTag);
    EXPECT_EQ(pf::frame(ring), QRectF(280 - 8, yOf(179) - 8, 16, 16));
    EXPECT_TRUE(shows(ring, "selected_point.png"));
    // Segments 120-200 (bridging the zero), 200-300, 300-179.
    EXPECT_EQ(chart->segments().size(), 3);
}

TEST_F(PCLineChartTest, DrawsFiveGridLinesTheBaseOpaque) {
    chart->draw();
    ASSERT_EQ(chart->gridLines().size(), 5);
    for (int j = 0; j < 5; ++j) {
        // The 150-high plot splits into four steps of 37.5, from the base at 195 up to 45.
        const double y = 195 - j * 37.5;
        EXPECT_EQ(chart->gridLines().at(j).line, QLineF(15, y, 285, y)) << j;
        EXPECT_EQ(chart->gridLines().at(j).opacity, j == 0 ? 1.0 : 0.2) << j;
    }
    // A single column stands at the left rather than dividing by zero.
    chart->xLabels = {"6月"};
    EXPECT_EQ(chart->columnX(0), 20);
}

// Both series put a point in the same column, 150 and 152, two points apart.
TEST_F(PCLineChartTest, ACrowdedValueLabelGoesBelowItsPointNeverAway) {
    series({"150"}, true);
    series({"152"}, true);
    chart->draw();
    ASSERT_EQ(chart->valueLabels().size(), 2);
    EXPECT_EQ(chart->valueLabels().at(0).place, MonthLineChart::Place::Above);
    // For 150 the label top is 120 - 8 - 4 - 11 = 97.
    EXPECT_EQ(chart->valueLabels().at(0).rect.y(), int(yOf(150) - 8 - 4 - 11)); // the 11-point value font
    // For 152 the label starts at int(195 - 76 - 8) + 4 = 115, centred on x 20 with a width of 50.
    const int yc = int(220 - 25 - 0.5 * 152 - 8) + 4;
    EXPECT_EQ(chart->valueLabels().at(1).place, MonthLineChart::Place::Below);
    EXPECT_EQ(chart->valueLabels().at(1).rect, QRectF(20 - 25, yc, 50, 20));

    // Near the bottom edge: beside the point.
    chart->components[0].points = {"60"};
    chart->components[1].points = {"20"};
    chart->draw();
    ASSERT_EQ(chart->valueLabels().size(), 2);
    EXPECT_EQ(chart->valueLabels().at(1).place, MonthLineChart::Place::Beside);
    // For 20 the label sits to the left of the point, x 20 - 50 = -30 and y int(195 - 10 - 8) - 10
    // = 167.
    EXPECT_EQ(chart->valueLabels().at(1).rect, QRectF(20 - 50, int(220 - 25 - 10 - 8) - 10, 50, 20));
}

TEST_F(PCLineChartTest, LegendBoxIsTwentyWideAndTapsMoveTheRing) {
    chart->xLabels = {"1月", "2月"};
    series({"100", "200"}, false, "本户");
    chart->draw();
    ASSERT_EQ(chart->legend().size(), 1);
    // With two columns the last one is at 280; the box starts 19 to its right and is centred on
    // yOf(200) = 95, so its top is 85.
    EXPECT_EQ(chart->legend().first().rect, QRectF(280 + 19, yOf(200) - 10, 20, 15));

    Recorder recorder;
    chart->setDelegate(&recorder);
    ASSERT_TRUE(ui::tap(pf::viewWithTag(chart, 1000)));
    EXPECT_EQ(recorder.tags, QList<int>{1000});
    // The tap on the first point (tag 1000, value 100) moves the ring to (20, 145).
    EXPECT_EQ(pf::frame(pf::viewWithTag(chart, PCLineChartView::kRingTag)).center(), QPointF(20, yOf(100)));
}
