/*
 * Tests QXBaseDAO end to end against the app database. The cases cover bound-parameter updates and
 * queries, statement checks, typed row reads, all-or-nothing transactions, table-name filling, the
 * logout wipe, listener relay, and the date and base64 helpers. Each test resets the app and gets
 * a new DAO. `cli` reads the database through the sqlite3 tool, separately from the DAO's own
 * connection, so checks see only what was actually written.
 */
#include <QDir>
#include <QPointer>
#include <QTimeZone>
#include "AppDelegate.h"
#include "Paths.h"
#include "QXBaseDAO.h"
#include "QXDBHelper.h"
#include "QXQxPropConfig.h"
#include "QxTest.h"
#include "SqliteCli.h"

namespace {

class BaseDAOTest : public QxTest {
protected:
    // The app is reset before the DAO is built; TearDown releases the DAO first, then resets
    // again, in reverse order.
    void SetUp() override {
        QxTest::SetUp();
        AppDelegate::resetApp();
        dao = std::make_unique<QXBaseDAO>();
    }
    void TearDown() override {
        dao.reset();
        AppDelegate::resetApp();
        QxTest::TearDown();
    }
    QStringList cli(const QString& sql) const { return sqliteCli(QXDBHelper::getDatabasePath(), sql); }
    // `count` concatenates the table name into the statement, and a missing output line reads as
    // 0.
    int count(const QString& table) const { return cli("select count(*) from " + table).value(0).toInt(); }

    std::unique_ptr<QXBaseDAO> dao;
};

// A listener that records what reaches it.
class RecordingListener : public QObject, public QXRequestDelegate {
public:
    void BeginRequest() override { calls << "begin"; }
    void SuccessRequest(const QByteArray& data) override { calls << "success:" + QString::fromUtf8(data) + (data.isNull() ? "<none>" : ""); }
    void FailedRequest(const QString& error) override { calls << "failed:" + error; }
    QStringList calls;
};

} // namespace

TEST_F(BaseDAOTest, BoundValuesAreStoredExactlyAndCannotInject) {
    // The text closes a quote and appends a DELETE. Stored as a bound value, it must come back
    // unchanged while ORGCITY keeps its row.
    const QString hostile = "O'Brien'); DELETE FROM ORGCITY; --\"电\"";
    ASSERT_TRUE(cli("INSERT INTO ORGCITY(ORGNO) VALUES ('keep')").isEmpty());
    // A null QVariant binds SQL NULL, which the check reads back as "1".
    EXPECT_TRUE(dao->exeUpdate("INSERT INTO QxUser(USER_NAME,USER_PHONE) VALUES (?,?)", {hostile, QVariant()}));
    EXPECT_EQ(cli("select USER_NAME, USER_PHONE is null from QxUser"), QStringList{hostile + "|1"});
    EXPECT_EQ(count("ORGCITY"), 1);
    // The same value as a condition finds exactly that row.
    EXPECT_TRUE(dao->isExists("SELECT COUNT(*) FROM QxUser WHERE USER_NAME = ?", {hostile}));
}

TEST_F(BaseDAOTest, RefusesTextsThatDoNotMatchTheirValues) {
    ASSERT_TRUE(cli("INSERT INTO ORGCITY(ORGNO) VALUES ('keep')").isEmpty());
    // Two statements in one text: nothing runs.
    EXPECT_FALSE(dao->exeUpdate("DELETE FROM QxUser; DELETE FROM ORGCITY"));
    EXPECT_EQ(count("ORGCITY"), 1);
    // A bind list shorter or longer than the placeholders is refused before anything runs, and an
    // error text is left behind.
    EXPECT_FALSE(dao->exeUpdate("DELETE FROM ORGCITY WHERE ORGNO = ?"));             // value missing
    EXPECT_FALSE(dao->exeUpdate("DELETE FROM ORGCITY WHERE ORGNO = ?", {"a", "b"})); // value too many
    EXPECT_EQ(count("ORGCITY"), 1);
    EXPECT_FALSE(dao->lastError().isEmpty());
    // Blanks and a comment after the one statement are fine.
    EXPECT_TRUE(dao->exeUpdate("DELETE FROM ORGCITY WHERE ORGNO = ?; -- done\n", {"none"}));
}

