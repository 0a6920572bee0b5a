/*
 * Checks the age rules that decide when cached balance, month-history and history-page data must
 * be fetched again, by fixing a test clock and stepping it across each limit. at() sets the clock
 * to a local moment, stamp() renders it in the 14-digit stored form, and advance() moves it on so
 * each test can compare the second at a limit with the second after it. The limits shown are 1800
 * seconds for the balance and the home cache, 14400 for the month reading rule and 10 for the
 * history page. The DAO tests write rows before they query, so ages count from the clock at the
 * time of writing.
 */
#include "QXConsElectricDAO.h"
#include "QXConsReadHisDAO.h"
#include "QXConsReadHisDAONew.h"
#include "QXRefreshRules.h"
#include "QxTest.h"

namespace {
// Consumer number shared by every row and every query, so each DAO lookup finds the rows the test
// just wrote.
const QString kConsNo = QStringLiteral("0101234567");

// Builds a history row with only the consumer number, the period in THEDATE and the stored moment
// in UPDATE_DATE; every other field keeps its default.
QXHisMeterRead row(const QString& theDate, const QString& updateDate) {
    QXHisMeterRead m;
    m.setCONS_NO(kConsNo);
    m.setTHEDATE(theDate);
    m.setUPDATE_DATE(updateDate);
    return m;
}
} // namespace

