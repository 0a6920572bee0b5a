/*
 * Exercises the home-page history cache QXConsReadHisDAO against the service double. Each request
 * goes out over the fixture's network, the reply is parsed and stored, and the listener hears
 * either a result, a service word, or "norefresh". Time moves only through advance(), starting
 * from the clock behind UPDATE_DATE 20260615100000, so refresh limits are checked to the second.
 * Requests take one comma-joined argument of customer, key and mode. The store helpers
 * QXHisMeterReadStore and QXRefreshRules are checked directly in the last test.
 */
#include "ConsumptionFixture.h"
#include "QXConsReadHisDAO.h"
#include "QXHisMeterReadStore.h"
#include "QXRefreshRules.h"

namespace {
// Periods of the rows, in the order the DAO returned them, for compact comparisons.
QStringList dates(const QList<QXHisMeterRead>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.THEDATE();
    return out;
}
} // namespace

class HistoryCacheTest : public ConsumptionFixture {
protected:
    void SetUp() override {
        ConsumptionFixture::SetUp();
        dao = std::make_unique<QXConsReadHisDAO>();
        dao->setDelegate(&listener);
    }
    // The cache is destroyed first; the fixture then drains pending events and detaches the
    // network manager.
    void TearDown() override {
        dao.reset();
        ConsumptionFixture::TearDown();
    }
    // The argument is "consno,key,mode"; the tests below use modes 01 and 05 for the postpaid
    // customer and 03 for the card meter.
    QString monthHistory(const QString& consNo, const QString& mode, const QString& key = kKey) {
        return ask(listener, [&] { dao->RequestDataV1(consNo + "," + key + "," + mode); });
    }
    QString path(const QString& tail) const { return QStringLiteral("/appv2/services/rest/") + tail; }

    CacheListener listener;
    std::unique_ptr<QXConsReadHisDAO> dao;
};

// The first call asks meter/<consno> with dtype "0 1 4" and thedate 20260611. It stores a year of
// months, of which resultSet lists seven, and stamps each row with the clock.
TEST_F(HistoryCacheTest, HomePageMonthHistoryIsStoredAndRefreshedAfter1800Seconds) {
    EXPECT_EQ(monthHistory(kPostpaid, "01"), QStringLiteral("success:1"));
    EXPECT_EQ(lastRequest().path, path("meter/" + kPostpaid));
    EXPECT_EQ(header("session_key"), kKey);
    EXPECT_EQ(header("consno"), kPostpaid);
    EXPECT_EQ(header("dtype"), QStringLiteral("0 1 4"));
    EXPECT_EQ(header("thedate"), QStringLiteral("20260611"));

    const QList<QXHisMeterRead> rows = dao->resultSet(kPostpaid);
    EXPECT_EQ(dates(rows), QStringList({"202605", "202604", "202603", "202602", "202601", "202512", "202511"}));
    EXPECT_EQ(rows.first().remand_money(), consumption->balanceOf(kPostpaid));
    EXPECT_EQ(rows.first().remand_thedate(), QStringLiteral("20260615"));
    EXPECT_EQ(rows.first().UPDATE_DATE(), QStringLiteral("20260615100000"));
    EXPECT_EQ(rows.first().PRICE_READ_F(), QStringLiteral("0.5583"));
    EXPECT_EQ(dao->resultSet(kPostpaid, QStringLiteral("202506")).size(), 1); // a year of months stored

    // The limit is 1800 seconds inclusive. At exactly 1800 the cache answers norefresh without
    // sending a request. One second later it asks again and restamps the rows to 10:00:00 plus
    // 1801 s, that is 20260615103001, without adding rows.
    const int sent = service.requests().size();
    advance(1800);
    EXPECT_EQ(monthHistory(kPostpaid, "01"), QStringLiteral("success:norefresh"));
    EXPECT_EQ(service.requests().size(), sent);
    advance(1);
    EXPECT_EQ(monthHistory(kPostpaid, "01"), QStringLiteral("success:1")); // same months: nothing new inserted
    EXPECT_EQ(dao->resultSet(kPostpaid).first().UPDATE_DATE(), QStringLiteral("20260615103001"));
    EXPECT_EQ(dao->resultSet(kPostpaid).size(), 7);
}