TEST_F(BaseDAOTest, QueryRowsReadTypedByNameOrIndex) {
    // The integer 12 is bound into a TEXT column, and the version is bound as NULL.
    ASSERT_TRUE(dao->exeUpdate("INSERT INTO QxPropConfig(QX_PROP_TYPE,QX_PROP_ID,QX_PROP_NAME,QX_ORDER_ID,QX_PROP_VERSION)"
                               " VALUES (?,?,?,?,?)",
                               {"t", "ORG", "供电单位", 12, QVariant()}));
    // The first insert is expected to get rowid 1, so QxPropConfig starts empty in each test.
    EXPECT_EQ(dao->lastInsertRowId(), 1);
    const QXRowSet rows = dao->exeQuery("SELECT * FROM QxPropConfig WHERE QX_PROP_ID = ?", {"ORG"});
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.size(), 1);
    const auto& row = rows[0];
    EXPECT_EQ(row.toInt("ROW_ID"), 1);
    EXPECT_EQ(row.text("QX_PROP_NAME"), "供电单位");
    EXPECT_EQ(row.text("qx_prop_id"), "ORG");   // names ignore case
    EXPECT_EQ(row.text("QX_ORDER_ID"), "12");   // TEXT column: stored as text
    EXPECT_EQ(row.toDouble("QX_ORDER_ID"), 12.0);
    EXPECT_TRUE(row.isNull("QX_PROP_VERSION"));
    // NULL columns and unknown names both read as a non-null empty string.
    EXPECT_FALSE(row.text("QX_PROP_VERSION").isNull()); // NULL reads as "", never absent
    EXPECT_EQ(row.text("QX_PROP_VERSION"), "");
    EXPECT_EQ(row.text("NO_SUCH_COLUMN"), "");

    const QXQxPropConfig config(row.toInt("ROW_ID"), row.text("QX_PROP_TYPE"), row.text("QX_PROP_ID"),
                                row.text("QX_PROP_NAME"), row.text("QX_ORDER_ID"), row.text("QX_PROP_VERSION"));
    EXPECT_EQ(config.GetRowId(), 1);
    EXPECT_EQ(config.QX_PROP_NAME(), "供电单位");

    // PQ_DISTRIBUTION holds rows at creation; its last row is read by column index rather than by
    // name.
    const QXRowSet real = dao->exeQuery("SELECT CONS_PERCENT, RANGE_E FROM PQ_DISTRIBUTION ORDER BY ROWID DESC LIMIT 1");
    ASSERT_EQ(real.size(), 1);
    EXPECT_EQ(real[0].toDouble(0), 0.2);
    EXPECT_EQ(real[0].toInt(1), 999999999);
    EXPECT_EQ(real[0].text(0), "0.2");
}

TEST_F(BaseDAOTest, FailedQueriesGiveNoRows) {
    // An empty statement fails like a bad one: `ok()` is false and there are no rows.
    for (const QString& sql : {QString("SELECT * FROM NoSuchTable"), QString("SELEC nonsense"), QString()}) {
        const QXRowSet rows = dao->exeQuery(sql);
        EXPECT_FALSE(rows.ok()) << sql.toStdString();
        EXPECT_TRUE(rows.isEmpty());
    }
}

