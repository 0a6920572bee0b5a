/*
 * Tests the record classes and DAOs against the database file. State is checked through the DAOs
 * and, through sqliteSays, through the sqlite3 tool reading the same file. Covered are the balance
 * table (one row per customer that never moves back in time) and the readings table (one row per
 * customer and day). Also covered are the month history selections, remainder spreading, the
 * six-row page table and the household comparison. Fields a record never set read back as the text
 * "(null)" through DAO queries, while records built in memory keep null QStrings.
 */
#include <QProcess>
#include "QXConsElectricDAO.h"
#include "QXConsReadElectricDAO.h"
#include "QXConsReadHisDAO.h"
#include "QXConsReadHisDAONew.h"
#include "QXDBHelper.h"
#include "QxTest.h"

namespace {
const QString kConsNo = QStringLiteral("0101234567");

// A balance row with a fixed monthly figure and refresh moment; tests vary only the amount and the
// remaining moment.
QXConsElectric balance(const QString& money, const QString& moment) {
    QXConsElectric e;
    e.setCONS_NO(kConsNo);
    e.setREMAINING_RMB(money);
    e.setREMAINING_DATE(moment);
    e.setELECTRIC_MONTH(QStringLiteral("12.00"));
    e.setUPDATE_DATE(QStringLiteral("20260615100000"));
    return e;
}

// A daily reading for the fixed customer with an empty secondary text.
QXConsReadElectric reading(const QString& day, const QString& total) {
    QXConsReadElectric r;
    r.setCONS_NO(kConsNo);
    r.setREAD_DATE(day);
    r.setREAD_TXT(total);
    r.setREAD_TXT_J(QStringLiteral(""));
    return r;
}

// A month row with a fixed total of 100, so tests can tell a stored total from a later one.
QXHisMeterRead month(const QString& consNo, const QString& theDate) {
    QXHisMeterRead m;
    m.setCONS_NO(consNo);
    m.setTHEDATE(theDate);
    m.setREAD_TOTAL(QStringLiteral("100"));
    return m;
}

// What the sqlite3 tool reads from the database file: an outside view of the stored texts.
QString sqliteSays(const QString& sql) {
    // Runs sqlite3 on the DAO's database file; a run past the hang limit returns a marker text
    // instead of output.
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QXDBHelper::getDatabasePath(), sql});
    if (!p.waitForFinished(QxTest::kHangLimitMs)) return QStringLiteral("<sqlite3 did not run>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
} // namespace

class RecordTablesTest : public QxTest {};

// The Values array is positional: index 0 feeds CONS_NO and index 14 UPDATE_DATE, and unfilled
// slots stay null. The row id comes from the constructor, and a default record has 0.
TEST_F(RecordTablesTest, RecordsKeepRowIdsAndNullFields) {
    QXConsElectric::Values v{};
    v[0] = kConsNo;
    v[14] = QStringLiteral("20260615100000");
    const QXConsElectric e(7, v);
    EXPECT_EQ(e.GetRowId(), 7);
    EXPECT_EQ(e.CONS_NO(), kConsNo);
    EXPECT_EQ(e.UPDATE_DATE(), QStringLiteral("20260615100000"));
    EXPECT_TRUE(e.REMAINING_RMB().isNull());
    EXPECT_EQ(QXConsReadElectric().GetRowId(), 0);

    // All kRowTextCount row texts are "x", yet the three remainder fields stay null, so they are
    // not among the row texts.
    std::array<QString, QXHisMeterRead::kRowTextCount> texts{};
    texts.fill(QStringLiteral("x"));
    const QXHisMeterRead m(3, texts);
    EXPECT_EQ(m.UPDATE_DATE(), QStringLiteral("x"));
    EXPECT_TRUE(m.remand_meterno().isNull());
    EXPECT_TRUE(m.remand_money().isNull());
    EXPECT_TRUE(m.remand_thedate().isNull());
}

