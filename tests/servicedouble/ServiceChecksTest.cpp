/*
 * Sends requests through the ServiceDoubleTest fixture to the service doubles and checks what each
 * refuses. Most checks read the XML "result" element or the deciphered enterprise "code". body
 * waits for a reply via finished and reads it. element pulls one XML value, and its null return
 * marks an element that is absent. Cases cover route parameter decoding, required query fields and
 * formats, form-encoded enterprise envelopes, per-account ownership of demo customers, and
 * card-writing and signing bodies taken byte for byte.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include "ConsumptionService.h"
#include "CardWritingService.h"
#include "ContentService.h"
#include "EnterpriseDemoService.h"
#include "EnterpriseService.h"
#include "OrderSigningService.h"
#include "ServiceDoubleFixture.h"

// What the services refuse: requests that lack what the call needs get no success.
class ServiceChecksTest : public ServiceDoubleTest {
protected:
    QByteArray body(QNetworkReply* r) { return finished(r)->readAll(); }
    // Text of the first element of that name, or a null text when there is none.
    static QString element(const QByteArray& xml, const QString& name) {
        // Scans start elements and returns the text of the first with this name. The null return
        // lets tests tell a missing element from an empty one.
        QXmlStreamReader r(xml);
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == name) return r.readElementText();
        return {};
    }
};

TEST_F(ServiceChecksTest, RouteParametersAreWholeEncodedSegments) {
    // The handler echoes the {id} parameter, which is decoded as one whole segment: %2F inside it
    // does not split the path.
    service.route("GET", "/x/{id}/tail", [](const sd::Request& r) { return sd::Reply::text(r.params.value("id").toUtf8()); });
    auto* r = finished(send("GET", "/x/a%2Fb%20c/tail"));
    EXPECT_EQ(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(r->readAll(), "a/b c");
    // The recorded path is the decoded one, so the slash shows there.
    EXPECT_EQ(service.lastRequest()->path, "/x/a/b c/tail");
}

TEST_F(ServiceChecksTest, RealTimeQueryNeedsACustomerNumber) {
    sd::installConsumptionService(service);
    // A session key alone, with no consno, is answered with parametererror and no acctid.
    const QByteArray bare = body(send("PUT", "/appv2/services/rest/money", {}, {{"session_key", "k"}}));
    EXPECT_EQ(element(bare, "result"), "parametererror");
    EXPECT_TRUE(element(bare, "acctid").isNull());
    const QByteArray good = body(send("PUT", "/appv2/services/rest/money", {},
                                      {{"session_key", "k"}, {"consno", "0101234567"}}));
    EXPECT_EQ(element(good, "result"), "succeed");
    EXPECT_FALSE(element(good, "acctid").isEmpty());
}

TEST_F(ServiceChecksTest, MonthHistoryNeedsARealMonthOrDay) {
    sd::installConsumptionService(service);
    struct Case { QByteArray thedate; QString result; };
    // A six-digit month or an eight-digit real date succeeds. Day 99, seven digits and an empty
    // date are refused.
    const QList<Case> cases{{"202505", "succeed"}, {"20250501", "succeed"}, {"20250599", "parametererror"},
                            {"2025051", "parametererror"}, {"", "parametererror"}};
    for (const Case& c : cases) {
        const QByteArray reply = body(send("GET", "/appv2/services/rest/his/meter/0101234567", {},
                                           {{"session_key", "k"}, {"thedate", c.thedate}}));
        EXPECT_EQ(element(reply, "result"), c.result) << c.thedate.constData();
    }
}

TEST_F(ServiceChecksTest, ContentDownloadNeedsBothListsOfKnownTypes) {
    sd::installContentService(service);
    struct Case { QString query; QString result; };
    // Both lists must be present with equal counts, no empty entries and known types.
    // "agreement,guide" with one version fails on the count, and "weather" is not a known type.
    const QList<Case> cases{{"ctype=agreement&version=0", "succeed"},
                            {"ctype=agreement", "parametererror"},
                            {"version=0", "parametererror"},
                            {"ctype=agreement,,guide&version=0,0,0", "parametererror"},
                            {"ctype=agreement,guide&version=0", "parametererror"},
                            {"ctype=weather&version=0", "parametererror"}};
    for (const Case& c : cases) {
        const QByteArray reply = body(send("GET", "/appv2/services/rest/contentmanage/content?" + c.query, {},
                                           {{"session_key", "x"}}));
        EXPECT_EQ(element(reply, "result"), c.result) << c.query.toStdString();
    }
    // Without a session_key header even a valid query is refused.
    const QByteArray noKey = body(send("GET", "/appv2/services/rest/contentmanage/content?ctype=agreement&version=0"));
    EXPECT_EQ(element(noKey, "result"), "parametererror");
}

TEST_F(ServiceChecksTest, EnterpriseReadsOnlyFormEncodedEnvelopes) {
    sd::installEnterpriseService(service);
    sd::enterpriseRoute(service, "/t.do", [](const sd::EnterpriseEnvelope&, const sd::Request&) {
        return QJsonObject{{"code", 0}, {"msg", "ok"}, {"data", "x"}};
    });
    // The envelope is JSON carried as the form field params, percent-encoded as a form body.
    const QByteArray params = QUrlQuery({{"params", R"({"client_type":"ios","account_id":"1","data":""})"}})
                                  .toString(QUrl::FullyEncoded).toUtf8();
    // -1 marks a reply that could not be deciphered; the enterprise's own refusal is code 1.
    auto code = [&](const QByteArray& type) {
        const auto reply = sd::decipherEnterpriseReply(service, body(send("POST", "/hyd_qy/t.do", params, {{"Content-Type", type}})));
        return reply ? reply->value("code").toInt() : -1;
    };
    EXPECT_EQ(code("application/x-www-form-urlencoded; charset=UTF-8"), 0);
    EXPECT_EQ(code("application/x-www-form-urlencoded"), 0);
    EXPECT_EQ(code("application/json"), 1);
    EXPECT_EQ(code("text/plain; charset=UTF-8"), 1);
}

TEST_F(ServiceChecksTest, EnterpriseDemoCustomersBelongToTheirAccount) {
    sd::installEnterpriseService(service);
    sd::installEnterpriseDemoService(service);
    // Each call sends the envelope under the given account; an undecipherable reply is turned into
    // code -1.
    auto call = [&](const QString& path, const QString& account, const QJsonObject& data) {
        const QJsonObject envelope{{"client_type", "ios"}, {"account_id", account}, {"data", data}};
        const QByteArray params = QUrlQuery({{"params", QString::fromUtf8(QJsonDocument(envelope).toJson())}})
                                      .toString(QUrl::FullyEncoded).toUtf8();
        const auto reply = sd::decipherEnterpriseReply(
            service, body(send("POST", "/hyd_qy" + path, params, {{"Content-Type", "application/x-www-form-urlencoded"}})));
        return reply.value_or(QJsonObject{{"code", -1}});
    };
    const QString demo = "13800138000";
    // The demo account has three customers. An unknown account, or one asking for another
    // account's list, gets code 1.
    EXPECT_EQ(call("/first_page/cons_inf.do", demo, {{"account_id", demo}}).value("data").toArray().size(), 3);
    EXPECT_EQ(call("/first_page/cons_inf.do", "13700000000", {{"account_id", "13700000000"}}).value("code").toInt(), 1);
    EXPECT_EQ(call("/first_page/cons_inf.do", demo, {{"account_id", "13900139000"}}).value("code").toInt(), 1)
        << "an account asks only for its own customers";
    EXPECT_EQ(call("/first_page/real_time.do", "13900139000", {{"cons_no", "3300100001"}}).value("code").toInt(), 1)
        << "another account's customer";
    EXPECT_EQ(call("/first_page/real_time.do", demo, {{"cons_no", ""}}).value("code").toInt(), 1);
    struct Case { QString text; int code; };
    // Feedback of 9 characters is refused, 10 and 200 are accepted, and 201 is refused. QString
    // size counts UTF-16 units, so the 100 emoji report 200 in the failure message.
    for (const Case& c : {Case{QString(9, 'x'), 1}, Case{QString(10, 'x'), 0}, Case{QString(200, QChar(0x4e00)), 0},
                          Case{QString(201, 'x'), 1}, Case{QString::fromUtf8("😀").repeated(100), 0}})
        EXPECT_EQ(call("/my_app/cons_inf.do", demo, {{"cons_no", "3300100001"}, {"feed_back", c.text}}).value("code").toInt(),
                  c.code) << c.text.size();
    // Only the three accepted feedbacks from the loop were stored.
    EXPECT_EQ(sd::enterpriseFeedbacks().size(), 3);
    // Customer 3300100002 has no power cuts, and 3300100001 has two.
    EXPECT_EQ(call("/one_key/powercut.do", demo, {{"cons_no", "3300100002"}}).value("data").toArray().size(), 0);
    EXPECT_EQ(call("/one_key/powercut.do", demo, {{"cons_no", "3300100001"}}).value("data").toArray().size(), 2);
}

// The card-writing and order-signing services read the body's bytes as they stand: the
// record or JSON in it, never a percent-decoded form.
TEST_F(ServiceChecksTest, RecordsAndSigningTextsAreReadAsTheyStand) {
    auto* cards = sd::installCardWritingService(service);
    // With no unready polls, the first uuid poll already carries returnval.
    cards->setUnreadyPolls(0);
    const QByteArray record = "0000000030|22|994210101|E114|0101234567|";
    const sd::HeaderList key{{"session_key", "k"}};
    const auto answer = [&](const QByteArray& sendval) {
        // Two steps: posting the record returns an id, and posting uuid=id returns the answer.
        const QByteArray id = body(send("POST", "/appv2/services/rest/getwritecard", "deviceid=01&sendval=" + sendval, key));
        return element(body(send("POST", "/appv2/services/rest/getwritecard", "uuid=" + id, key)), "returnval");
    };
    EXPECT_EQ(answer(record), "0|0");
    // A percent-encoded record is not decoded but read as it stands, so it is refused as a format
    // error. It is still stored in that encoded form.
    EXPECT_EQ(answer(record.toPercentEncoding()), "-1|01|记录格式错误|");
    EXPECT_EQ(cards->records().last(), QString::fromLatin1(record.toPercentEncoding()));

    sd::installOrderSigningService(service);
    const QByteArray json = R"({"data":{"SIGNDATA":"1|2|3|4|5|6|7|8|9|http://h/n?a=1&b=2"}})";
    const auto sign = [&](const QByteArray& form) {
        const QByteArray reply = body(send("POST", "/shopmobilepay/rest/consumemob/sign", form,
                                           {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}}));
        return QJsonDocument::fromJson(reply).object().value("data").toObject().value("SIGNDATA").toString();
    };
    // SIGNDATA holding & and = is signed as sent, since the body is not form-decoded.
    EXPECT_EQ(sign("data=" + json), sd::OrderSigningService::signatureOf("1|2|3|4|5|6|7|8|9|http://h/n?a=1&b=2"));
    // Percent-encoded JSON is not parsed, so no signature comes back.
    EXPECT_EQ(sign("data=" + json.toPercentEncoding()), QString());
}
