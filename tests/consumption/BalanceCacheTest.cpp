/*
 * Drives QXConsElectricDAO against the fixture's service double and checks each result. A test
 * asks for a balance, a real-time balance, month-end readings or a day's reading. It then checks
 * the request the double received, the string the listener got, and the rows the DAO stored.
 * Expected values come from the double's own registers through kwh, so the tests hold for whatever
 * readings it serves. The manual clock starts at 10:00:00 on 15 June 2026 and is moved to test the
 * 1800-second refresh limits.
 */
#include "AlertView.h"
#include "ConsumptionFixture.h"
#include "QXConsElectricDAO.h"
#include "QXConsReadHisDAO.h"

class BalanceCacheTest : public ConsumptionFixture {
protected:
    // The DAO is made after the fixture's SetUp and its listener set at once, so every event of a
    // test reaches listener.
    void SetUp() override {
        ConsumptionFixture::SetUp();
        dao = std::make_unique<QXConsElectricDAO>();
        dao->setDelegate(&listener);
    }
    // The DAO is destroyed before the fixture tears down, while everything the fixture set up is
    // still in place.
    void TearDown() override {
        dao.reset();
        ConsumptionFixture::TearDown();
    }
    // The registers the double holds for that customer on that day.
    sd::ConsumptionService::Registers reg(int y, int m, int d, const QString& consNo = kPostpaid) const {
        return consumption->registersOn(consNo, QDate(y, m, d));
    }
    // Reads the stored reading for exactly that day, and returns an empty reading when there is
    // none.
    QXConsReadElectric storedReading(const QString& day) {
        const auto rows = dao->resultReadSet(kPostpaid, day, QStringLiteral("="), QStringLiteral("asc"), 1);
        return rows.isEmpty() ? QXConsReadElectric() : rows.first();
    }

    CacheListener listener;
    std::unique_ptr<QXConsElectricDAO> dao;
};

TEST_F(BalanceCacheTest, BalanceAndReadingsAreStoredWithTheDerivedUse) {
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); }), QStringLiteral("success:nil"));
    EXPECT_EQ(listener.events.first(), QStringLiteral("begin"));
    EXPECT_EQ(lastRequest().method, "GET");
    EXPECT_EQ(lastRequest().path, QStringLiteral("/appv2/services/rest/meter/") + kPostpaid);
    EXPECT_EQ(header("session_key"), kKey);
    EXPECT_EQ(header("dtype"), QStringLiteral("0 1 2 4"));
    EXPECT_EQ(header("thedate"), QStringLiteral("20260611")); // four days back
    EXPECT_TRUE(lastRequest().body.isEmpty());

    const QList<QXConsElectric> rows = dao->resultSet(kPostpaid);
    ASSERT_EQ(rows.size(), 1);
    const QXConsElectric& e = rows.first();
    // The day's use is the difference between the readings of 11 and 10 June. The month's use runs
    // from the reading of 25 May.
    const auto latest = reg(2026, 6, 11), previous = reg(2026, 6, 10), monthStart = reg(2026, 5, 25);
    EXPECT_EQ(e.REMAINING_RMB(), consumption->balanceOf(kPostpaid));
    // The update time is the clock's time at the request, 10:00:00, and the remaining date is
    // midnight of the same day.
    EXPECT_EQ(e.REMAINING_DATE(), QStringLiteral("20260615000000"));
    EXPECT_EQ(e.UPDATE_DATE(), QStringLiteral("20260615100000"));
    EXPECT_EQ(e.ELECTRIC_DAY(), kwh(latest.total - previous.total));
    EXPECT_EQ(e.ELECTRIC_BEGIN_DAY(), QStringLiteral("20260611"));
    // STEP_WATER holds the day of the previous reading, and ELECTRIC_END_DAY holds the month-start
    // day.
    EXPECT_EQ(e.STEP_WATER(), QStringLiteral("20260610"));
    EXPECT_EQ(e.ELECTRIC_END_DAY(), QStringLiteral("20260525"));
    EXPECT_EQ(e.ELECTRIC_MONTH(), kwh(latest.total - monthStart.total));
    EXPECT_EQ(e.ELECTRIC_YEAR(), kwh(latest.total - monthStart.total)); // nothing stored before 25 May
    EXPECT_EQ(e.STEP_ECONOMY(), QStringLiteral("良"));                 // flat above valley, peak below flat
    // A value never set reads back as the text "(null)".
    EXPECT_EQ(e.ESTIMATE_DAY(), QStringLiteral("(null)"));

    const QXConsReadElectric r = storedReading(QStringLiteral("20260611"));
    EXPECT_EQ(r.READ_TXT(), kwh(latest.total));
    EXPECT_EQ(r.H_READ_TXT(), kwh(previous.total));
    EXPECT_EQ(r.H_READ_DATE(), QStringLiteral("20260610"));
    EXPECT_EQ(r.SUM_ELECTRIC(), e.ELECTRIC_DAY());
    EXPECT_EQ(r.F_ELECTRIC(), kwh(latest.peak - previous.peak));
    EXPECT_EQ(r.G_ELECTRIC(), kwh(latest.valley - previous.valley));
    EXPECT_EQ(r.J_ELECTRIC(), QStringLiteral("0.00"));
    EXPECT_EQ(storedReading(QStringLiteral("20260525")).READ_TXT(), kwh(monthStart.total));
    EXPECT_EQ(storedReading(QStringLiteral("20260525")).SUM_ELECTRIC(), QStringLiteral("(null)")); // only the latest
}

