/*
 * Tests the bill history: how mixed records split into payments and unpaid bills and are ordered,
 * how one cell shows each record, and which requests the bills page sends for the chosen number.
 * The page tests run signed in, pick a number through AppDelegate, open the page and read the
 * table's two sections, payments first and unpaid bills second. A parameterised test makes either
 * request report an expired session.
 */
#include "AppDelegate.h"
#include "Label.h"
#include "QXBillOrder.h"
#include "QXConsBill1TableViewCell.h"
#include "QXConsBillViewController.h"
#include "QXQxUserDAO.h"
#include "SignedInPageTest.h"
#include "TableView.h"
#include "View.h"

using sd::AccountService;

namespace {

// Builds one record from Latin-1 text. As the cases below show, a record with a billing month
// counts as a bill, and one with only an owed amount does not.
QXConsBillDetail line(const char* chargeDate, const char* rcv, const char* owe = "", const char* rcvblYm = "") {
    QXConsBillDetail d;
    d.setCharge_date(QString::fromLatin1(chargeDate));
    d.setRcv_amt(QString::fromLatin1(rcv));
    d.setOwn_amt(QString::fromLatin1(owe));
    d.setRcvbl_ym(QString::fromLatin1(rcvblYm));
    return d;
}

// Bills are keyed by billing month alone, and payments by date and amount, so that records with
// equal dates can still be told apart.
QStringList keys(const QList<QXConsBillDetail>& lines, bool bills) {
    QStringList out;
    for (const auto& l : lines) out << (bills ? l.rcvbl_ym() : l.charge_date() + "/" + l.rcv_amt());
    return out;
}

TEST(BillOrder, SplitsBillsFromPaymentsAndOrdersBothNewestFirst) {
    const QList<QXConsBillDetail> mixed{
        line("20240301093015", "120.00"),
        line("", "", "63.20", "202403"),
        line("20240512184502", "200.00"),
        line("20240402110000", "86.50"),
        line("", "", "71.85", "202405"),
        line("20240101000000", "5.00", "9.00", ""), // owed amount without a month: a payment
        // Two days apart, and seconds apart: a single-precision key could not tell them.
        line("20240514000000", "1.00"),
        line("20240514000001", "2.00"),
        line("20240514000001", "3.00"), // equal keys keep their reply order
        line("202405", "4.00"),         // a short time sorts by its value
    };
    QList<QXConsBillDetail> pay, bill;
    // split fills both lists, bills by month and payments by the numeric value of charge_date,
    // both newest first. Equal keys keep their reply order, so 2.00 comes before 3.00, and the
    // 6-digit '202405' comes last as the smallest value.
    QXBillOrder::split(mixed, &pay, &bill);
    EXPECT_EQ(keys(bill, true), (QStringList{"202405", "202403"}));
    EXPECT_EQ(keys(pay, false), (QStringList{"20240514000001/2.00", "20240514000001/3.00", "20240514000000/1.00",
                                             "20240512184502/200.00", "20240402110000/86.50", "20240301093015/120.00",
                                             "20240101000000/5.00", "202405/4.00"}));
}

TEST(BillCell, ShowsBillsPaymentsAndNothingElse) {
    struct Case { QXConsBillDetail item; const char* left; const char* right; };
    // A bill shows its month and the owed amount negated and rounded to two places (123.456 gives
    // -123.46). A payment with a 14-digit date shows that date formatted, and other dates as
    // given. A record that is neither shows nothing.
    const Case cases[] = {
        {line("", "", "123.456", "202405"), "202405", "-123.46"},
        {line("20240512184502", "50"), "2024-05-12 18:45:02", "+50.00"},
        {line("202405121845", "0.5"), "202405121845", "+0.50"},
        {line("", "5.00", "9.00", ""), "", ""},
    };
    for (const Case& c : cases) {
        QXConsBill1TableViewCell cell(pf::TableViewCell::Style::Default, "paycellidentifer");
        cell.setItem(c.item);
        EXPECT_EQ(cell.leftLabel()->text(), QString::fromLatin1(c.left));
        EXPECT_EQ(cell.rightLabel()->text(), QString::fromLatin1(c.right));
    }
    // amount never yields a negative zero, turns text that is no number into 0.00, and rounds
    // 71.855 up to 71.86.
    EXPECT_EQ(QXConsBill1TableViewCell::amount("-0.004"), "0.00");
    EXPECT_EQ(QXConsBill1TableViewCell::amount("abc"), "0.00");
    EXPECT_EQ(QXConsBill1TableViewCell::amount("71.855"), "71.86");
}

class BillsPageTest : public SignedInPageTest {
protected:
    QXConsBillViewController* openBills() {
        return open<QXConsBillViewController>(QXConsBillViewController::kIdentifier);
    }
    static QStringList rows(QXConsBillViewController* page, int section) {
        QStringList out;
        // Asks the table for each row's cell and joins its left and right label text; rows without
        // a cell are skipped, so missing cells show up as a shorter list.
        for (int r = 0; r < page->mytable()->numberOfRowsInSection(section); ++r) {
            auto* cell = static_cast<QXConsBill1TableViewCell*>(page->mytable()->cellForRowAtIndexPath({section, r}));
            if (cell) out << cell->leftLabel()->text() + " " + cell->rightLabel()->text();
        }
        return out;
    }
};

TEST_F(BillsPageTest, ListsPaymentsAndUnpaidBillsOfTheChosenNumberNewestFirst) {
    AppDelegate::App()->RecordConsno(AccountService::kPostpaidConsNo, QStringLiteral("王建国"), QStringLiteral("9942101"));
    auto* page = openBills();
    ASSERT_TRUE(page);
    // The account's number list is fetched before the history of the chosen number.
    EXPECT_EQ(requestLines(), (QStringList{"GET cons", "GET his/fee/0101234567"}));
    EXPECT_EQ(ui::text(QStringLiteral("lb_consno")), "0101234567");
    // The demo's records count back from the clock's month.
    const QDate today = clock().now().date();
    // Gives the first day of the month N months before the clock's date; the expected rows are
    // built from it so the test holds in any month.
    const auto monthBefore = [&](int months) { return QDate(today.year(), today.month(), 1).addMonths(-months); };
    EXPECT_EQ(rows(page, 0), (QStringList{monthBefore(1).toString("yyyy-MM") + "-12 18:45:02 +200.00",
                                          monthBefore(2).toString("yyyy-MM") + "-02 11:00:00 +86.50",
                                          monthBefore(3).toString("yyyy-MM") + "-01 09:30:15 +120.00"}));
    EXPECT_EQ(rows(page, 1),
              (QStringList{monthBefore(0).toString("yyyyMM") + " -71.85", monthBefore(1).toString("yyyyMM") + " -63.20"}));
    EXPECT_EQ(page->titleForHeaderInSection(page->mytable(), 0), "缴费/充值记录");
    EXPECT_EQ(page->titleForHeaderInSection(page->mytable(), 1), "未支付账单");

    // The card meter has payments only: the bill section loses its title.
    page->LastChoseCons(1);
    settle();
    EXPECT_EQ(rows(page, 0).size(), 2);
    EXPECT_EQ(rows(page, 1).size(), 0);
    EXPECT_EQ(page->titleForHeaderInSection(page->mytable(), 1), "");
    EXPECT_EQ(AppDelegate::App()->ChoseConsNo(), AccountService::kCardMeterConsNo);
}

TEST_F(BillsPageTest, WithoutAChosenNumberNoBillsAreAsked) {
    auto* page = openBills();
    ASSERT_TRUE(page);
    EXPECT_EQ(requestLines(), QStringList{"GET cons"});
    // With no number chosen, the page keeps no current number and both sections stay empty.
    EXPECT_FALSE(page->currCons());
    EXPECT_EQ(rows(page, 0).size() + rows(page, 1).size(), 0);
}

TEST_F(BillsPageTest, ChosenNumberNotBoundFallsBackToTheFirst) {
    // A number that is not in the account's list is ignored: the first bound number, the postpaid
    // one, is chosen and its history fetched.
    AppDelegate::App()->RecordConsno(QStringLiteral("0109990000"), QStringLiteral("某某"), QString());
    auto* page = openBills();
    ASSERT_TRUE(page);
    EXPECT_EQ(AppDelegate::App()->ChoseConsNo(), AccountService::kPostpaidConsNo);
    EXPECT_TRUE(requestLines().contains("GET his/fee/0101234567"));
}

class BillsPageExpiryTest : public BillsPageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BillsPageExpiryTest, SignsOutAtTheServiceWipesAndShowsTheLoginPage) {
    AppDelegate::App()->RecordConsno(AccountService::kPostpaidConsNo, QStringLiteral("王建国"), QStringLiteral("9942101"));
    // The request named by the parameter answers that the session is old; either way, the page
    // must end signed out with its data wiped.
    script("GET", QString::fromLatin1(GetParam()), sd::Reply::xml(word("sessionisold")));
    auto* page = openBills();
    ASSERT_TRUE(page);
    EXPECT_EQ(loginPagesShown, 1) << requestLines().join(", ").toStdString();
    EXPECT_EQ(page->requestTypeid(), 1000);
    EXPECT_FALSE(page->consArr());
    EXPECT_FALSE(page->currCons());
    EXPECT_TRUE(requestLines().last().startsWith("DELETE")) << requestLines().join(", ").toStdString();
    EXPECT_FALSE(QXQxUserDAO().resultConsSet());
    EXPECT_TRUE(AppDelegate::App()->sessionKey().isNull());
}

INSTANTIATE_TEST_SUITE_P(EitherRequest, BillsPageExpiryTest, ::testing::Values("cons", "his/fee/{consno}"));

} // namespace