TEST_F(HistoryCacheTest, PrepaidModeAsksForMonths) {
    EXPECT_EQ(monthHistory(kPostpaid, "05"), QStringLiteral("success:1"));
    EXPECT_EQ(header("thedate"), QStringLiteral("202512"));
    EXPECT_EQ(dates(dao->resultSet(kPostpaid)), QStringList({"202605", "202604", "202603", "202602", "202601", "202512"}));
}

// A card meter has no months. Its remainder lands in a separate row, read by resultSet1990, with
// READ_TOTAL "-". Refreshing asks with thedate 18991228 and still leaves a single row.
TEST_F(HistoryCacheTest, CardMeterGetsThePrepaidRemainderRow) {
    EXPECT_EQ(monthHistory(kCardMeter, "03"), QStringLiteral("success:1"));
    EXPECT_TRUE(dao->resultSet(kCardMeter).isEmpty());
    const auto rows = dao->resultSet1990(kCardMeter);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().remand_money(), consumption->balanceOf(kCardMeter));
    EXPECT_EQ(rows.first().READ_TOTAL(), QStringLiteral("-"));
    advance(1801);
    EXPECT_EQ(monthHistory(kCardMeter, "03"), QStringLiteral("success:1"));
    EXPECT_EQ(header("thedate"), QStringLiteral("18991228"));
    EXPECT_EQ(dao->resultSet1990(kCardMeter).size(), 1);
}

// Service words arrive as successful data: an expired key gives sessionisold, an HTML page gives
// error, and a lone result word passes through. The empty reply instead reaches the listener as
// failed:404, and none of these replies stores a row.
TEST_F(HistoryCacheTest, ServiceWordsAndUnreadableReplies) {
    EXPECT_EQ(monthHistory(kPostpaid, "01", "expired"), QStringLiteral("success:sessionisold"));
    service.script("GET", path("meter/" + kPostpaid), sd::Reply::html("<html>502</html>"), 1);
    EXPECT_EQ(monthHistory(kPostpaid, "01"), QStringLiteral("success:error"));
    service.script("GET", path("meter/" + kPostpaid), sd::Reply::xml("<r><result>succeed</result></r>"), 1);
    EXPECT_EQ(monthHistory(kPostpaid, "01"), QStringLiteral("success:succeed"));
    service.script("GET", path("meter/" + kPostpaid), sd::Reply::empty(), 1);
    EXPECT_EQ(monthHistory(kPostpaid, "01"), QStringLiteral("failed:404"));
    EXPECT_TRUE(dao->resultSet(kPostpaid).isEmpty());
    // Only two fields, with no mode, and the cache answers error.
    EXPECT_EQ(ask(listener, [&] { dao->RequestDataV1(kPostpaid + "," + kKey); }), QStringLiteral("success:error"));
}

// A successful reply with an empty meter list still counts as a refresh. The stored months keep
// their remainder, take the new UPDATE_DATE, and make the next call answer norefresh.
TEST_F(HistoryCacheTest, EmptyMonthListMarksTheCachedMonthsFresh) {
    monthHistory(kPostpaid, "01");
    advance(1801);
    service.script("GET", path("meter/" + kPostpaid),
                   sd::Reply::xml("<r><result>succeed</result><consno>0101234567</consno><meter/></r>"), 1);
    EXPECT_EQ(monthHistory(kPostpaid, "01"), QStringLiteral("success:succeed"));
    const auto rows = dao->resultSet(kPostpaid);
    EXPECT_EQ(rows.first().UPDATE_DATE(), QStringLiteral("20260615103001"));
    EXPECT_EQ(rows.first().remand_money(), consumption->balanceOf(kPostpaid));
    EXPECT_EQ(monthHistory(kPostpaid, "01"), QStringLiteral("success:norefresh"));
}

