/*
 * Checks QXHomeFigures::derive, which turns a customer's prepay mode and reading rows, listed
 * newest first, into the home page figures: the fee with its title and message, the month's use
 * with its text, the period and the data time. Each table case builds records with row(), passes
 * them through derive and compares every field. Two further tests pin that the use is the newest
 * row's total alone and that the fee text is the newest remainder string unchanged.
 */
#include <gtest/gtest.h>
#include "QXHomeFigures.h"

namespace {

// Builds one reading record. The remainder defaults to "-", and the remainder date and month fee
// stay null unless given.
QXHisMeterRead row(const QString& date, const QString& total, const QString& remand = "-",
                   const QString& remandDate = QString(), const QString& monthFee = QString()) {
    QXHisMeterRead r;
    r.setTHEDATE(date);
    r.setREAD_TOTAL(total);
    // The month fee goes into MONEY_TOTAL; the mode 05 case without arrears expects it back as the
    // fee, 85.5.
    r.setMONEY_TOTAL(monthFee);
    r.setRemand_money(remand);
    r.setRemand_thedate(remandDate);
    return r;
}

// One input (mode and rows) with the expected value of every field derive fills. Fee and use are
// compared as doubles, the rest as exact strings.
struct Case {
    const char* name;
    QString mode;
    QList<QXHisMeterRead> rows;
    double fee;
    QString title, message;
    double use;
    QString useText, period, dataTime;
};

TEST(HomeFiguresTest, TableOfCases) {
    // Worked case "positive remainder, mode 01": remand 128.60 gives fee 128.6; READ_TOTAL 230.5
    // gives the use and "230.500000"; the two six-digit dates give "2026.04-2026.05"; and remand
    // date 202605 gives the month form. Eight-digit dates give "04.25-05.25" instead.
    const Case cases[] = {
        {"no rows", "01", {}, 0, "-", "-", 0, "-", "-", "-"},
        {"only the placeholder row", "01", {row("19000101000000", "-", "-8.00", "20260512")},
         -8, "剩余电费(元)", "", 0, "-", "-", "2026年05月12日"},
        {"positive remainder, mode 01", "01", {row("202605", "230.5", "128.60", "202605"), row("202604", "201")},
         128.6, "剩余电费(元)", "", 230.5, "230.500000", "2026.04-2026.05", "2026年05月"},
        {"arrears in another mode", "02", {row("202605", "10", "-12.3")},
         -12.3, "截止2026年05月", "需缴纳电费", 10, "10.000000", "-2026.05", "-"},
        {"arrears in mode 05", "05", {row("202605", "10", "-12.3")},
         -12.3, "截止2026年05月", "需缴纳电费", 10, "10.000000", "-2026.05", "-"},
        {"mode 05 without arrears takes the month fee", "05", {row("202605", "0", "0", QString(), "85.5")},
         85.5, "2026年05月电费", "当前无欠费", 0, "-", "-2026.05", "-"},
        {"mode 05 without remainder", "05", {row("202605", "3")},
         0, "剩余电费(元)", "-", 3, "3.000000", "-2026.05", "-"},
        {"reading dates give month and day", "01",
         {row("20260525", "310", "5", "20260525143000"), row("20260425", "0")},
         5, "剩余电费(元)", "", 310, "310.000000", "04.25-05.25", "05月25日14时30分00秒"},
        {"a derived period keeps the older row's text", "01",
         {row("20260425-20260525", "-"), row("20260325-20260425", "1")},
         0, "剩余电费(元)", "", 0, "-", "20260325-20260425-04.25", "-"},
        {"a negative arrear with an unusable date", "01", {row("2026", "x", "-1")},
         -1, "剩余电费(元)", "", 0, "-", "-", "-"},
    };
    for (const Case& c : cases) {
        const QXHomeFigures f = QXHomeFigures::derive(c.mode, c.rows);
        // Labels any failing expectation below with the case name.
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(f.fee, c.fee);
        EXPECT_EQ(f.feeTitle, c.title);
        EXPECT_EQ(f.feeMessage, c.message);
        EXPECT_DOUBLE_EQ(f.monthUse, c.use);
        EXPECT_EQ(f.monthUseText, c.useText);
        EXPECT_EQ(f.period, c.period);
        EXPECT_EQ(f.dataTime, c.dataTime);
    }
}

// The newest row's READ_TOTAL is the period's consumption: never a difference of rows.
TEST(HomeFiguresTest, MonthUseIsTheNewestConsumptionNotADifference) {
    // Totals 150, 400 and 120 would give -250 or 30 as differences; only the newest total, 150, is
    // expected.
    const QXHomeFigures f = QXHomeFigures::derive(
        "01", {row("202605", "150"), row("202604", "400"), row("202603", "120")});
    EXPECT_DOUBLE_EQ(f.monthUse, 150);
    EXPECT_EQ(f.monthUseText, "150.000000");
    EXPECT_EQ(f.period, "2026.04-2026.05");
}

TEST(HomeFiguresTest, FeeTextIsTheNewestRemainderAsGiven) {
    // With no rows the fee text is a null QString, unlike the "-" taken from a row.
    EXPECT_TRUE(QXHomeFigures::derive("01", {}).feeText.isNull());
    EXPECT_EQ(QXHomeFigures::derive("01", {row("202605", "1", "-")}).feeText, "-");
    EXPECT_EQ(QXHomeFigures::derive("01", {row("202605", "1", "32.50")}).feeText, "32.50");
}

} // namespace