// An insert whose remaining moment is older than the stored one is ignored. A later one replaces
// the amount and the other fields it brings, such as STEP_ECONOMY.
TEST_F(RecordTablesTest, BalanceRowIsKeptOnePerCustomerAndNeverMovesBackInTime) {
    QXConsElectricDAO dao;
    dao.insertObject(balance(QStringLiteral("50.00"), QStringLiteral("20260615090000")));
    dao.insertObject(balance(QStringLiteral("40.00"), QStringLiteral("20260615080000"))); // earlier figure
    ASSERT_EQ(dao.resultSet(kConsNo).size(), 1);
    EXPECT_EQ(dao.resultSet(kConsNo).first().REMAINING_RMB(), QStringLiteral("50.00"));

    QXConsElectric later = balance(QStringLiteral("45.00"), QStringLiteral("20260615093000"));
    later.setSTEP_ECONOMY(QStringLiteral("优"));
    dao.insertObject(later);
    const QXConsElectric stored = dao.resultSet(kConsNo).first();
    EXPECT_EQ(stored.REMAINING_RMB(), QStringLiteral("45.00"));
    EXPECT_EQ(stored.STEP_ECONOMY(), QStringLiteral("优"));
    EXPECT_EQ(stored.ESTIMATE_DAY(), QStringLiteral("(null)")); // never supplied
    EXPECT_NE(stored.GetRowId(), 0);

    // Without a balance only the derived fields and the refresh moment change.
    QXConsElectric derived;
    derived.setCONS_NO(kConsNo);
    derived.setELECTRIC_DAY(QStringLiteral("9.99"));
    derived.setELECTRIC_YEAR(QStringLiteral("1234.00"));
    derived.setUPDATE_DATE(QStringLiteral("20260615110000"));
    dao.insertObject(derived);
    const QXConsElectric after = dao.resultSet(kConsNo).first();
    EXPECT_EQ(after.REMAINING_RMB(), QStringLiteral("45.00"));
    EXPECT_EQ(after.REMAINING_DATE(), QStringLiteral("20260615093000"));
    EXPECT_EQ(after.ELECTRIC_DAY(), QStringLiteral("(null)")); // kept from before
    EXPECT_EQ(after.ELECTRIC_YEAR(), QStringLiteral("1234.00"));
    EXPECT_EQ(after.ELECTRIC_MONTH(), QStringLiteral("(null)"));
    EXPECT_EQ(after.UPDATE_DATE(), QStringLiteral("20260615110000"));
}

// A balance with no moment does not replace one that has a moment.
TEST_F(RecordTablesTest, BalanceWithoutMomentOnlyReplacesAnotherWithoutMoment) {
    QXConsElectricDAO dao;
    dao.insertObject(balance(QStringLiteral("50.00"), QStringLiteral("20260615090000")));
    dao.insertObject(balance(QStringLiteral("1.00"), QString()));
    EXPECT_EQ(dao.resultSet(kConsNo).first().REMAINING_RMB(), QStringLiteral("50.00"));

    // For a new customer a row without a moment is stored, and another without a moment replaces
    // it. sqlite3 prints NULL as an empty line, so "(null)" is stored as text.
    QXConsElectricDAO other;
    const QString consNo = QStringLiteral("0109876543");
    QXConsElectric e = balance(QStringLiteral("2.00"), QString());
    e.setCONS_NO(consNo);
    other.insertObject(e);
    EXPECT_EQ(other.resultSet(consNo).first().REMAINING_DATE(), QStringLiteral("(null)"));
    e.setREMAINING_RMB(QStringLiteral("3.00"));
    other.insertObject(e);
    EXPECT_EQ(other.resultSet(consNo).first().REMAINING_RMB(), QStringLiteral("3.00"));
    EXPECT_EQ(sqliteSays(QStringLiteral("SELECT REMAINING_DATE FROM ConsElectric WHERE CONS_NO='0109876543'")),
              QStringLiteral("(null)"));
}

