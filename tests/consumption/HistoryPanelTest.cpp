/*
 * Tests QXMonthColumns::build and the QXConsHisView panel. build takes months newest first and a
 * count; it returns month labels, a tier or period mark per column ("-1" where nothing is
 * charted), the largest total, the points and how many were trimmed. The fixture hosts the panel
 * in a page-sized view and stores months through QXConsReadHisDAONew. setCurrentCons then loads
 * them into the value labels, the chart and the leaf row, while ShowRead shows a single month
 * directly. Grade, score, percent and leaf count are checked against the figures the DAO itself
 * computes, so the tests follow the DAO's rules.
 */
#include "Clock.h"
#include "ImageView.h"
#include "Label.h"
#include "QXConsHisView.h"
#include "QXConsReadHisDAONew.h"
#include "QXLineChartView.h"
#include "QXMonthColumns.h"
#include "QxTest.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

// Builds a month record for one fixed customer; fee and ladder amounts default to "0" so usage
// tests need only date and total.
QXHisMeterRead month(const QString& date, const QString& total, const QString& fee = QStringLiteral("0"),
                     const QString& ladder1 = QStringLiteral("0"), const QString& ladder2 = QStringLiteral("0")) {
    QXHisMeterRead m;
    m.setCONS_NO(QStringLiteral("0101234567"));
    m.setTHEDATE(date);
    m.setREAD_TOTAL(total);
    m.setMONEY_TOTAL(fee);
    m.setMONEY_READ_LADDER1(ladder1);
    m.setMONEY_READ_LADDER2(ladder2);
    return m;
}

// One build scenario: the input months newest first, then the expected labels, tiers and largest
// total.
struct ColumnCase {
    const char* name;
    QList<QXHisMeterRead> newestFirst;
    QStringList labels;
    QStringList tiers;
    int largest;
};

// Worked case "gap in one year": March 300 is third tier and April 120 first tier. May has no
// record and gives "-1". June, which follows the gap, is marked as covering the last two months
// instead of a tier. The labels end at the newest month and the largest total is 300.
TEST(MonthColumns, BuildsSixColumnsFromMonthsAndPeriods) {
    const ColumnCase cases[] = {
        {"gap in one year",
         {month("202406", "250"), month("202404", "120"), month("202403", "300")},
         {"1月", "2月", "3月", "4月", "5月", "6月"},
         {"-1", "-1", "三档", "一档", "-1", "近2月"},
         300},
        {"year end",
         {month("202501", "90"), month("202412", "180")},
         {"8月", "9月", "10月", "11月", "12月", "1月"},
         {"-1", "-1", "-1", "-1", "二档", "一档"},
         180},
        {"one period over two months",
         {month("20240125-20240325", "400")},
         {"10月", "11月", "12月", "1月", "2月", "3月"},
         {"-1", "-1", "-1", "-1", "-1", "近2月"},
         400},
        {"nothing",
         {},
         {"1月", "2月", "3月", "4月", "5月", "6月"},
         {"-1", "-1", "-1", "-1", "-1", "-1"},
         0},
        {"a period ending before it starts charts nothing",
         {month("20240525-20240325", "80")},
         {"1月", "2月", "3月", "4月", "5月", "6月"},
         {"-1", "-1", "-1", "-1", "-1", "-1"},
         80},
        {"a date too short names no month",
         {month("202", "70"), month("202405", "280")},
         {"12月", "1月", "2月", "3月", "4月", "5月"},
         {"-1", "-1", "-1", "-1", "-1", "三档"},
         280},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QXMonthColumns columns = QXMonthColumns::build(c.newestFirst, 6);
        EXPECT_EQ(columns.labels, c.labels);
        EXPECT_EQ(columns.tiers, c.tiers);
        EXPECT_EQ(columns.largestTotal, c.largest);
        // Six points in every case, whatever the number of input months.
        EXPECT_EQ(columns.points.size(), 6);
    }
}

