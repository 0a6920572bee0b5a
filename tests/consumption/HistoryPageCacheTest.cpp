/*
 * Exercises QXConsReadHisDAONew, the history-page cache. It fetches month histories from his/meter
 * and month-end readings from his/read, stores both in one table, and derives each reading month's
 * use from consecutive registers. Month rows carry six-character periods and derived rows carry
 * "YYYYMMDD-YYYYMMDD" spans; resultSet lists only well-formed rows, newest first. The listener
 * hears "1" when months are stored, nil when readings are stored, norefresh within the limit, and
 * the service's word otherwise. The last tests hold replies and reorder them, or corrupt them, to
 * check that each is matched to its own request and customer.
 */
#include "ConsumptionFixture.h"
#include "QXConsReadHisDAONew.h"

class HistoryPageCacheTest : public ConsumptionFixture {
protected:
    void SetUp() override {
        ConsumptionFixture::SetUp();
        dao = std::make_unique<QXConsReadHisDAONew>();
        dao->setDelegate(&listener);
    }
    void TearDown() override {
        dao.reset();
        ConsumptionFixture::TearDown();
    }
    // RequestData takes "consno,key", while RequesMonthReadData takes the key and the customer as
    // separate arguments.
    QString months(const QString& key = kKey) { return ask(listener, [&] { dao->RequestData(kPostpaid + "," + key); }); }
    QString readings(const QString& key = kKey) {
        return ask(listener, [&] { dao->RequesMonthReadData(key, kPostpaid); });
    }
    QString path(const QString& tail) const { return QStringLiteral("/appv2/services/rest/") + tail; }
    void scriptMonths(const sd::Reply& reply) { service.script("GET", path("his/meter/" + kPostpaid), reply, 1); }

    CacheListener listener;
    std::unique_ptr<QXConsReadHisDAONew> dao;
};

// The first month request asks from 202511 with no consno header and stores six months, with
// 202605 newest.
TEST_F(HistoryPageCacheTest, MonthHistoryIsStoredOnceAndAskedForAfter11Seconds) {
    EXPECT_EQ(months(), QStringLiteral("success:1"));
    EXPECT_EQ(lastRequest().path, path("his/meter/" + kPostpaid));
    EXPECT_EQ(header("session_key"), kKey);
    EXPECT_EQ(header("thedate"), QStringLiteral("202511"));
    EXPECT_FALSE(lastRequest().hasHeader("consno"));
    const auto rows = dao->resultSet(kPostpaid);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.first().THEDATE(), QStringLiteral("202605"));
    EXPECT_FALSE(rows.first().MONEY_TOTAL().isEmpty());
    EXPECT_EQ(rows.first().UPDATE_DATE(), QStringLiteral("20260615100000"));

    // Here the limit is 10 seconds inclusive. At 11 seconds the cache asks from 202606, the month
    // after the newest stored one, and leaves the existing rows with their first UPDATE_DATE.
    advance(10);
    EXPECT_EQ(months(), QStringLiteral("success:norefresh"));
    advance(1);
    EXPECT_EQ(months(), QStringLiteral("success:1"));
    EXPECT_EQ(header("thedate"), QStringLiteral("202606"));
    EXPECT_EQ(dao->resultSet(kPostpaid).first().UPDATE_DATE(), QStringLiteral("20260615100000")); // never rewritten
}