// UpdateRealRead needs an existing row and returns false without one. On success it sets the
// amount and stamps both moments with the clock's now; UpdateRealReadWithDay stamps both with the
// given moment instead.
TEST_F(RecordTablesTest, RealTimeBalanceNeedsAnExistingRow) {
    QXConsElectricDAO dao;
    EXPECT_FALSE(dao.UpdateRealRead(kConsNo, QStringLiteral("10.00")));
    EXPECT_TRUE(dao.resultSet(kConsNo).isEmpty());
    dao.insertObject(balance(QStringLiteral("50.00"), QStringLiteral("20260615090000")));
    EXPECT_TRUE(dao.UpdateRealRead(kConsNo, QStringLiteral("10.00")));
    QXConsElectric e = dao.resultSet(kConsNo).first();
    EXPECT_EQ(e.REMAINING_RMB(), QStringLiteral("10.00"));
    EXPECT_EQ(e.REMAINING_DATE(), QStringLiteral("20260615100000"));
    EXPECT_EQ(e.UPDATE_DATE(), QStringLiteral("20260615100000"));
    EXPECT_TRUE(dao.UpdateRealReadWithDay(kConsNo, QStringLiteral("9.00"), QStringLiteral("20260101000000")));
    e = dao.resultSet(kConsNo).first();
    EXPECT_EQ(e.REMAINING_DATE(), QStringLiteral("20260101000000"));
    EXPECT_EQ(e.UPDATE_DATE(), QStringLiteral("20260101000000"));
    EXPECT_TRUE(dao.deleteAtRow(e.GetRowId()));
    EXPECT_TRUE(dao.resultSet(kConsNo).isEmpty());
}

// A second reading for the same day is not added, and the first total stays. A reading without a
// total is stored, which makes three rows, but no selection returns it.
TEST_F(RecordTablesTest, ReadingsOnePerDayAndThoseWithoutTotalAreInvisible) {
    QXConsElectricDAO dao;
    dao.insertReadObject(reading(QStringLiteral("20260525"), QStringLiteral("1000")));
    dao.insertReadObject(reading(QStringLiteral("20260525"), QStringLiteral("1999"))); // same day, from a reply
    dao.insertReadObject(reading(QStringLiteral("20260601"), QString()));
    dao.insertReadObject(reading(QStringLiteral("20260610"), QStringLiteral("1100")));
    EXPECT_EQ(sqliteSays(QStringLiteral("SELECT count(*) FROM ConsReadElectric")), QStringLiteral("3"));

    // Arguments are the customer, a date, a comparison operator, an order and a row limit; newest
    // first below a far date returns the two readings with totals.
    const auto latest = dao.resultReadSet(kConsNo, QStringLiteral("20990101"), QStringLiteral("<"), QStringLiteral("desc"), 5);
    ASSERT_EQ(latest.size(), 2);
    EXPECT_EQ(latest[0].READ_DATE(), QStringLiteral("20260610"));
    EXPECT_EQ(latest[1].READ_TXT(), QStringLiteral("1000"));
    EXPECT_EQ(latest[1].SUM_ELECTRIC(), QStringLiteral("(null)"));

    // A record read back carries its row id and overwrites its own row.
    QXConsReadElectric stored = latest[1];
    stored.setSUM_ELECTRIC(QStringLiteral("5.00"));
    dao.insertReadObject(stored);
    EXPECT_EQ(dao.resultReadSet(kConsNo, QStringLiteral("20260525"), QStringLiteral("="), QStringLiteral("asc"), 1)
                  .first().SUM_ELECTRIC(),
              QStringLiteral("5.00"));

    // The month selection uses "like" and returns one month-end reading here.
    const auto monthEnds = dao.resultMonthReadSet(kConsNo, QStringLiteral("20260425"), QStringLiteral("like"),
                                                  QStringLiteral("desc"), 13);
    ASSERT_EQ(monthEnds.size(), 1);
    EXPECT_EQ(monthEnds[0].READ_DATE(), QStringLiteral("20260525"));
    // Only known operators and orders reach the statement.
    EXPECT_TRUE(dao.resultReadSet(kConsNo, QStringLiteral("2"), QStringLiteral("< 'x' OR 1=1 --"), QStringLiteral("asc"), 5).isEmpty());
    EXPECT_TRUE(dao.resultReadSet(kConsNo, QStringLiteral("2"), QStringLiteral(">"), QStringLiteral("asc; DROP TABLE x"), 5).isEmpty());
}