class RefreshRulesTest : public QxTest {
protected:
    // The hour defaults to 10:00:00, so day-based rules are checked away from midnight unless a
    // test passes its own time.
    void at(int y, int mo, int d, int h = 10, int mi = 0, int s = 0) {
        clock().setNow(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
    }
    // Formats the current clock moment as yyyyMMddHHmmss, the 14-digit form the stored
    // REMAINING_DATE and UPDATE_DATE fields take.
    QString stamp() const { return pf::Clock::current().now().toString(QStringLiteral("yyyyMMddHHmmss")); }
};

TEST_F(RefreshRulesTest, AgesAreWholeSecondsOfLocalMoments) {
    at(2026, 1, 1, 0, 0, 30);
    // Now is 2026-01-01 00:00:30 and the stamp is 2025-12-31 23:59:30, so the age is 60 seconds.
    EXPECT_EQ(QXRefreshRules::ageSeconds(QStringLiteral("20251231235930")), 60);
    // Adding 999 ms still gives 60: fractions of a second are dropped, not rounded.
    clock().setNow(clock().now().addMSecs(999));
    EXPECT_EQ(QXRefreshRules::ageSeconds(QStringLiteral("20251231235930")), 60);
    // A 13-digit stamp, the literal "(null)" and a null string give no age at all rather than
    // zero.
    EXPECT_FALSE(QXRefreshRules::ageSeconds(QStringLiteral("2025123123593")));
    EXPECT_FALSE(QXRefreshRules::ageSeconds(QStringLiteral("(null)")));
    EXPECT_FALSE(QXRefreshRules::ageSeconds(QString()));
}

TEST_F(RefreshRulesTest, BalanceRuleAt1800Seconds) {
    QXConsElectricDAO dao;
    // With no stored row for the consumer, both checks ask for a request.
    EXPECT_TRUE(dao.isNeedRequestFreeze(kConsNo)); // never seen
    EXPECT_TRUE(dao.isNeedRequest(kConsNo));
    QXConsElectric e;
    e.setCONS_NO(kConsNo);
    e.setREMAINING_RMB(QStringLiteral("10.00"));
    e.setREMAINING_DATE(stamp());
    e.setUPDATE_DATE(stamp());
    dao.insertObject(e);
    // At exactly 1800 seconds the row still counts as fresh; only past 1800 do both checks flip.
    advance(1800);
    EXPECT_FALSE(dao.isNeedRequestFreeze(kConsNo));
    EXPECT_FALSE(dao.isNeedRequest(kConsNo));
    advance(1);
    EXPECT_TRUE(dao.isNeedRequestFreeze(kConsNo));
    EXPECT_TRUE(dao.isNeedRequest(kConsNo));

    // The real-time rule looks at the balance moment, the length test at UPDATE_DATE.
    EXPECT_TRUE(dao.UpdateRealReadWithDay(kConsNo, QStringLiteral("1.00"), QStringLiteral("2026")));
    // The freeze check still asks, because this update leaves the balance moment 1801 seconds old.
    EXPECT_TRUE(dao.isNeedRequestFreeze(kConsNo));
    EXPECT_TRUE(dao.UpdateRealRead(kConsNo, QStringLiteral("1.00")));
    // After UpdateRealRead the plain check counts the row as fresh again.
    EXPECT_FALSE(dao.isNeedRequest(kConsNo));
}

TEST_F(RefreshRulesTest, MonthReadingRuleAt14400Seconds) {
    at(2026, 8, 30);
    // Stored at 2026-08-30 10:00 while the newest month ends on 25 July, so only age can trigger
    // the request for 202607.
    const QString stored = stamp();
    const QList<QXHisMeterRead> history = {row(QStringLiteral("20260625-20260725"), stored)};
    advance(14400);
    // At 14400 seconds the stored moment still blocks the request; at 14401 the month is asked
    // for.
    EXPECT_TRUE(QXRefreshRules::readingMonth(history).isNull());
    advance(1);
    EXPECT_EQ(QXRefreshRules::readingMonth(history), QStringLiteral("202607"));

    // The newest month already ends at the latest reading day: nothing, however old.
    at(2026, 8, 10);
    EXPECT_TRUE(QXRefreshRules::readingMonth({row(QStringLiteral("20260625-20260725"), QStringLiteral("20200101000000"))}).isNull());
    // An unreadable UPDATE_DATE does not block the request; with the newest month ending 25 June,
    // the rule answers 202601.
    EXPECT_EQ(QXRefreshRules::readingMonth({row(QStringLiteral("20260525-20260625"), QStringLiteral("bad"))}),
              QStringLiteral("202601"));
}

TEST_F(RefreshRulesTest, MonthReadingRuleAcrossYearEnds) {
    at(2026, 3, 10);
    EXPECT_EQ(QXRefreshRules::readingMonth({}), QStringLiteral("202508")); // no history in March: August before
    at(2027, 1, 30);
    // The stamp is 29 days old and the newest month ends 25 December, so December 2026 is
    // requested across the year end.
    EXPECT_EQ(QXRefreshRules::readingMonth({row(QStringLiteral("20261125-20261225"), QStringLiteral("20270101000000"))}),
              QStringLiteral("202612"));
    // Four days back from 3 January 2027 is 30 December: the latest reading day is 25 December.
    at(2027, 1, 3);
    EXPECT_TRUE(QXRefreshRules::readingMonth({row(QStringLiteral("20261125-20261225"), QStringLiteral("20200101000000"))}).isNull());
    EXPECT_EQ(QXRefreshRules::readingMonth({row(QStringLiteral("20261025-20261125"), QStringLiteral("20200101000000"))}),
              QStringLiteral("202611"));
}

TEST_F(RefreshRulesTest, HomeCacheRulesAt1800And1801Seconds) {
    QXConsReadHisDAO dao;
    at(2026, 12, 5);
    // Inserted without an UPDATE_DATE, yet its age runs from the insert moment, as the 1800 and
    // 1801 second checks show.
    dao.insertRead0911WithValues(row(QStringLiteral("202612"), QString()));
    advance(1800);
    EXPECT_TRUE(dao.getRequestMonth(kConsNo, QStringLiteral("01")).isNull());
    EXPECT_TRUE(dao.getRequestMonthV1(kConsNo).isNull());
    advance(1);
    EXPECT_EQ(dao.getRequestMonth(kConsNo, QStringLiteral("01")), QStringLiteral("20261201")); // 202612 is 6 characters: now - 4 days
    // Type 05 answers in months: six months back from 202612 gives 202606.
    EXPECT_EQ(dao.getRequestMonth(kConsNo, QStringLiteral("05")), QStringLiteral("202606"));
    EXPECT_EQ(dao.getRequestMonthV1(kConsNo), QStringLiteral("202701")); // after December comes January
}

TEST_F(RefreshRulesTest, HomePeriodWithoutAndWithCachedRows) {
    at(2026, 3, 2, 0, 30);
    // With no rows, type 05 counts six months back from March 2026, giving 202509, and type 01
    // four days back from 2 March, giving 20260226.
    EXPECT_EQ(QXRefreshRules::homePeriod({}, QStringLiteral("05")), QStringLiteral("202509"));
    EXPECT_EQ(QXRefreshRules::homePeriod({}, QStringLiteral("01")), QStringLiteral("20260226"));
    const QString old = QStringLiteral("20200101000000");
    // A period range counts from its first day: four days before 3 January 2026 is 30 December
    // 2025.
    EXPECT_EQ(QXRefreshRules::homePeriod({row(QStringLiteral("20260103-20260125"), old)}, QStringLiteral("01")),
              QStringLiteral("20251230"));
    // The placeholder date 19000101000000 is read as January 1900, so six months back is 189907
    // and four days back is 18991228; an unreadable UPDATE_DATE does not change that.
    EXPECT_EQ(QXRefreshRules::homePeriod({row(QStringLiteral("19000101000000"), old)}, QStringLiteral("05")),
              QStringLiteral("189907"));
    EXPECT_EQ(QXRefreshRules::homePeriod({row(QStringLiteral("19000101000000"), QStringLiteral("x"))}, QStringLiteral("02")),
              QStringLiteral("18991228"));
    // A period whose date cannot be read falls back to now minus four days.
    EXPECT_EQ(QXRefreshRules::homePeriod({row(QStringLiteral("2026x101"), old)}, QStringLiteral("02")),
              QStringLiteral("20260226"));
    // A bare month counts the same way: six months before 202601 is 202507.
    EXPECT_EQ(QXRefreshRules::homePeriod({row(QStringLiteral("202601"), old)}, QStringLiteral("05")), QStringLiteral("202507"));

    // Without months the placeholder row decides.
    QXConsReadHisDAO dao;
    dao.insertRead0911WithValues(row(QStringLiteral("19000101000000"), QString()));
    // The placeholder row was just stamped, so it blocks type 02 and nothing is requested.
    EXPECT_TRUE(dao.getRequestMonth(kConsNo, QStringLiteral("02")).isNull());
}

TEST_F(RefreshRulesTest, HistoryPageRulesAt10And11Seconds) {
    QXConsReadHisDAONew dao;
    at(2026, 8, 10);
    EXPECT_EQ(dao.getRequestMonth(kConsNo), QStringLiteral("202601")); // nothing stored in August: January
    EXPECT_EQ(dao.getRequestMonth1(kConsNo), QStringLiteral("202601"));
    at(2027, 1, 10);
    // December 2026 written at 2027-01-10 10:00; once 10 seconds have passed, the page asks for
    // the month after it, 202701.
    dao.insertReadObject(row(QStringLiteral("202612"), QString()));
    advance(10);
    EXPECT_TRUE(dao.getRequestMonth(kConsNo).isNull());
    advance(1);
    EXPECT_EQ(dao.getRequestMonth(kConsNo), QStringLiteral("202701"));
}

TEST_F(RefreshRulesTest, DaysBefore) {
    // Subtraction crosses month and year ends: 1 March minus 4 days is 25 February, and 2 January
    // 2027 minus 4 days is 29 December 2026; a date shorter than eight digits gives a null string.
    EXPECT_EQ(QXConsReadHisDAO::getDecreaseDateFromDate(QStringLiteral("20260301"), 4), QStringLiteral("20260225"));
    EXPECT_EQ(QXConsReadHisDAO::getDecreaseDateFromDate(QStringLiteral("20270102"), 4), QStringLiteral("20261229"));
    EXPECT_TRUE(QXConsReadHisDAO::getDecreaseDateFromDate(QStringLiteral("2026"), 4).isNull());
}
