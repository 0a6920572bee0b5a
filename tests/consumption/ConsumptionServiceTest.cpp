/*
 * Checks the service double's balance, history and real-time routes directly, by sending raw
 * requests through the fixture's network manager and reading each XML reply with the external
 * xmllint tool rather than the app's own parsers. get() sends one request with chosen headers and
 * waits for it to finish. xpath() pipes the body to xmllint and returns its answer or a marker
 * word, and result() reads the top-level result word. Each test takes a route through its success
 * shape and then through its parameter and session error words.
 */
#include <QNetworkReply>
#include <QProcess>
#include "AccountService.h"
#include "ConsumptionFixture.h"

// The double's balance and history routes, read with an independent XML tool.
class ConsumptionServiceTest : public ConsumptionFixture {
protected:
    // Sends any method with the given raw headers to the REST base plus tail and blocks until the
    // reply finishes. A timeout fails the test, but whatever body arrived is still returned.
    // deleteLater only frees the reply once the event loop runs again, so readAll after it still
    // sees the body.
    QByteArray get(const QString& tail, const sd::HeaderList& headers, const QByteArray& method = "GET") {
        QNetworkRequest req(QUrl(service.baseUrl() + "/appv2/services/rest/" + tail));
        for (const auto& h : headers) req.setRawHeader(h.first, h.second);
        QNetworkReply* r = nam->sendCustomRequest(req, method);
        EXPECT_TRUE(waitUntil([r] { return r->isFinished(); }));
        r->deleteLater();
        return r->readAll();
    }
    // xmllint's answer to an XPath over a reply; "invalid" when the reply is not well-formed.
    static QString xpath(const QByteArray& xml, const QString& expression) {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, QStringLiteral("-")});
        // The XML goes in on standard input, matching the "-" argument, and closing the write
        // channel is what lets xmllint see the end of the document.
        p.write(xml);
        p.closeWriteChannel();
        // waitForFinished also returns false at once when the process never started, so a missing
        // xmllint shows up as the word "no xmllint" rather than as a hang.
        if (!p.waitForFinished(QxTest::kHangLimitMs)) return QStringLiteral("no xmllint");
        return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QStringLiteral("invalid");
    }
    static QString result(const QByteArray& xml) { return xpath(xml, "string(/response/result)"); }
};

// Both customer kinds share the history shape: a month query from 202505 yields 13 month entries
// starting at 202505 with no remand, and a reading query from 20250525 yields 13 readings ending a
// year later on 20260525.
TEST_F(ConsumptionServiceTest, BothCustomersHaveAYearOfMonthsAndReadings) {
    for (const QString& consNo : {kPostpaid, kCardMeter}) {
        const QByteArray months = get("his/meter/" + consNo, {{"session_key", "k"}, {"thedate", "202505"}});
        EXPECT_EQ(xpath(months, "count(/response/meter/*)"), QStringLiteral("13")) << consNo.toStdString();
        EXPECT_EQ(xpath(months, "string(/response/meter/*[1]/thedate)"), QStringLiteral("202505"));
        EXPECT_EQ(xpath(months, "count(/response/remand)"), QStringLiteral("0"));
        const QByteArray reads = get("his/read/" + consNo, {{"session_key", "k"}, {"thedate", "20250525"}});
        EXPECT_EQ(xpath(reads, "count(/response/meter/*)"), QStringLiteral("13"));
        EXPECT_EQ(xpath(reads, "string(/response/consno)"), consNo);
        EXPECT_EQ(xpath(reads, "string(/response/meter/*[13]/thedate)"), QStringLiteral("20260525"));
    }
}