TEST_F(BalanceCacheTest, BalanceIsAskedForAgainOnlyAfter1800Seconds) {
    ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); });
    // The count of requests the double has seen so far, so that later checks can prove nothing
    // more was sent.
    const int sent = service.requests().size();
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); }), QStringLiteral("success:norefresh"));
    advance(1800);
    // At exactly 1800 seconds the cached balance still stands. Only one second more lets a new
    // request go out.
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); }), QStringLiteral("success:norefresh"));
    EXPECT_EQ(service.requests().size(), sent);
    // Cached answers send nothing and report no begin.
    EXPECT_FALSE(listener.events.contains(QStringLiteral("begin")));
    advance(1);
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); }), QStringLiteral("success:nil"));
    EXPECT_EQ(service.requests().size(), sent + 1);
    // A request string without the session-key part gives success:error.
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid); }), QStringLiteral("success:error"));
}

TEST_F(BalanceCacheTest, RealTimeBalanceQuery) {
    ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); });
    advance(3600);
    // mid(8) strips the eight characters of "success:", leaving the task id.
    const QString taskId = ask(listener, [&] { dao->RequestRealData(kKey, kPostpaid); }).mid(8);
    EXPECT_EQ(lastRequest().method, "PUT");
    EXPECT_EQ(lastRequest().path, QStringLiteral("/appv2/services/rest/money"));
    EXPECT_EQ(header("consno"), kPostpaid);
    // The task id is "9" followed by the clock's time, 11:00:00, which is 3600 seconds after the
    // start.
    EXPECT_TRUE(taskId.startsWith(QStringLiteral("920260615110000"))) << taskId.toStdString();
    EXPECT_EQ(dao->requestType(), 0);

    EXPECT_EQ(ask(listener, [&] { dao->RequestRealResult(kKey, taskId); }), QStringLiteral("success:-1")); // not ready
    EXPECT_EQ(lastRequest().path, QStringLiteral("/appv2/services/rest/money/") + taskId);
    // Five seconds later, the double has the balance ready.
    advance(5);
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealResult(kKey, taskId); }),
              QStringLiteral("success:") + consumption->balanceOf(kPostpaid));
    const QXConsElectric e = dao->resultSet(kPostpaid).first();
    // Both dates become the time of that answer, 11:00:05.
    EXPECT_EQ(e.REMAINING_DATE(), QStringLiteral("20260615110005"));
    EXPECT_EQ(e.UPDATE_DATE(), QStringLiteral("20260615110005"));

    // Within 1800 s of that figure: refused on screen, nothing sent, and no data.
    const int sent = service.requests().size();
    // 1800 seconds after 11:00:05 is still within the limit, so the request is refused.
    advance(1800);
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealData(kKey, kPostpaid); }), QStringLiteral("success:nil"));
    ASSERT_EQ(pf::AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(pf::AlertView::topmost()->title(), QStringLiteral("提示信息"));
    EXPECT_EQ(pf::AlertView::topmost()->message(), QStringLiteral("30分钟内只能刷新一次！"));
    EXPECT_EQ(pf::AlertView::topmost()->buttons(), QStringList({"确定"}));
    // The real-time figure also restarts the cached balance's limit.
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); }), QStringLiteral("success:norefresh"));
    EXPECT_EQ(service.requests().size(), sent);
}