TEST_F(HistoryPageCacheTest, ThePageHearsWhatTheServiceSaid) {
    EXPECT_EQ(months(QStringLiteral("expired")), QStringLiteral("success:sessionisold"));
    scriptMonths(sd::Reply::xml("<response><result>error</result></response>"));
    EXPECT_EQ(months(), QStringLiteral("success:error"));
    scriptMonths(sd::Reply::xml("<response><result>systemerror</result><consno>0101234567</consno></response>"));
    EXPECT_EQ(months(), QStringLiteral("success:systemerror"));
    // A 502 status, or a result element that is not directly under the root, both read as error.
    scriptMonths(sd::Reply::withStatus(502, "<html>Bad gateway"));
    EXPECT_EQ(months(), QStringLiteral("success:error"));
    scriptMonths(sd::Reply::xml("<response><x><result>succeed</result></x></response>"));
    EXPECT_EQ(months(), QStringLiteral("success:error"));
    // A dropped connection is reported as failure code 0, and none of the replies in this test
    // stores a row.
    EXPECT_EQ(askScripted(listener, "GET", path("his/meter/" + kPostpaid), sd::Reply::closeConnection(),
                          [&] { dao->RequestData(kPostpaid + "," + kKey); }),
              QStringLiteral("failed:0"));
    EXPECT_TRUE(dao->resultSet(kPostpaid).isEmpty());

    EXPECT_EQ(readings(QStringLiteral("expired")), QStringLiteral("success:sessionisold"));
    service.script("GET", path("his/read/" + kPostpaid), sd::Reply::text("not xml"), 1);
    EXPECT_EQ(readings(), QStringLiteral("success:error"));
    // A request string without a key field is answered error.
    EXPECT_EQ(ask(listener, [&] { dao->RequestData(kPostpaid); }), QStringLiteral("success:error"));
}

// Readings are asked from 20251125 and stored as six spans between consecutive 25ths, newest
// 20260425-20260525. Each span's use is the register difference in the kwh() format, and its money
// is left empty.
TEST_F(HistoryPageCacheTest, MonthEndReadingsGiveDerivedMonths) {
    EXPECT_EQ(readings(), QStringLiteral("success:nil"));
    EXPECT_EQ(lastRequest().path, path("his/read/" + kPostpaid));
    EXPECT_EQ(header("thedate"), QStringLiteral("20251125"));
    const auto rows = dao->resultSet(kPostpaid);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.first().THEDATE(), QStringLiteral("20260425-20260525"));
    const auto b = consumption->registersOn(kPostpaid, QDate(2026, 5, 25));
    const auto a = consumption->registersOn(kPostpaid, QDate(2026, 4, 25));
    EXPECT_EQ(rows.first().READ_TOTAL(), kwh(b.total - a.total));
    EXPECT_EQ(rows.first().READ_P(), kwh(b.flat - a.flat));
    EXPECT_TRUE(rows.first().MONEY_TOTAL().isEmpty() || rows.first().MONEY_TOTAL() == QStringLiteral("(null)"));
    EXPECT_EQ(rows.last().THEDATE(), QStringLiteral("20251125-20251225"));

    // The newest derived month ends at the latest reading day.
    EXPECT_EQ(readings(), QStringLiteral("success:norefresh"));
}

TEST_F(HistoryPageCacheTest, DerivedMonthsFromTheExampleReadings) {
    // With the clock moved to 10 August and nothing stored, the readings request starts from
    // 20260125.
    clock().setNow(QDateTime(QDate(2026, 8, 10), QTime(9, 0)));
    const QByteArray reply = "<response><result>succeed</result><consno>0101234567</consno><meter>"
                             "<r><thedate>20260425</thedate><total>1000</total><read2>400</read2><read3>250</read3><read4>350</read4></r>"
                             "<r><thedate>20260525</thedate><total>1150</total><read2>420</read2><read3>320</read3><read4>410</read4></r>"
                             "<r><thedate>20260625</thedate><total>1400</total><read2>500</read2><read3>400</read3><read4>500</read4></r>"
                             "</meter></response>";
    service.script("GET", path("his/read/" + kPostpaid), sd::Reply::xml(reply), 1);
    EXPECT_EQ(readings(), QStringLiteral("success:nil"));
    EXPECT_EQ(header("thedate"), QStringLiteral("20260125")); // nothing stored in August: January
    const auto rows = dao->resultSet(kPostpaid);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].THEDATE(), QStringLiteral("20260425-20260525"));
    // Worked: 1150-1000 gives 150.00 for the first span and 1400-1150 gives 250.00 for the second.
    // Only the second span has a ladder-one figure, 70.00, and neither has a ladder-two one.
    EXPECT_EQ(rows[1].READ_TOTAL(), QStringLiteral("150.00"));
    EXPECT_EQ(rows[1].READ_LADDER1(), QStringLiteral("(null)"));
    EXPECT_EQ(rows[0].THEDATE(), QStringLiteral("20260525-20260625"));
    EXPECT_EQ(rows[0].READ_TOTAL(), QStringLiteral("250.00"));
    EXPECT_EQ(rows[0].READ_LADDER1(), QStringLiteral("70.00"));
    EXPECT_EQ(rows[0].READ_LADDER2(), QStringLiteral("(null)"));

    QXHisMeterRead example;
    example.setREAD_TOTAL(QStringLiteral("200"));
    example.setREAD_F(QStringLiteral("80"));
    example.setREAD_P(QStringLiteral("70"));
    example.setREAD_G(QStringLiteral("50"));
    example.setREAD_LADDER1(QStringLiteral("20"));
    // getScroe scores a single row from its total and registers, and for this row it gives 86.5.
    EXPECT_DOUBLE_EQ(dao->getScroe(example), 86.5);
}