// Eight months, August back to January, with a count of 9: six columns are kept (March to August),
// two are trimmed, and the largest total is August's 100 + 8 = 108.
TEST(MonthColumns, TrimsTheOldestBeyondSixAndCountsThem) {
    QList<QXHisMeterRead> months;
    for (int m = 8; m >= 1; --m) months << month(QString::asprintf("2024%02d", m), QString::number(100 + m));
    const QXMonthColumns columns = QXMonthColumns::build(months, 9);
    EXPECT_EQ(columns.labels, (QStringList{"3月", "4月", "5月", "6月", "7月", "8月"}));
    EXPECT_EQ(columns.trimmed, 2);
    EXPECT_EQ(columns.largestTotal, 108);
}

class HistoryPanelTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        // The host matches the page size; the panel fills it below 104, as on the page.
        host = std::make_unique<pf::View>(QRectF(0, 0, 320, 568));
        panel = new QXConsHisView(QRectF(0, 104, 320, 464), host.get());
        host->show();
    }
    void TearDown() override {
        // The host is reset before the base teardown runs.
        host.reset();
        QxTest::TearDown();
    }
    // Months go through the same DAO the panel reads, so the panel sees them on the next
    // setCurrentCons.
    void store(const QList<QXHisMeterRead>& months) {
        QXConsReadHisDAONew dao;
        for (const QXHisMeterRead& m : months) dao.insertReadObject(m);
    }
    // Prepay mode decides usage or fee display: "01" shows usage and "05" shows fees.
    static QXUserConsRela customer(const char* mode) {
        QXUserConsRela c;
        c.setCONSNO(QStringLiteral("0101234567"));
        c.setCONSNAME(QStringLiteral("王建国"));
        c.setPREPAYMODE(QString::fromLatin1(mode));
        return c;
    }
    QString text(const char* name) const { return ui::text(pf::viewWithName(panel, QString::fromLatin1(name))); }
    // Leaves are counted as the star view's subviews.
    int leaves() const { return int(pf::subviews(panel->starInfoView()).size()); }

    std::unique_ptr<pf::View> host;
    QXConsHisView* panel = nullptr;
};

// With mode "05" the shown fee is MONEY_TOTAL plus both ladder amounts: 120.50 + 7.05 + 0 =
// 127.55. With mode "01" the total 250.4 is shown as "250".
TEST_F(HistoryPanelTest, ShowsTheNewestMonthAndTapsShowOthers) {
    store({month("202606", "250.4", "120.50", "7.05", "0"), month("202604", "120"), month("202603", "300")});
    panel->setCurrentCons(customer("01"));
    EXPECT_EQ(text("lbValueDate"), "2026年06月用电量");
    EXPECT_EQ(text("lbValue"), "250");
    EXPECT_EQ(text("lbOrder"), "度");
    EXPECT_DOUBLE_EQ(pf::centerX(panel->findChild<pf::Label*>("lbValue")), 80);
    ASSERT_TRUE(panel->lineChartView());
    EXPECT_EQ(panel->lineChartView()->xDangLabels, (QStringList{"-1", "-1", "三档", "一档", "-1", "近2月"}));
    EXPECT_EQ(panel->lineChartView()->maxValue, 300);
    // Selection indices count real records oldest first: 0 is March and 2 is June; months without
    // records are skipped.
    panel->lineChartView()->setSelectedMonth(0); // the oldest real month: March
    EXPECT_EQ(text("lbValueDate"), "2026年03月用电量");
    panel->lineChartView()->setSelectedMonth(2);
    EXPECT_EQ(panel->currRead()->THEDATE(), "202606");

    panel->setCurrentCons(customer("05"));
    EXPECT_EQ(text("lbValueDate"), "2026年06月电费");
    EXPECT_EQ(text("lbValue"), "127.55");
    EXPECT_EQ(text("lbOrder"), "元");
}