TEST_F(RecordTablesTest, QuotesAreStoredAsTheyAre) {
    QXConsReadElectricDAO dao;
    // Quotes and statement text in the values are stored and read back verbatim.
    QXConsReadElectric r = reading(QStringLiteral("2026'0525"), QStringLiteral("1'); DELETE FROM ConsReadElectric; --"));
    r.setCONS_NO(QStringLiteral("01'23"));
    EXPECT_TRUE(dao.insertWithValues(r.values()));
    // A second insert for the same customer and day returns false.
    EXPECT_FALSE(dao.insertWithValues(r.values())); // same customer and day
    const auto all = dao.resultSet();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].CONS_NO(), QStringLiteral("01'23"));
    EXPECT_EQ(all[0].READ_TXT(), QStringLiteral("1'); DELETE FROM ConsReadElectric; --"));
    EXPECT_EQ(all[0].H_READ_DATE(), QStringLiteral("(null)"));
    // updateAtRow overwrites the row by id with the new values.
    EXPECT_TRUE(dao.updateAtRow(all[0].GetRowId(), reading(QStringLiteral("20260525"), QStringLiteral("7")).values()));
    EXPECT_EQ(dao.resultSet().first().READ_TXT(), QStringLiteral("7"));
    EXPECT_TRUE(dao.deleteAtRow(all[0].GetRowId()));
    EXPECT_TRUE(dao.resultSet().isEmpty());
}

TEST_F(RecordTablesTest, MonthHistorySelections) {
    QXConsReadHisDAO dao;
    // Now is 15 June 2026: seven months back is November 2025.
    for (const char* d : {"202510", "202511", "202605", "20260425-20260525", "19000101000000"})
        dao.insertRead0911WithValues(month(kConsNo, QString::fromLatin1(d)));
    dao.insertRead0911WithValues(month(QStringLiteral("0109876543"), QStringLiteral("202606")));

    QStringList dates;
    for (const auto& m : dao.resultSet(kConsNo)) dates << m.THEDATE();
    // resultSet returns the window's months newest first, periods included; resultSetV1 leaves the
    // period out, and the other customer never appears.
    EXPECT_EQ(dates, QStringList({"202605", "20260425-20260525", "202511"}));
    dates.clear();
    for (const auto& m : dao.resultSetV1(kConsNo)) dates << m.THEDATE();
    EXPECT_EQ(dates, QStringList({"202605", "202511"}));
    // resultSet1990 returns only the placeholder row, with its remainder read as text and its
    // refresh moment.
    const auto placeholder = dao.resultSet1990(kConsNo);
    ASSERT_EQ(placeholder.size(), 1);
    EXPECT_EQ(placeholder[0].THEDATE(), QStringLiteral("19000101000000"));
    EXPECT_EQ(placeholder[0].remand_money(), QStringLiteral("(null)")); // read back, as stored
    EXPECT_EQ(placeholder[0].UPDATE_DATE(), QStringLiteral("20260615100000"));

    const auto one = dao.resultSet(kConsNo, QStringLiteral("202605"));
    ASSERT_EQ(one.size(), 1);
    // Selecting a single month leaves the remainder null, unlike the text "(null)" the placeholder
    // selection returns.
    EXPECT_TRUE(one[0].remand_money().isNull()); // this selection leaves the remainder unread
    EXPECT_TRUE(dao.deleteReadAtRow(one[0].GetRowId()));
    EXPECT_TRUE(dao.resultSet(kConsNo, QStringLiteral("202605")).isEmpty());
}