// The cases expect true only when the query returns a row whose first column is above zero. No
// row, a negative value or a syntax error each give false.
TEST_F(BaseDAOTest, IsExistsOnlyForAPositiveFirstColumn) {
    ASSERT_TRUE(dao->exeUpdate("INSERT INTO USER_CONS_RELA(CONSNO) VALUES (?)", {"3300"}));
    const struct { const char* sql; QVariantList binds; bool expected; } cases[] = {
        {"SELECT COUNT(*) FROM USER_CONS_RELA WHERE CONSNO = ?", {"3300"}, true},
        {"SELECT COUNT(*) FROM USER_CONS_RELA WHERE CONSNO = ?", {"9999"}, false},
        {"SELECT CONSNO FROM USER_CONS_RELA WHERE 0", {}, false}, // no row
        {"SELECT -1", {}, false},
        {"SELECT COUNT(* FROM USER_CONS_RELA", {}, false}, // syntax error
    };
    for (const auto& c : cases) EXPECT_EQ(dao->isExists(c.sql, c.binds), c.expected) << c.sql;
}

TEST_F(BaseDAOTest, SQLFillsOnlyKnownTableNames) {
    EXPECT_EQ(QXBaseDAO::SQL("SELECT * FROM %1 ", "ConsReadElectric"), "SELECT * FROM ConsReadElectric ");
    // Case counts: "qxuser" is refused although QxUser is accepted. Internal tables, statement
    // text and an empty name are refused too.
    for (const QString& bad : {QString("QxUser; DROP TABLE ORGCITY"), QString("sqlite_master"), QString("qxuser"), QString()})
        EXPECT_TRUE(QXBaseDAO::SQL("DELETE FROM %1", bad).isNull()) << bad.toStdString();
    EXPECT_TRUE(QXBaseDAO::SQL("DELETE FROM QxUser", "QxUser").isNull()); // no placeholder
    // The null text from a refused fill makes `exeUpdate` fail.
    EXPECT_FALSE(dao->exeUpdate(QXBaseDAO::SQL("DELETE FROM %1", "Unknown")));
}

// `exeUpdates` runs every statement in one transaction. The failing middle statement undoes the
// first insert.
TEST_F(BaseDAOTest, TransactionsCommitAllOrNothing) {
    const QString insert = "INSERT INTO HisMeterRead(CONS_NO,THEDATE) VALUES (?,?)";
    // A failing statement in the middle: nothing of the write stays.
    EXPECT_FALSE(dao->exeUpdates({{insert, {"1", "202601"}}, {"INSERT INTO NoSuchTable VALUES (?)", {1}}, {insert, {"1", "202602"}}}));
    EXPECT_EQ(count("HisMeterRead"), 0);
    // A body that fails a statement but still answers true is rolled back too.
    EXPECT_FALSE(dao->exeTransaction([&](QXTransaction& t) {
        t.exec(insert, {"1", "202601"});
        t.exec(insert, {"1"});
        return true;
    }));
    // A body returning false rolls back its successful insert.
    EXPECT_FALSE(dao->exeTransaction([&](QXTransaction& t) { return t.exec(insert, {"1", "202601"}) && false; }));
    EXPECT_EQ(count("HisMeterRead"), 0);

    EXPECT_TRUE(dao->exeTransaction([&](QXTransaction& t) {
        t.exec("DELETE FROM HisMeterRead WHERE CONS_NO = ?", {"1"});
        for (const char* month : {"202601", "202602", "202603"}) t.exec(insert, {"1", month});
        // The count inside the transaction sees its own uncommitted inserts, so true commits the
        // three rows in order.
        return t.query("SELECT COUNT(*) FROM HisMeterRead").at(0).toInt(0) == 3;
    }));
    EXPECT_EQ(cli("select THEDATE from HisMeterRead order by row_id"), (QStringList{"202601", "202602", "202603"}));
}