// For each total, the grade follows the DAO score (above 85, above 60, else the lowest grade). The
// score prints with no decimals, the percent comes from ReadAna's first figure and the leaf count
// is its second figure divided by 20, truncated.
TEST_F(HistoryPanelTest, GradeScoreAndLeavesFollowTheMonthsFigures) {
    QXConsReadHisDAONew dao;
    for (const char* total : {"20", "90", "150", "200", "260", "320", "600"}) {
        SCOPED_TRACE(total);
        const QXHisMeterRead m = month("202606", QString::fromLatin1(total));
        panel->ShowRead(m);
        const double score = dao.getScroe(m);
        EXPECT_EQ(text("lbGrade"), score > 85 ? "优" : score > 60 ? "良" : "差");
        EXPECT_EQ(text("lbScroe"), QString::asprintf("%.f", score));
        const QStringList analysis = dao.ReadAna(m);
        EXPECT_EQ(text("lbPercent"), analysis.value(0) + "%");
        EXPECT_EQ(leaves(), int(analysis.value(1).toDouble() / 20));
    }
}

// CreateLeaf replaces the previous row rather than adding to it. Leaves are 13 by 14 and 14 apart,
// so 80 points give 4 leaves with the last at x 42, and 90 points still give 4.
TEST_F(HistoryPanelTest, LeavesAreLaidInARow) {
    struct Case { int points, leaves; };
    for (const Case& c : {Case{60, 3}, Case{80, 4}, Case{90, 4}, Case{100, 5}}) {
        panel->CreateLeaf(c.points / 20);
        ASSERT_EQ(leaves(), c.leaves);
        EXPECT_EQ(pf::frame(pf::subviews(panel->starInfoView()).last()), QRectF(14 * (c.leaves - 1), 0, 13, 14));
    }
}

// Without stored months the chart is not created and the figures are left empty, at zero percent
// and with no leaves.
TEST_F(HistoryPanelTest, NoMonthsLeavesThePanelCleared) {
    panel->setCurrentCons(customer("01"));
    EXPECT_FALSE(panel->lineChartView());
    EXPECT_EQ(text("lbPercent"), "0%");
    EXPECT_EQ(text("lbValue"), "");
    EXPECT_EQ(leaves(), 0);
}

// January and August: eight columns, two trimmed with two records, so the charted August
// has no record left; its tap is ignored.
TEST_F(HistoryPanelTest, TapBeyondTheKeptRecordsIsIgnored) {
    // The chart is built from these two months, but ShowRead of the newest keeps no current data.
    const QList<QXHisMeterRead> months{month("202608", "100"), month("202601", "90")};
    panel->showLineChart(months);
    panel->ShowRead(months.first());
    EXPECT_TRUE(panel->currentData().isEmpty());
    // Tag 1000 marks a tappable month in the chart.
    ASSERT_TRUE(pf::viewWithTag(panel->lineChartView(), 1000));
    panel->ShowRead(months.last());
    panel->lineChartView()->setSelectedMonth(0);
    // After ShowRead of January, selection 0 reaches that record.
    EXPECT_EQ(panel->currRead()->THEDATE(), "202601");
}

TEST_F(HistoryPanelTest, ShortDateShowsNoMonth) {
    panel->ShowRead(month("20", "80"));
    // A two-character date gives neither year nor month in the heading.
    EXPECT_EQ(text("lbValueDate"), "年月用电量");
}

TEST_F(HistoryPanelTest, HeaderReportsTheChooserTag) {
    // Collects the tags the header reports, to check which taps reach the delegate.
    struct Recorder : OnUserImageButtonTouchUpInsideDelegate {
        void onImageTouchUpInside(int tag) override { tags << tag; }
        QList<int> tags;
    } recorder;
    // The header must exist before the customer is set, so that lbConsInfo is filled.
    panel->createUserHeader();
    panel->setCurrentCons(customer("01"));
    EXPECT_EQ(text("lbConsInfo"), "[0101234567]王建国");
    // Before a delegate is set, the tap still succeeds but reports nothing.
    ASSERT_TRUE(ui::tap(pf::viewWithName(panel, "btnArrow"))); // no delegate: nothing
    panel->setDelegate(&recorder);
    ASSERT_TRUE(ui::tap(pf::viewWithName(panel, "btnArrow")));
    ASSERT_TRUE(ui::tap(pf::viewWithName(panel, "lbConsInfo")));
    // Both the arrow and the customer label report 1010, the chooser tag.
    EXPECT_EQ(recorder.tags, (QList<int>{1010, 1010}));
}

} // namespace