TEST_F(ConsumptionServiceTest, MeterPathAnswersByDtype) {
    const QByteArray balance = get("meter/" + kPostpaid, {{"session_key", "k"}, {"dtype", "0 1 2 4"}, {"thedate", "20260611"}});
    EXPECT_EQ(result(balance), QStringLiteral("succeed"));
    // dtype lists the wanted parts. With "0 1 2 4" and thedate 20260611, the postpaid customer
    // gets one daily entry per day up to thedate, each carrying a read4 register, plus exactly one
    // remainder.
    EXPECT_EQ(xpath(balance, "count(/response/meter/*)"), QStringLiteral("18")); // 25 May to 11 June
    EXPECT_EQ(xpath(balance, "count(/response/meter/*/read4)"), QStringLiteral("18"));
    EXPECT_EQ(xpath(balance, "count(/response/remand/money)"), QStringLiteral("1"));

    const QByteArray months = get("meter/" + kPostpaid, {{"session_key", "k"}, {"dtype", "0 1 4"}, {"consno", "0101234567"}, {"thedate", "20260611"}});
    EXPECT_EQ(xpath(months, "count(/response/meter/*/noladder_totalmoney)"), QStringLiteral("12"));
    EXPECT_EQ(xpath(months, "string(/response/remand/meterno)").isEmpty(), false);

    // For the card meter the same kind of query returns no meter element at all, and the remainder
    // money equals the balance the double holds for it.
    const QByteArray card = get("meter/" + kCardMeter, {{"session_key", "k"}, {"dtype", "0 1 4"}, {"thedate", "20260611"}});
    EXPECT_EQ(xpath(card, "count(/response/meter)"), QStringLiteral("0")); // a card meter: the remainder alone
    EXPECT_EQ(xpath(card, "string(/response/remand/money)"), consumption->balanceOf(kCardMeter));

    const QByteArray day = get("meter/" + kPostpaid, {{"session_key", "k"}, {"dtype", "0"}, {"date", "20260525"}});
    EXPECT_EQ(xpath(day, "string(/response/meter/*/thedate)"), QStringLiteral("20260525"));

    // A missing dtype or an unknown customer number answers parametererror, and a missing
    // session_key answers sessionisold, each in place of data.
    EXPECT_EQ(result(get("meter/" + kPostpaid, {{"session_key", "k"}})), QStringLiteral("parametererror"));
    EXPECT_EQ(result(get("meter/0100000000", {{"session_key", "k"}, {"dtype", "0"}, {"date", "20260525"}})),
              QStringLiteral("parametererror"));
    EXPECT_EQ(result(get("meter/" + kPostpaid, {{"dtype", "0"}, {"date", "20260525"}})), QStringLiteral("sessionisold"));
}

// A PUT to money starts a real-time task whose acctid begins with a fixed prefix checked below.
// Each poll of money/<id> moves the task on: status 01 on the first poll, then 02 with the balance
// and the same id on the second.
TEST_F(ConsumptionServiceTest, RealTimeQueryStates) {
    const QByteArray started = get("money", {{"session_key", "k"}, {"consno", kPostpaid.toUtf8()}}, "PUT");
    const QString id = xpath(started, "string(/response/acctid)");
    EXPECT_TRUE(id.startsWith(QStringLiteral("920260615100000")));
    EXPECT_EQ(xpath(get("money/" + id, {{"session_key", "k"}}), "string(//status)"), QStringLiteral("01"));
    const QByteArray done = get("money/" + id, {{"session_key", "k"}});
    EXPECT_EQ(xpath(done, "string(//status)"), QStringLiteral("02"));
    EXPECT_EQ(xpath(done, "string(//money)"), consumption->balanceOf(kPostpaid));
    EXPECT_EQ(xpath(done, "string(//acct_id)"), id);

    const QString cardId = xpath(get("money", {{"session_key", "k"}, {"consno", kCardMeter.toUtf8()}}, "PUT"), "string(//acctid)");
    // A card meter's task answers 03 on its first poll, and an unknown task or an expired key
    // gives the same error words as the meter route.
    EXPECT_EQ(xpath(get("money/" + cardId, {{"session_key", "k"}}), "string(//status)"), QStringLiteral("03"));
    EXPECT_EQ(result(get("money/nosuchtask", {{"session_key", "k"}})), QStringLiteral("parametererror"));
    EXPECT_EQ(result(get("money/" + id, {{"session_key", "expired"}})), QStringLiteral("sessionisold"));
}

// Once the account service is installed, the literal key "k" is turned away as an old session,
// since it was not issued by that side.
TEST_F(ConsumptionServiceTest, WithTheAccountSideOnlyItsSessionsCount) {
    sd::installAccountService(service);
    EXPECT_EQ(result(get("his/meter/" + kPostpaid, {{"session_key", "k"}, {"thedate", "202601"}})),
              QStringLiteral("sessionisold"));
}