TEST_F(BaseDAOTest, LogOutWipesTheUserTablesAndKeepsPublishedContent) {
    // One default row goes into every table, so the check shows exactly which tables the wipe
    // empties.
    for (const QString& table : QXDBHelper::tableNames()) {
        if (table == "PQ_DISTRIBUTION") continue; // seeded already
        ASSERT_TRUE(cli("INSERT INTO " + table + " DEFAULT VALUES").isEmpty());
    }
    dao->logOut();
    for (const QString& table : QXDBHelper::tableNames()) {
        const bool wiped = QStringList{"QxUser", "USER_CONS_RELA", "HisMeterRead", "HisMeterReadNew", "ConsReadElectric"}
                               .contains(table);
        EXPECT_EQ(count(table) == 0, wiped) << table.toStdString();
    }
    // Again on the now empty tables: every delete still succeeds.
    dao->logOut();
    // Deleting from empty tables is not an error, so no error text is set.
    EXPECT_TRUE(dao->lastError().isNull());
}

// The app-level logout empties the user table, keeps ORGCITY and clears the chosen consumer
// number.
TEST_F(BaseDAOTest, SessionLogOutRunsTheWipeFirst) {
    ASSERT_TRUE(cli("INSERT INTO QxUser(USER_PHONE) VALUES ('13800000000'); INSERT INTO ORGCITY(ORGNO) VALUES ('1')").isEmpty());
    AppDelegate::App()->setChoseConsNo("3300");
    AppDelegate::App()->logOut();
    EXPECT_EQ(count("QxUser"), 0);
    EXPECT_EQ(count("ORGCITY"), 1);
    EXPECT_EQ(AppDelegate::App()->ChoseConsNo(), "");
}

// After the listener is deleted, `delegate()` reports none. The later calls then have no target
// and must simply return.
TEST_F(BaseDAOTest, RelaysRequestCallbacksToALiveListenerOnly) {
    dao->BeginRequest(); // no listener: nothing happens
    auto* listener = new RecordingListener;
    dao->setDelegate(listener);
    dao->BeginRequest();
    dao->SuccessRequest("<reply/>");
    dao->FailedRequest("404");
    dao->FailedRequest("0");
    // The trace shows the success payload arriving as a null array, and both failure texts passing
    // through unchanged.
    EXPECT_EQ(listener->calls, (QStringList{"begin", "success:<none>", "failed:404", "failed:0"}));
    delete listener;
    EXPECT_EQ(dao->delegate(), nullptr);
    dao->BeginRequest();
    dao->SuccessRequest("x");
    dao->FailedRequest("0");
}