// Two requests out at once, of two kinds and two customers, answered in the opposite order:
// each reply is read as the answer of its own request, stored as its own customer's, and the
// listener is told which request it hears.
TEST_F(HistoryPageCacheTest, EachReplyIsReadAsTheAnswerOfItsOwnRequest) {
    const QString billed = QStringLiteral("0101357924");
    // A second customer is added to the double, so a month request and a readings request can run
    // for different customers.
    consumption->addCustomer(billed, QStringLiteral("3300013579246"), QStringLiteral("0.00"), 8200.0, 8.5, 260.0);
    // Replies on any his/ path are held until released, letting the test choose the order in which
    // they arrive.
    service.hold("GET", path("his/*"));
    QStringList heard;
    // At each success it records which customer answering() names, showing which request the DAO
    // treats the delivered reply as answering.
    struct Told : CacheListener {
        QXConsReadHisDAONew* dao = nullptr;
        QStringList* heard = nullptr;
        void SuccessRequest(const QByteArray& data) override {
            CacheListener::SuccessRequest(data);
            *heard << dao->answering()->consNo + QLatin1Char(':') + last();
        }
    } told;
    told.dao = dao.get();
    told.heard = &heard;
    dao->setDelegate(&told);
    dao->RequestData(billed + "," + kKey);
    dao->RequesMonthReadData(kKey, kPostpaid);
    // Both requests are out at once and counted as pending, and the billed customer's request is
    // still in progress.
    ASSERT_TRUE(waitUntil([this] { return service.held() == 2; }));
    EXPECT_EQ(dao->pendingRequests(), 2);
    EXPECT_TRUE(dao->isAsking(billed));
    // Index of the held request whose path ends with tail, or -1 if none does.
    auto heldTo = [this](const QString& tail) {
        const QStringList paths = service.heldPaths();
        for (int i = 0; i < paths.size(); ++i)
            if (paths.at(i).endsWith(tail)) return i;
        return -1;
    };
    service.release(heldTo("his/read/" + kPostpaid)); // the readings of 0101234567 first
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 1; }));
    // The remaining held reply, which the expected order below shows to be the billed customer's
    // months.
    service.release(0);
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, QStringList({"0101234567:success:nil", "0101357924:success:1"}));
    // Once both replies are delivered, nothing is being answered or pending.
    EXPECT_FALSE(dao->answering());
    EXPECT_EQ(dao->pendingRequests(), 0);

    const auto derived = dao->resultSet(kPostpaid);
    ASSERT_EQ(derived.size(), 6);
    for (const QXHisMeterRead& row : derived) {
        // Seventeen characters is the span form "YYYYMMDD-YYYYMMDD"; a reading day stored as a
        // period would have only eight.
        EXPECT_EQ(row.THEDATE().size(), 17) << row.THEDATE().toStdString();
        EXPECT_LT(row.READ_TOTAL().toDouble(), 1000) << "a month's use, not a register";
    }
    const auto months = dao->resultSet(billed);
    ASSERT_EQ(months.size(), 6);
    for (const QXHisMeterRead& row : months) {
        // Six characters is the month form, and each month row belongs to the billed customer.
        EXPECT_EQ(row.THEDATE().size(), 6) << row.THEDATE().toStdString();
        EXPECT_EQ(row.CONS_NO(), billed);
    }
}

