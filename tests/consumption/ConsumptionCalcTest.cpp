/*
 * Checks QXConsumptionCalc with no service and no fixture: the parsing of number texts,
 * two-decimal register differences, tier splits, the peak/flat/valley grade, the saving score, the
 * household comparison, and month rows built from month-end readings. The helpers build readings
 * and month records from texts, so each case shows the exact strings the code reads and writes.
 */
#include <gtest/gtest.h>
#include "QXConsumptionCalc.h"

using C = QXConsumptionCalc;

namespace {
// A reading of one customer with its total, peak, flat and valley register texts.
QXConsReadElectric reading(const QString& day, const QString& total, const QString& peak, const QString& flat,
                           const QString& valley) {
    QXConsReadElectric r;
    r.setCONS_NO(QStringLiteral("0101234567"));
    r.setREAD_DATE(day);
    r.setREAD_TXT(total);
    r.setREAD_TXT_F(peak);
    r.setREAD_TXT_P(flat);
    r.setREAD_TXT_G(valley);
    return r;
}
// A month record whose parts not given stay null QStrings.
QXHisMeterRead month(const QString& total, const QString& f = {}, const QString& p = {}, const QString& g = {},
                     const QString& l1 = {}, const QString& l2 = {}) {
    QXHisMeterRead m;
    m.setREAD_TOTAL(total);
    m.setREAD_F(f);
    m.setREAD_P(p);
    m.setREAD_G(g);
    m.setREAD_LADDER1(l1);
    m.setREAD_LADDER2(l2);
    return m;
}
} // namespace