TEST_F(BalanceCacheTest, RealTimeResultsThatStoreNothing) {
    // A card meter's query fails.
    const QString taskId = ask(listener, [&] { dao->RequestRealData(kKey, kCardMeter); }).mid(8);
    // A failed query for the card meter gives -100.
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealResult(kKey, taskId); }), QStringLiteral("success:-100"));

    const QString path = QStringLiteral("/appv2/services/rest/money/T1");
    auto result = [](const QByteArray& remand) {
        return sd::Reply::xml("<response><result>succeed</result><remand>" + remand + "</remand></response>");
    };
    // Done, for a customer without a stored balance: the money, but no row appears.
    service.script("GET", path, result("<consno>0101234567</consno><status>02</status><money>5.00</money><acct_id>T1</acct_id>"), 1);
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealResult(kKey, "T1"); }), QStringLiteral("success:5.00"));
    EXPECT_TRUE(dao->resultSet(kPostpaid).isEmpty());

    // Stores a balance first, so the later results can be checked against a row that exists.
    ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); });
    // Done without any money: nothing to store, no balance to show.
    service.script("GET", path, result("<consno>0101234567</consno><status>02</status><acct_id>T1</acct_id>"), 1);
    // -1 means no balance to show, and the stored row keeps its earlier amount.
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealResult(kKey, "T1"); }), QStringLiteral("success:-1"));
    EXPECT_EQ(dao->resultSet(kPostpaid).first().REMAINING_RMB(), consumption->balanceOf(kPostpaid));
    service.script("GET", path, sd::Reply::xml("<response><result>sessionisold</result></response>"), 1);
    // An old session and a reply that is not XML both give -100, and neither changes the stored
    // balance.
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealResult(kKey, "T1"); }), QStringLiteral("success:-100"));
    service.script("GET", path, sd::Reply::text("<html>"), 1);
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealResult(kKey, "T1"); }), QStringLiteral("success:-100"));
    EXPECT_EQ(dao->resultSet(kPostpaid).first().REMAINING_RMB(), consumption->balanceOf(kPostpaid));

    service.script("PUT", "/appv2/services/rest/money", sd::Reply::xml("<response><result>sessionisold</result></response>"), 1);
    // 1801 seconds moves past the limit set by the balance stored at the start of this test, so
    // the PUT is really sent.
    advance(1801);
    EXPECT_EQ(ask(listener, [&] { dao->RequestRealData(kKey, kPostpaid); }), QStringLiteral("success:-3"));
}

TEST_F(BalanceCacheTest, MonthEndReadingsBecomeMonthRows) {
    EXPECT_EQ(ask(listener, [&] { dao->RequesMonthReadData(kKey, kPostpaid); }), QStringLiteral("success:nil"));
    EXPECT_EQ(lastRequest().path, QStringLiteral("/appv2/services/rest/his/read/") + kPostpaid);
    EXPECT_EQ(header("thedate"), QStringLiteral("20251125")); // seven months back in June
    EXPECT_EQ(dao->requestType(), 0);

    QXConsReadHisDAO history;
    const QList<QXHisMeterRead> rows = history.resultSet(kPostpaid);
    // Seven month-end readings, 25 November to 25 May, give six month rows, newest first.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.first().THEDATE(), QStringLiteral("20260425-20260525"));
    EXPECT_EQ(rows.last().THEDATE(), QStringLiteral("20251125-20251225"));
    for (const QXHisMeterRead& row : rows) {
        // mid(9) skips "yyyyMMdd-", leaving the month's end day.
        const QDate end = QDate::fromString(row.THEDATE().mid(9), QStringLiteral("yyyyMMdd"));
        const auto b = consumption->registersOn(kPostpaid, end), a = consumption->registersOn(kPostpaid, end.addMonths(-1));
        const qint64 use = b.total - a.total;
        EXPECT_EQ(row.READ_TOTAL(), kwh(use)) << row.THEDATE().toStdString();
        EXPECT_EQ(row.READ_F(), kwh(b.peak - a.peak));
        // The register figures count hundredths, so 18000 is 180.00 kWh and 28000 is 280.00 kWh. A
        // use of 25000 gives the first-tier figure "70.00". Above 28000, the first tier is stored
        // as "100".
        EXPECT_EQ(row.READ_LADDER1().isNull() ? QStringLiteral("(null)") : row.READ_LADDER1(),
                  use <= 18000   ? QStringLiteral("(null)")
                  : use <= 28000 ? kwh(use - 18000)
                                 : QStringLiteral("100"));
        EXPECT_EQ(row.remand_money(), QStringLiteral("(null)"));
    }
    // The newest month already ends at the latest reading day.
    EXPECT_EQ(ask(listener, [&] { dao->RequesMonthReadData(kKey, kPostpaid); }), QStringLiteral("success:norefresh"));
}