TEST_F(HistoryCacheTest, RealTimeQueryStoresTheRemainderOnEveryRow) {
    monthHistory(kPostpaid, "01");
    // Within 1800 seconds of the month history, a real-time start is answered norefresh.
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealData(kKey, kPostpaid, "PUT"); }), QStringLiteral("success:norefresh"));
    advance(1801);
    const QString start = ask(listener, [&] { dao->RequestRealData(kKey, kPostpaid, "PUT"); });
    EXPECT_EQ(lastRequest().method, "PUT");
    EXPECT_EQ(lastRequest().path, path("money"));
    EXPECT_EQ(header("consno"), kPostpaid);
    // mid(8) strips "success:", leaving "<word>|<task id>".
    const QStringList started = start.mid(8).split('|');
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0], QStringLiteral("succeed"));
    const QString taskId = started[1];

    // A poll goes to money/<id> without a consno header and answers word|status|consno|task
    // id|money. The money field is "-" while the status is still 01.
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealDataV1(kKey, taskId, kPostpaid); }),
              "success:succeed|01|" + kPostpaid + "|" + taskId + "|-");
    EXPECT_EQ(lastRequest().path, path("money/" + taskId));
    EXPECT_FALSE(lastRequest().hasHeader("consno"));
    advance(3);
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealDataV1(kKey, taskId, kPostpaid); }),
              "success:succeed|02|" + kPostpaid + "|" + taskId + "|" + consumption->balanceOf(kPostpaid));
    // After the 02 poll every stored month row carries the remainder, dated by the query start
    // that the task id encodes and stamped with the poll time, 1801+3 seconds after 10:00:00.
    for (const auto& row : dao->resultSet(kPostpaid)) {
        EXPECT_EQ(row.remand_thedate(), QStringLiteral("20260615103001")); // the query's start, from the task id
        EXPECT_EQ(row.UPDATE_DATE(), QStringLiteral("20260615103004"));
    }
}

TEST_F(HistoryCacheTest, RealTimeResultTimeFromOtherTaskIds) {
    monthHistory(kPostpaid, "01");
    auto result = [](const QString& taskId, const QString& money) {
        return sd::Reply::xml(("<r><result>succeed</result><remand><status>02</status><consno>0101234567</consno>"
                               "<acct_id>" + taskId + "</acct_id>" + money + "</remand></r>").toUtf8());
    };
    // For the id A2606141230450099 the stored time is 20260614123045, the twelve digits after the
    // letter with "20" in front, and the money 77.70 lands on both the first and the last row.
    service.script("GET", path("money/A"), result("A2606141230450099", "<money>77.70</money>"), 1);
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealDataV1(kKey, "A", kPostpaid); }),
              QStringLiteral("success:succeed|02|0101234567|A2606141230450099|77.70"));
    EXPECT_EQ(dao->resultSet(kPostpaid).first().remand_thedate(), QStringLiteral("20260614123045"));
    EXPECT_EQ(dao->resultSet(kPostpaid).last().remand_money(), QStringLiteral("77.70"));

    // Too short to hold a time, or no money: answered, nothing stored.
    service.script("GET", path("money/A"), result("A26", "<money>1.00</money>"), 1);
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealDataV1(kKey, "A", kPostpaid); }),
              QStringLiteral("success:succeed|02|0101234567|A26|1.00"));
    // A task id too short to hold a time, or a reply with no money, is still answered with the
    // fields it has, using "-" for missing money. The stored rows keep 77.70.
    service.script("GET", path("money/A"), result("920260615100000", ""), 1);
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealDataV1(kKey, "A", kPostpaid); }),
              QStringLiteral("success:succeed|02|0101234567|920260615100000|-"));
    EXPECT_EQ(dao->resultSet(kPostpaid).first().remand_money(), QStringLiteral("77.70"));

    // Without a remand the reply is read as a month history.
    service.script("GET", path("money/A"), sd::Reply::xml("<r><result>succeed</result></r>"), 1);
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealDataV1(kKey, "A", kPostpaid); }), QStringLiteral("success:succeed"));
    service.script("GET", path("money/A"), sd::Reply::text("oops"), 1);
    // An unparseable poll reply answers exception with status 05 and dashes for the rest.
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealDataV1(kKey, "A", kPostpaid); }),
              QStringLiteral("success:exception|05|-|-|-"));
    service.script("PUT", path("money"), sd::Reply::text("oops"), 1);
    advance(1801);
    // An unparseable PUT reply, once the refresh limit has passed, answers just 05.
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealData(kKey, kPostpaid, "PUT"); }), QStringLiteral("success:05"));
}