// A reply about another customer than the one asked for is stored for neither.
TEST_F(HistoryPageCacheTest, AReplyAboutAnotherCustomerIsNotStored) {
    scriptMonths(sd::Reply::xml("<response><result>succeed</result><consno>0109999999</consno><meter>"
                                "<m><thedate>202605</thedate><total>80</total></m></meter></response>"));
    // The reply names 0109999999 while 0101234567 was asked for, so it is answered error and
    // stored under neither number.
    EXPECT_EQ(months(), QStringLiteral("success:error"));
    EXPECT_TRUE(dao->resultSet(kPostpaid).isEmpty());
    EXPECT_TRUE(dao->resultSet(QStringLiteral("0109999999")).isEmpty());
}

// Rows a mix-up of replies left (a reading day as the period, a register as the use) are
// not read, and go when the customer's next reply is stored; well-formed rows stay.
TEST_F(HistoryPageCacheTest, RowsOfNeitherPeriodFormAreNotReadAndGoWithTheNextReply) {
    EXPECT_EQ(readings(), QStringLiteral("success:nil"));
    const auto before = dao->resultSet(kPostpaid);
    ASSERT_EQ(before.size(), 6);
    // None of these is a six-digit month or a full span, and the register-sized total stands where
    // a month's use should be.
    for (const char* period : {"20260525", "2026061", "0月", "20260625-2026"}) {
        QXHisMeterRead bad;
        bad.setCONS_NO(kPostpaid);
        bad.setTHEDATE(QString::fromUtf8(period));
        bad.setREAD_TOTAL(QStringLiteral("22427"));
        ASSERT_TRUE(dao->insertReadWithValues(bad));
    }
    QXHisMeterRead otherCustomer;
    otherCustomer.setCONS_NO(kCardMeter);
    otherCustomer.setTHEDATE(QStringLiteral("20260525"));
    ASSERT_TRUE(dao->insertReadWithValues(otherCustomer));
    auto periods = [](const QList<QXHisMeterRead>& rows) {
        QStringList out;
        for (const QXHisMeterRead& r : rows) out << r.THEDATE();
        return out;
    };
    // The bad rows are in the table, yet resultSet lists the same periods as before.
    EXPECT_EQ(periods(dao->resultSet(kPostpaid)), periods(before));
    auto stored = [this](const QString& consNo) {
        return dao->exeQuery(QStringLiteral("SELECT THEDATE FROM HisMeterReadNew WHERE CONS_NO=?"), {consNo}).size();
    };
    // Raw count: the six derived rows plus the four bad ones.
    EXPECT_EQ(stored(kPostpaid), 10);

    clock().setNow(QDateTime(QDate(2026, 7, 1), QTime(10, 0))); // a new month-end reading is due
    EXPECT_EQ(readings(), QStringLiteral("success:nil"));
    EXPECT_EQ(dao->resultSet(kPostpaid).first().THEDATE(), QStringLiteral("20260525-20260625"));
    // This customer's next stored reply adds the newest span and removes its four bad rows,
    // leaving seven, while the card meter's bad row stays until that customer's own reply.
    EXPECT_EQ(stored(kPostpaid), 7) << "the six before, the new one, none of the four";
    EXPECT_EQ(stored(kCardMeter), 1) << "another customer's rows wait for its own reply";
}