// The result is the latest 25th strictly before the date. From the 26th on it is the 25th of the
// same month; up to the 25th it is the 25th of the previous month, across year ends. Text of the
// wrong length, including empty text, comes back unchanged.
TEST_F(BaseDAOTest, LastMonthDateIsTheLatest25thBefore) {
    const struct { const char* in; const char* out; } cases[] = {
        {"20260125", "20251225"}, {"20260126", "20260125"}, {"20260101", "20251225"}, {"20260325", "20260225"},
        {"20260315", "20260225"}, {"20261231", "20261225"}, {"20261226", "20261225"}, {"20260131", "20260125"},
        {"2026012", "2026012"},   {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QXBaseDAO::getLastMonthDate(c.in), c.out) << c.in;
}

// Up to and including 25 December the result is the previous year's 25 December; after it, the
// same year's.
TEST_F(BaseDAOTest, LastYearDateIsTheLatest25DecemberBefore) {
    const struct { const char* in; const char* out; } cases[] = {
        {"20261224", "20251225"}, {"20261225", "20251225"}, {"20261226", "20261225"}, {"20261231", "20261225"},
        {"20260101", "20251225"}, {"20261130", "20251225"}, {"2026122", "2026122"},
    };
    for (const auto& c : cases) EXPECT_EQ(QXBaseDAO::getLastYearDate(c.in), c.out) << c.in;
}

// Positive n moves back n months and negative n forward. Month 3 back 7 gives month 8 of the year
// before, and 25 back from a January gives December three calendar years earlier. Eight-digit
// input yields six digits, while four or five digits come back unchanged.
TEST_F(BaseDAOTest, LastAnyMonthMovesAcrossYearsBothWays) {
    const struct { const char* in; int n; const char* out; } cases[] = {
        {"202601", 1, "202512"},   {"202612", -1, "202701"}, {"202603", 6, "202509"}, {"202603", 7, "202508"},
        {"202601", 11, "202502"},  {"202601", -11, "202612"}, {"202606", 0, "202606"}, {"20260315", 1, "202602"},
        {"202601", 25, "202312"},  {"202612", -13, "202801"}, {"2026", 1, "2026"},     {"20261", 1, "20261"},
    };
    for (const auto& c : cases) EXPECT_EQ(QXBaseDAO::getLastAnyMonth(c.in, c.n), c.out) << c.in << " " << c.n;
}

// The cases show `getStringFromNow` formatting the clock time four days earlier, across a leap day
// in the second case. `getStringFromCurrentNow` formats the clock time itself.
TEST_F(BaseDAOTest, NowHelpersUseTheClockInLocalTime) {
    clock().setNow(QDateTime(QDate(2026, 3, 5), QTime(0, 10, 0)));
    EXPECT_EQ(QXBaseDAO::getStringFromNow("yyyyMMdd"), "20260301");
    EXPECT_EQ(QXBaseDAO::getStringFromNow("yyyyMMddHHmmss"), "20260301001000");
    EXPECT_EQ(QXBaseDAO::getStringFromCurrentNow("MM"), "03");
    clock().setNow(QDateTime(QDate(2028, 3, 3), QTime(23, 59, 59)));
    EXPECT_EQ(QXBaseDAO::getStringFromNow("yyyyMMdd"), "20280228"); // across a leap day
    clock().setNow(QDateTime(QDate(2026, 1, 2), QTime(8, 0, 0)));
    EXPECT_EQ(QXBaseDAO::getStringFromNow("yyyyMMdd"), "20251229");
}

// Only eight digits forming a real date parse, at midnight. The formatted text is checked only for
// its leading "yyyy-MM-dd HH:mm:ss " part, and an invalid date formats as empty.
TEST_F(BaseDAOTest, DatesFromAndToText) {
    const QDateTime d = QXBaseDAO::dateFromString("20260125");
    EXPECT_EQ(d, QDateTime(QDate(2026, 1, 25), QTime(0, 0)));
    EXPECT_TRUE(QXBaseDAO::stringFromDate(d).startsWith("2026-01-25 00:00:00 "));
    for (const char* bad : {"2026012", "20260230", "2026-1-25", "202601251", "abcdefgh", ""})
        EXPECT_FALSE(QXBaseDAO::dateFromString(bad).isValid()) << bad;
    EXPECT_EQ(QXBaseDAO::stringFromDate(QDateTime()), "");
}

// The text is encoded as UTF-8 before base64, with padding. The 60-character case shows no line
// breaks in 80 output characters.
TEST_F(BaseDAOTest, Base64OfUtf8TextBothWays) {
    const struct { QString text; const char* base64; } cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"电费", "55S16LS5"},
        {QString(60, u'x'), "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QXBaseDAO::stringToBase64String(c.text), c.base64);
        EXPECT_EQ(QXBaseDAO::base64StringToString(c.base64), c.text);
    }
    // Input that is not base64 decodes to an empty string.
    EXPECT_EQ(QXBaseDAO::base64StringToString("*not base64*"), "");
}

// A null C string gives an empty, non-null QString.
TEST_F(BaseDAOTest, ColumnTextNullIsEmpty) {
    EXPECT_EQ(QXBaseDAO::myUTF8String(nullptr), "");
    EXPECT_FALSE(QXBaseDAO::myUTF8String(nullptr).isNull());
    EXPECT_EQ(QXBaseDAO::myUTF8String("电费"), "电费");
}