// Without a mode field, the request goes to the his/meter route with thedate at the first of the
// current month and dtype "0 1 4". The listener hears only begin, so the wait watches the double's
// request count instead.
TEST_F(HistoryCacheTest, MonthRequestOfTheCacheRuleIsNotAnswered) {
    monthHistory(kPostpaid, "01");
    advance(1801);
    listener.events.clear();
    dao->RequestData(kPostpaid + "," + kKey);
    EXPECT_TRUE(waitUntil([&] { return service.requestsTo(path("his/meter/")).size() == 1; }));
    EXPECT_EQ(header("thedate"), QStringLiteral("20260601"));
    EXPECT_EQ(header("dtype"), QStringLiteral("0 1 4"));
    EXPECT_EQ(listener.events, QStringList({"begin"}));
}

// A reply's months land together or not at all: a month the database refuses leaves
// none of the reply stored (and is not reported as stored), so the next request asks
// again for all of them.
TEST_F(HistoryCacheTest, AReplysMonthsAreStoredAllOrNothing) {
    // The SQLite trigger aborts the insert of month 202602 only. Any other month of the reply
    // stored without it would show up in resultSet; none does, and the listener hears error.
    ASSERT_TRUE(dao->exeUpdate(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON HisMeterRead "
                                              "WHEN NEW.THEDATE='202602' BEGIN SELECT RAISE(ABORT, 'full'); END")));
    EXPECT_EQ(monthHistory(kPostpaid, "01"), QStringLiteral("success:error"));
    EXPECT_TRUE(dao->resultSet(kPostpaid).isEmpty());
    ASSERT_TRUE(dao->exeUpdate(QStringLiteral("DROP TRIGGER refuse")));
    // With the trigger dropped and the refresh limit passed, the same reply stores all seven
    // months.
    advance(1801);
    EXPECT_EQ(monthHistory(kPostpaid, "01"), QStringLiteral("success:1"));
    EXPECT_EQ(dao->resultSet(kPostpaid).size(), 7);
}

// A stored period of the month shape that is no month ("202613", "202600") is never shown
// as a month and goes with the next clean-up; real months and reading spans stay.
TEST_F(HistoryCacheTest, OnlyRealMonthsCountAsMonths) {
    const struct { const char* period; bool month; } periods[] = {
        {"202601", true}, {"202612", true}, {"202613", false}, {"202600", false}, {"202619", false}, {"2026051", false},
    };
    // isMonth accepts exactly six characters whose last two form a month from 01 to 12. That rules
    // out 13, 00, 19 and a seven-character period.
    for (const auto& p : periods) EXPECT_EQ(QXHisMeterReadStore::isMonth(p.period), p.month) << p.period;

    QXBaseDAO base;
    // A store over the HisMeterRead table with remainders ignored, used directly rather than
    // through a DAO request.
    QXHisMeterReadStore store(base, QStringLiteral("HisMeterRead"), QXHisMeterReadStore::Remainder::Ignored);
    const QString consNo = kPostpaid;
    const QString recent = QXBaseDAO::getLastAnyMonth(QXRefreshRules::currentMonth(), 1);
    const QString year = recent.left(4);
    // Two invalid months in the real month's year, the real month itself, and one reading span.
    const QStringList stored{year + "13", year + "00", recent, year + "0125-" + year + "0225"};
    for (const QString& period : stored) {
        QXHisMeterRead row;
        row.setCONS_NO(consNo);
        row.setTHEDATE(period);
        // insert must accept malformed periods too, so it is the filtering below that keeps them
        // out of view.
        ASSERT_TRUE(store.insert(row, false)) << period.toStdString();
    }
    // The Months listing shows only the real month. MonthsAndSpans also admits the span but still
    // leaves out the invalid month 13.
    EXPECT_EQ(dates(store.recent(consNo, 24, 50, QXHisMeterReadStore::Periods::Months)), QStringList{recent});
    EXPECT_FALSE(dates(store.recent(consNo, 24, 50, QXHisMeterReadStore::Periods::MonthsAndSpans)).contains(year + "13"));
    ASSERT_TRUE(store.removeMalformedPeriods(consNo));
    // After removeMalformedPeriods, the unfiltered listing holds only the real month and the span.
    // Both lists are sorted so the check ignores return order.
    QStringList left = dates(store.recent(consNo, 240, 50));
    left.sort();
    QStringList expected{recent, year + "0125-" + year + "0225"};
    expected.sort();
    EXPECT_EQ(left, expected);
}