TEST(ConsumptionCalc, ReadsTheNumberAtTheStartOfAText) {
    const struct { const char* text; double value; } cases[] = {
        {"123.45", 123.45}, {"  42kWh", 42}, {"-3.5", -3.5}, {".5", 0.5}, {"", 0}, {"(null)", 0}, {"-", 0}, {"abc", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(C::number(QString::fromUtf8(c.text)), c.value) << c.text;
    // strictNumber accepts only a number with spaces around it, and refuses trailing text,
    // "(null)" and null.
    EXPECT_EQ(C::strictNumber(QStringLiteral(" 152.3 ")), 152.3);
    EXPECT_FALSE(C::strictNumber(QStringLiteral("152.3 OR 1=1")));
    EXPECT_FALSE(C::strictNumber(QStringLiteral("(null)")));
    EXPECT_FALSE(C::strictNumber(QString()));
}

TEST(ConsumptionCalc, DifferencesKeepTheCentsOfLargeRegisters) {
    // Single precision gives 64537.39 here.
    EXPECT_EQ(C::difference(QStringLiteral("65537.41"), QStringLiteral("1000.01")), QStringLiteral("64537.40"));
    EXPECT_EQ(C::difference(QStringLiteral("16384.07"), QStringLiteral("0.01")), QStringLiteral("16384.06"));
    // Results always carry two decimals: 1150 − 1000 gives "150.00". Null and empty texts count as
    // 0.
    EXPECT_EQ(C::difference(QStringLiteral("1150"), QStringLiteral("1000")), QStringLiteral("150.00"));
    EXPECT_EQ(C::difference(QStringLiteral("(null)"), QStringLiteral("")), QStringLiteral("0.00"));
}

TEST(ConsumptionCalc, TiersAtTheirBoundaries) {
    // Up to 180 there are no tiers. From 180 to 280, the first tier is the total minus 180. Above
    // 280, the first tier is "100" without decimals and the second is the total minus 280:
    // 65818.41 − 280 = 65538.41.
    const struct { const char* total; const char* ladder1; const char* ladder2; } cases[] = {
        {"0.00", nullptr, nullptr},     {"180.00", nullptr, nullptr}, {"180.01", "0.01", nullptr},
        {"250.00", "70.00", nullptr},   {"280.00", "100.00", nullptr}, {"280.01", "100", "0.01"},
        {"65818.41", "100", "65538.41"}};
    for (const auto& c : cases) {
        QXHisMeterRead m = month(QString::fromLatin1(c.total));
        C::applyTiers(m);
        EXPECT_EQ(m.READ_LADDER1(), c.ladder1 ? QString::fromLatin1(c.ladder1) : QString()) << c.total;
        EXPECT_EQ(m.READ_LADDER1().isNull(), c.ladder1 == nullptr) << c.total;
        EXPECT_EQ(m.READ_LADDER2(), c.ladder2 ? QString::fromLatin1(c.ladder2) : QString()) << c.total;
        EXPECT_EQ(m.READ_LADDER2().isNull(), c.ladder2 == nullptr) << c.total;
    }
}

TEST(ConsumptionCalc, GradeComparesPeakFlatAndValley) {
    // Peak above flat grades 差. Peak at or below flat, with flat above valley, grades 良. The rest
    // grade 优. The last case needs more than single precision, since at 16777216 a float steps by
    // 2.
    const struct { const char* peak; const char* flat; const char* valley; const char* grade; } cases[] = {
        {"100", "100", "100", "优"}, {"101", "100", "500", "差"}, {"100", "101", "50", "良"},
        {"90", "100", "100", "优"},  {"16777216.01", "16777216.00", "0", "差"}};
    for (const auto& c : cases)
        EXPECT_EQ(C::grade(reading("20260525", "1", c.peak, c.flat, c.valley)), QString::fromUtf8(c.grade)) << c.peak;
}

TEST(ConsumptionCalc, SavingScore) {
    // Scores are clamped to 0..100, and a month with no use, or an unreadable total, scores 100.
    EXPECT_DOUBLE_EQ(C::score(month("200", "80", "70", "50", "20")), 86.5);
    EXPECT_DOUBLE_EQ(C::score(month("0", "80", "70", "50")), 100.0);
    EXPECT_DOUBLE_EQ(C::score(month("(null)")), 100.0);
    // All of it at peak in the third tier: far below zero before the limit.
    EXPECT_DOUBLE_EQ(C::score(month("900", "900", "0", "0", "100", "620")), 0.0);
    // All of it in the valley: above 100 before the limit.
    EXPECT_DOUBLE_EQ(C::score(month("100", "0", "0", "100")), 100.0);
}

TEST(ConsumptionCalc, HouseholdComparisonBandRule) {
    // From the commented cases, p = d − c × (high − total) / (high − low), and the share is 100 −
    // p, rounded. For 152.3: 69.09 − 4.71 × 27.7 / 20 = 62.57, so the share is 37. An empty band
    // gives a share of 0.
    const struct { double total; C::Band band; const char* share; const char* points; } cases[] = {
        {152.3, {160, 180, 4.71, 69.09}, "37", "80"},
        {250, {300, 400, 6.09, 91.43}, "18", "60"},
        {3000, {}, "0", "40"},
        {0, {}, "0", "70"},
        {5, {10, 20, 4.38, 8.39}, "98", "100"},   // p = 8.39 - 4.38 x 15 / 10 = 1.82
        {185, {200, 250, 7.32, 80.3}, "29", "70"},  // p = 80.3 - 7.32 x 65 / 50 = 70.78
    };
    for (const auto& c : cases)
        EXPECT_EQ(C::householdComparison(c.total, c.band),
                  QStringList({QString::fromLatin1(c.share), QString::fromLatin1(c.points)}))
            << c.total;
}

TEST(ConsumptionCalc, MonthRowsFromMonthEndReadings) {
    // Newest first, as the month-end query gives them.
    const QList<QXConsReadElectric> readings = {
        reading("20260625", "1400", "500", "500", "400"),
        reading("20260525", "1150", "420", "410", "320"),
        reading("20260425", "1000", "400", "350", "250"),
    };
    // Readings come in newest first and rows go out oldest first, one row for each pair of
    // neighbouring readings. 1150 − 1000 gives 150.00. Peak 20, flat 60 and valley 70 come from
    // the register differences.
    const QList<QXHisMeterRead> rows = C::monthRows(readings);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].THEDATE(), QStringLiteral("20260425-20260525"));
    EXPECT_EQ(rows[0].READ_TOTAL(), QStringLiteral("150.00"));
    EXPECT_EQ(rows[0].READ_F(), QStringLiteral("20.00"));
    EXPECT_EQ(rows[0].READ_P(), QStringLiteral("60.00"));
    EXPECT_EQ(rows[0].READ_G(), QStringLiteral("70.00"));
    EXPECT_TRUE(rows[0].READ_LADDER1().isNull());
    EXPECT_EQ(rows[1].THEDATE(), QStringLiteral("20260525-20260625"));
    EXPECT_EQ(rows[1].READ_TOTAL(), QStringLiteral("250.00"));
    EXPECT_EQ(rows[1].READ_LADDER1(), QStringLiteral("70.00"));
    EXPECT_TRUE(rows[1].READ_LADDER2().isNull());
    // Rows are not yet stored, so the row id stays 0 and the money stays null.
    EXPECT_EQ(rows[1].CONS_NO(), QStringLiteral("0101234567"));
    EXPECT_TRUE(rows[1].MONEY_TOTAL().isNull());
    EXPECT_EQ(rows[1].GetRowId(), 0);
}

TEST(ConsumptionCalc, MonthRowsSkipIncompleteAndNegativeMonths) {
    const QList<QXConsReadElectric> readings = {
        reading("20260725", "1300", "400", "500", "400"),
        reading("20260625", "1200", "400", "(null)", "400"), // lacks its flat register: skipped
        reading("20260525", "900", "300", "300", "300"),     // below the month before: not stored, next base
        reading("20260425", "1000", "400", "350", "250"),
        reading("20260325", "950", "(null)", "350", "250"),  // incomplete oldest: no base
    };
    // With 25 June skipped, 25 July pairs with 25 May. 1300 − 900 = 400, so the first tier is
    // "100" and the second is 120.00. The negative May row is dropped, and the incomplete March
    // reading leaves April with no base.
    const QList<QXHisMeterRead> rows = C::monthRows(readings);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].THEDATE(), QStringLiteral("20260525-20260725"));
    EXPECT_EQ(rows[0].READ_TOTAL(), QStringLiteral("400.00"));
    EXPECT_EQ(rows[0].READ_LADDER1(), QStringLiteral("100"));
    EXPECT_EQ(rows[0].READ_LADDER2(), QStringLiteral("120.00"));
    // A single reading has no month before it, so it makes no row.
    EXPECT_TRUE(C::monthRows({readings[0]}).isEmpty());
}