TEST_F(BalanceCacheTest, ReadingOfADayIsAskedForOnlyWhenMissing) {
    // A reading of a missing day is asked for with dtype 0 and a date header for the month start,
    // 25 May.
    EXPECT_EQ(ask(listener, [&] { dao->RequestMustData(kKey, kPostpaid); }), QStringLiteral("success:nil"));
    EXPECT_EQ(header("dtype"), QStringLiteral("0"));
    EXPECT_EQ(header("date"), QStringLiteral("20260525"));
    EXPECT_FALSE(lastRequest().hasHeader("thedate"));
    EXPECT_EQ(storedReading(QStringLiteral("20260525")).READ_TXT(), kwh(reg(2026, 5, 25).total));
    const int sent = service.requests().size();
    // The reading of 25 May is now stored, so asking for it sends nothing.
    EXPECT_EQ(ask(listener, [&] { dao->RequestDayData(kKey, kPostpaid, QStringLiteral("20260525")); }),
              QStringLiteral("success:nil"));
    EXPECT_EQ(service.requests().size(), sent);
}

TEST_F(BalanceCacheTest, FailuresReachTheListenerAndStoreNothing) {
    // An expired session key reaches the listener as success:sessionisold.
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid + ",expired"); }), QStringLiteral("success:sessionisold"));
    const QString path = QStringLiteral("/appv2/services/rest/meter/") + kPostpaid;
    auto request = [&] { dao->RequestData(kPostpaid + "," + kKey); };
    // A dropped connection gives failed:0, and an empty reply gives failed:404.
    EXPECT_EQ(askScripted(listener, "GET", path, sd::Reply::closeConnection(), request), QStringLiteral("failed:0"));
    service.script("GET", path, sd::Reply::empty(), 1);
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); }), QStringLiteral("failed:404"));
    service.script("GET", path, sd::Reply::withStatus(500, "<html><body>oops</body>"), 1);
    // A 500 status with an HTML body, and a succeed reply without data, both give success:error.
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); }), QStringLiteral("success:error"));
    service.script("GET", path, sd::Reply::xml("<response><result>succeed</result></response>"), 1);
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid + "," + kKey); }), QStringLiteral("success:error"));
    EXPECT_TRUE(dao->resultSet(kPostpaid).isEmpty());
    // No reading of any day before 2099 is stored, so none of these failures stored anything.
    EXPECT_TRUE(dao->resultReadSet(kPostpaid, "20990101", "<", "desc", 1).isEmpty());

    // A month-readings failure leaves the request kind as it was.
    EXPECT_EQ(askScripted(listener, "GET", QStringLiteral("/appv2/services/rest/his/read/") + kPostpaid,
                          sd::Reply::closeConnection(), [&] { dao->RequesMonthReadData(kKey, kPostpaid); }),
              QStringLiteral("failed:0"));
    EXPECT_EQ(dao->requestType(), QXConsElectricDAO::MonthReadings);
}

TEST_F(BalanceCacheTest, MonthReadingsWithoutReadingsStoreNothing) {
    service.script("GET", QStringLiteral("/appv2/services/rest/his/read/") + kPostpaid,
                   sd::Reply::xml("<response><result>succeed</result><consno>0101234567</consno>"
                                  "<remand><money>1.00</money><thedate>20260601</thedate></remand><meter/></response>"),
                   1);
    // Reports success even though the reply carries no readings.
    EXPECT_EQ(ask(listener, [&] { dao->RequesMonthReadData(kKey, kPostpaid); }), QStringLiteral("success:nil"));
    EXPECT_TRUE(dao->resultSet(kPostpaid).isEmpty()); // the balance of a month-readings reply is not stored
    EXPECT_TRUE(QXConsReadHisDAO().resultSet(kPostpaid).isEmpty());
}