// A month already stored keeps its total and remainder when written again; only its refresh moment
// moves, here one minute after advance(60).
TEST_F(RecordTablesTest, StoredMonthsAreNeverRewrittenAndKeepTheirRemainder) {
    QXConsReadHisDAO dao;
    QXHisMeterRead m = month(kConsNo, QStringLiteral("202605"));
    m.setRemand_money(QStringLiteral("50.00"));
    m.setRemand_thedate(QStringLiteral("20260601"));
    m.setRemand_meterno(QStringLiteral("M1"));
    dao.insertReadObject(m);
    dao.insertReadObject(month(kConsNo, QStringLiteral("202604")));

    advance(60);
    // A month derived from readings carries no remainder: the stored one stays.
    QXHisMeterRead derived = month(kConsNo, QStringLiteral("202605"));
    derived.setREAD_TOTAL(QStringLiteral("999"));
    dao.insertReadObject(derived);
    auto rows = dao.resultSet(kConsNo);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].READ_TOTAL(), QStringLiteral("100"));
    EXPECT_EQ(rows[0].remand_money(), QStringLiteral("50.00"));
    EXPECT_EQ(rows[0].UPDATE_DATE(), QStringLiteral("20260615100100"));
    EXPECT_EQ(rows[1].remand_money(), QStringLiteral("(null)"));

    // A reply's month with a remainder brings it to every row of the customer.
    QXHisMeterRead again = month(kConsNo, QStringLiteral("202604"));
    again.setRemand_money(QStringLiteral("42.00"));
    again.setRemand_thedate(QStringLiteral("20260615"));
    dao.insertReadObject(again);
    rows = dao.resultSet(kConsNo);
    for (const auto& r : rows) {
        EXPECT_EQ(r.remand_money(), QStringLiteral("42.00"));
        EXPECT_EQ(r.remand_thedate(), QStringLiteral("20260615"));
    }
    EXPECT_EQ(rows[0].remand_meterno(), QStringLiteral("M1"));
}

// The page table stores no remainder (NULL in the file) and keeps the first total of a month.
// Inserting months 1 to 8 leaves eight distinct months, of which six are kept.
TEST_F(RecordTablesTest, HistoryPageTableKeepsNoRemainder) {
    QXConsReadHisDAONew dao;
    QXHisMeterRead m = month(kConsNo, QStringLiteral("202605"));
    m.setRemand_money(QStringLiteral("50.00"));
    dao.insertReadObject(m);
    m.setREAD_TOTAL(QStringLiteral("7"));
    dao.insertReadObject(m);
    const auto rows = dao.resultSet(kConsNo);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].READ_TOTAL(), QStringLiteral("100"));
    EXPECT_TRUE(rows[0].remand_money().isNull());
    EXPECT_EQ(sqliteSays(QStringLiteral("SELECT count(*) FROM HisMeterReadNew WHERE REMAND_MONEY IS NULL")), QStringLiteral("1"));
    for (int i = 1; i <= 8; ++i) dao.insertReadObject(month(kConsNo, QStringLiteral("20260%1").arg(i)));
    EXPECT_EQ(dao.resultSet(kConsNo).size(), 6);
}

// ReadAna returns the share and points for a total bound as a number. 152.3 gives 37 and 80, while
// texts that are not numbers ("(null)", empty, "10 OR 1=1") give 0 and 70. " 90 " with spaces
// still reads as 90 and gives 59. The older DAO agrees on 152.3.
TEST_F(RecordTablesTest, HouseholdComparisonBindsTheTotalAsANumber) {
    QXConsReadHisDAONew dao;
    const struct { const char* total; const char* share; const char* points; } cases[] = {
        {"152.3", "37", "80"}, {"250", "18", "60"}, {"3000", "0", "40"}, {"(null)", "0", "70"},
        {"", "0", "70"}, {"10 OR 1=1", "0", "70"}, {" 90 ", "59", "90"}};
    for (const auto& c : cases) {
        QXHisMeterRead m = month(kConsNo, QStringLiteral("202605"));
        m.setREAD_TOTAL(QString::fromLatin1(c.total));
        EXPECT_EQ(dao.ReadAna(m), QStringList({QString::fromLatin1(c.share), QString::fromLatin1(c.points)})) << c.total;
    }
    QXConsReadHisDAO home;
    QXHisMeterRead m = month(kConsNo, QStringLiteral("202605"));
    m.setREAD_TOTAL(QStringLiteral("152.3"));
    EXPECT_EQ(home.ReadAna(m), QStringList({"37", "80"}));
}
