/*
 * Drives QXHttpHelper against the service double on loopback and checks two layers at once: what
 * reaches the wire and what the caller's blocks hear. Each fixture helper starts one call, turns
 * the event loop with waitUntil until either block has fired, and returns what was captured. SetUp
 * must run NetFixture's setup first and then reset the shared QXUserDefault and give it a phone
 * and a session key. The envelope and header checks read that session. Several tests override a
 * base address in the strings table to reach a refused port.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include "AlertView.h"
#include "EnterpriseService.h"
#include "NetFixture.h"
#include "QXCipher.h"
#include "QXHttpHelper.h"
#include "QXTool.h"
#include "QXNetRequest.h"
#include "QXUserDefault.h"

namespace {
// Holds whichever block ran: the data on success, the failure text otherwise. done() is what the
// post helper waits on, so it turns true as soon as either is set.
struct Outcome {
    std::optional<QJsonValue> data;
    std::optional<QString> failure;
    bool done() const { return data || failure; }
};
}

class HttpHelperTest : public NetFixture {
protected:
    // The reset comes before the phone and key are set, so a key changed by an earlier test
    // (RestClientSendsTheCurrentSessionKeyOnly sets another and then an empty one) never reaches
    // the next test.
    void SetUp() override {
        NetFixture::SetUp();
        session().resetForTesting();
        session().setPhone("13800138000");
        session().setSessionKey("key-1");
    }
    // One instance serves the whole process. Tests change it only through this accessor, and SetUp
    // puts it back each time.
    static QXUserDefault& session() { return QXUserDefault::sharedQXUserDefault(); }
    // Deleting a context silences its blocks, so TimeOutAndGoneContext uses a separate page it can
    // delete while this one stays alive.
    QObject owner; // the page of the requests

    // The blocks write into a shared Outcome rather than a local, so a block that runs after a
    // failed wait still writes to live memory. If the wait fails, the test records a non-fatal
    // failure and gets an empty Outcome back.
    Outcome post(const QString& path, const QJsonValue& parameters = {}) {
        auto out = std::make_shared<Outcome>();
        QXHttpHelper::post(path, parameters, [out](const QJsonValue& d) { out->data = d; },
                           [out](const QString& m) { out->failure = m; }, &owner);
        EXPECT_TRUE(waitUntil([out] { return out->done(); }));
        return *out;
    }
    // Answers an enterprise path with a fixed reply object.
    void answer(const QString& path, const QJsonObject& reply) {
        // The route returns the same object for every request to the path. ReplyCodes therefore
        // gives each case a path of its own, so no case is answered with another case's reply.
        sd::enterpriseRoute(service, path, [reply](const sd::EnterpriseEnvelope&, const sd::Request&) { return reply; });
    }
    struct Channels { std::optional<QStringList> list; std::optional<QString> failure; };
    // Works like post: a shared capture, then a wait until either the list or a failure has
    // arrived.
    Channels channels(const QString& org) {
        auto out = std::make_shared<Channels>();
        QXHttpHelper::getBuyChannelsWithCons_org(org, [out](const QStringList& l) { out->list = l; },
                                                 [out](const QString& m) { out->failure = m; }, &owner);
        EXPECT_TRUE(waitUntil([out] { return out->list || out->failure; }));
        return *out;
    }
    // This call reports only through an alert, so earlier alerts are dismissed first. Otherwise
    // the wait could succeed at once on an old alert, and topmost could return that alert's
    // message. If no alert appeared, it returns an empty string, so the caller's comparison fails
    // instead of dereferencing null.
    QString bindCodeAlert(const QString& consNo = "0101234567", const QString& sign = "s") {
        pf::AlertView::dismissAll();
        QXHttpHelper::nh_getBindCodeWithConson(consNo, sign, &owner);
        EXPECT_TRUE(waitUntil([] { return !pf::AlertView::visibleAlerts().isEmpty(); }));
        auto* alert = pf::AlertView::topmost();
        return alert ? alert->message() : QString();
    }
};

// The route sees the decoded envelope and lastRequest keeps the raw HTTP request. Together they
// show that the helper adds the enterprise prefix to the path, posts form-encoded data, and wraps
// the parameters with a client type and the account id taken from the session set in SetUp.
TEST_F(HttpHelperTest, EnvelopeOnTheWire) {
    std::optional<sd::EnterpriseEnvelope> seen;
    sd::enterpriseRoute(service, "/elec_pq/getEletype.do", [&seen](const sd::EnterpriseEnvelope& e, const sd::Request&) {
        seen = e;
        return QJsonObject{{"code", 0}, {"msg", "ok"}, {"data", QJsonArray{"工业", "商业"}}};
    });
    // The note holds &, =, + and a non-ASCII character. Matching it unchanged in the envelope
    // shows the form encoding survives the round trip.
    const Outcome out = post("/elec_pq/getEletype.do", QJsonObject{{"cons_no", "3300112233"}, {"note", "a&b=c+d 中"}});
    ASSERT_TRUE(out.data) << out.failure.value_or("").toStdString();
    EXPECT_EQ(*out.data, QJsonValue(QJsonArray{"工业", "商业"}));

    const sd::Request* r = service.lastRequest();
    EXPECT_EQ(r->path, "/hyd_qy/elec_pq/getEletype.do");
    EXPECT_EQ(r->method, "POST");
    EXPECT_EQ(r->header("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->clientType, "ios");
    EXPECT_EQ(seen->accountId, "13800138000");
    EXPECT_EQ(seen->data, QJsonValue(QJsonObject{{"cons_no", "3300112233"}, {"note", "a&b=c+d 中"}}));
    // rawParams is the text before parsing. A newline followed by indentation appears only when
    // the JSON was written indented.
    EXPECT_TRUE(seen->rawParams.contains("\n    \"")) << "pretty-printed";

    // No parameters: "data" is the empty text.
    post("/elec_pq/getEletype.do");
    // seen still holds the envelope from this second post, because the same route captured it
    // again.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->data, QJsonValue(QString("")));
    // params() builds the envelope without sending it. Comparing against an Indented QJsonDocument
    // pins the exact text, with the keys in the order QJsonObject writes them.
    EXPECT_EQ(QXHttpHelper::params(QJsonValue()).value("params").toString(),
              QString::fromUtf8(QJsonDocument(QJsonObject{{"client_type", "ios"}, {"account_id", "13800138000"},
                                                          {"data", ""}}).toJson(QJsonDocument::Indented)));
}

// The code field decides the result. Zero as a number or as text (surrounding spaces allowed), or
// no code at all, means success with data; the data is Undefined when the reply has none. Any
// other integer fails with msg, or with the shared network text when msg is missing or blank. A
// code that is neither an integer nor integer text fails with msg.
TEST_F(HttpHelperTest, ReplyCodes) {
    struct Case { QJsonObject reply; std::optional<QJsonValue> data; std::optional<QString> failure; };
    const QList<Case> cases{
        {{{"code", 0}, {"msg", "m"}, {"data", QJsonObject{{"a", 1}}}}, QJsonValue(QJsonObject{{"a", 1}}), {}},
        {{{"code", "0"}, {"data", "x"}}, QJsonValue("x"), {}},
        {{{"msg", "no code"}, {"data", 5}}, QJsonValue(5), {}},
        {{{"code", 0}}, QJsonValue(QJsonValue::Undefined), {}},
        {{{"code", 1}, {"msg", "查询失败"}}, {}, QString("查询失败")},
        {{{"code", "-1"}, {"msg", "会话过期"}}, {}, QString("会话过期")},
        {{{"code", 500}}, {}, QString::fromUtf8(QXTool::kNetworkFailureText)},
        {{{"code", 2}, {"msg", "  "}}, {}, QString::fromUtf8(QXTool::kNetworkFailureText)},
        {{{"code", " 0 "}, {"data", 1}}, QJsonValue(1), {}},
        // Neither an integer nor a numeric text: a failure with the message, never a success.
        {{{"code", "ok"}, {"msg", "未知"}}, {}, QString("未知")},
        {{{"code", "0abc"}, {"msg", "m1"}}, {}, QString("m1")},
        {{{"code", ""}, {"msg", "m2"}}, {}, QString("m2")},
        {{{"code", 0.5}, {"msg", "m3"}}, {}, QString("m3")},
        {{{"code", false}, {"msg", "m4"}}, {}, QString("m4")},
        {{{"code", QJsonValue::Null}, {"msg", "m5"}}, {}, QString("m5")},
        {{{"code", QJsonObject{}}, {"msg", "m6"}}, {}, QString("m6")},
    };
    // Numbers the paths so that each case gets its own route.
    int i = 0;
    for (const auto& c : cases) {
        const QString path = QString("/case%1.do").arg(i++);
        answer(path, c.reply);
        const Outcome out = post(path);
        EXPECT_EQ(out.data, c.data) << path.toStdString();
        EXPECT_EQ(out.failure, c.failure) << path.toStdString();
    }
}

TEST_F(HttpHelperTest, UnreadableRepliesAndTransportFailuresFail) {
    const QString unreadable = QXHttpHelper::kUnreadableReply;
    // Enciphers with the same reply key the helper uses to decipher, so only the plain text
    // decides each case below.
    auto enciphered = [](const QByteArray& plain) {
        return QXCipher::EncryptWithKey(QXHttpHelper::enterpriseReplyKey(), QString::fromUtf8(plain))->toBase64();
    };
    struct Case { QString name; sd::Reply reply; };
    const QList<Case> cases{
        {"not base64", sd::Reply::text("<html>error</html>")},
        {"wrong key", sd::Reply::text(QXCipher::EncryptWithKey(QString::fromLatin1(QByteArray("otherkey").toBase64()),
                                                              "{\"code\":0}")->toBase64())},
        {"not json", sd::Reply::text(enciphered("hello"))},
        {"json list", sd::Reply::text(enciphered("[1,2]"))},
        {"truncated", sd::Reply::text(enciphered("{\"code\":0,").left(8))},
    };
    // Every reply that cannot become a JSON object fails with kUnreadableReply, never with data:
    // not base64, a different key, not JSON, a JSON list, or cut short to eight characters.
    for (const auto& c : cases) {
        service.script("POST", "/hyd_qy/bad.do", c.reply, 1);
        const Outcome out = post("/bad.do");
        EXPECT_FALSE(out.data) << c.name.toStdString();
        EXPECT_EQ(out.failure, unreadable) << c.name.toStdString();
    }

    // An HTTP error status with an HTML body fails with the network text, not the unreadable-reply
    // text.
    service.script("POST", "/hyd_qy/bad.do", sd::Reply::withStatus(500, "<html>boom</html>"), 1);
    Outcome out = post("/bad.do");
    // The customer reads the application's wording, not the transport's (English) words.
    const QString network = QString::fromUtf8(QXTool::kNetworkFailureText);
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(*out.failure, network);

    // A body that would decipher to success is still refused with the network text when it comes
    // under an image content type.
    service.script("POST", "/hyd_qy/bad.do", sd::Reply::bytes(enciphered("{\"code\":0}"), "image/png"), 1);
    out = post("/bad.do");
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(*out.failure, network);

    // Pointing the enterprise base at a port nobody listens on makes the connection be refused,
    // and that also reaches the caller as the network text.
    pf::Strings::setOverride(QXHttpHelper::kDefaultEnterpriseBase, QString("http://127.0.0.1:%1/hyd_qy").arg(refusedPort()));
    out = post("/x.do");
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(*out.failure, network);
}

// The time-out runs on the fixture's clock and fires at 20 seconds: at 19.5 nothing has been heard
// yet, and 0.5 more ends the request.
TEST_F(HttpHelperTest, TimeOutAndGoneContext) {
    service.script("POST", "/hyd_qy/silent.do", sd::Reply::noAnswer());
    auto out = std::make_shared<Outcome>();
    auto calls = std::make_shared<int>(0);
    QXHttpHelper::post("/silent.do", {}, [out, calls](const QJsonValue& d) { out->data = d; ++*calls; },
                       [out, calls](const QString& m) { out->failure = m; ++*calls; }, &owner);
    // Starts the clock only once the double holds the request, so the advances below are measured
    // from a request that was actually sent.
    ASSERT_TRUE(waitUntil([this] { return !service.requestsTo("/hyd_qy/silent.do").isEmpty(); }));
    advance(19.5);
    EXPECT_FALSE(out->done());
    advance(0.5);
    ASSERT_TRUE(out->failure);
    EXPECT_EQ(*out->failure, QString::fromUtf8(QXTool::kNetworkFailureText)) << "not the transport's English words";
    // Lets any late completion of the aborted transfer run before the count is checked.
    runUntilIdle();
    EXPECT_EQ(*calls, 1) << "a time-out ends the request once";

    // Blocks of a page that went away are never called.
    answer("/ok.do", {{"code", 0}, {"data", 1}});
    auto called = std::make_shared<bool>(false);
    // The page is deleted before the event loop has turned, so the reply can only arrive after its
    // context is gone. awaitApplication then gives it time to arrive.
    auto* page = new QObject;
    QXHttpHelper::post("/ok.do", {}, [called](const QJsonValue&) { *called = true; },
                       [called](const QString&) { *called = true; }, page);
    delete page;
    ASSERT_TRUE(awaitApplication());
    EXPECT_FALSE(*called);
}

// The double enciphers a reply the way the service does. Deciphering it with the openssl command
// line, using DES-CBC, the deployment IV and the same eight key bytes, shows the format is
// standard DES. The legacy provider is needed because OpenSSL keeps DES there. The -a -A options
// read the body as base64 on one line.
TEST_F(HttpHelperTest, DoubleRepliesDecipherWithOpenssl) {
    const QByteArray body = sd::encipherEnterpriseReply(service, {{"code", 0}, {"msg", "ok"}});
    QProcess p;
    p.start("openssl", {"enc", "-d", "-des-cbc", "-provider", "legacy", "-provider", "default", "-K",
                        QString::fromLatin1(QByteArray("mqzvtrke").toHex()), "-iv",
                        service.deploymentStrings().value("QXCipherIV"), "-a", "-A"});
    p.write(body);
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(QxTest::kHangLimitMs));
    EXPECT_EQ(QJsonDocument::fromJson(p.readAllStandardOutput()).object(), (QJsonObject{{"code", 0}, {"msg", "ok"}}));
    // The helper's reply key is the base64 of those same key bytes, which ties the openssl run to
    // what the helper uses.
    EXPECT_EQ(QXHttpHelper::enterpriseReplyKey(), QString::fromLatin1(QByteArray("mqzvtrke").toBase64()));
}

// The session_key header is read from the session at each send, not kept from an earlier request.
TEST_F(HttpHelperTest, RestClientSendsTheCurrentSessionKeyOnly) {
    EXPECT_TRUE(channels("99420").list);
    EXPECT_EQ(service.lastRequest()->header("session_key"), "key-1");

    session().setSessionKey("key-2"); // a later sign-in
    EXPECT_TRUE(channels("99420").list);
    EXPECT_EQ(service.lastRequest()->header("session_key"), "key-2");

    // A caller's own headers travel with its request only.
    bool done = false;
    // Headers given to one send travel with that request only. The next channels request checks
    // that none of them remain on the shared manager.
    QXHttpHelper::shareManager().send("PUT", "cpassword", {{"oldpassword", QString("o")}, {"password", QString("n")}}, {},
                                      &owner, [&done](const QXHttpResult&) { done = true; });
    ASSERT_TRUE(waitUntil([&done] { return done; }));
    EXPECT_EQ(service.lastRequest()->path, "/appv2/services/rest/cpassword");
    EXPECT_EQ(service.lastRequest()->header("oldpassword"), "o");
    EXPECT_EQ(service.lastRequest()->header("session_key"), "key-2");
    EXPECT_TRUE(channels("99420").list);
    EXPECT_FALSE(service.lastRequest()->hasHeader("oldpassword"));
    EXPECT_FALSE(service.lastRequest()->hasHeader("password"));

    // An empty key leaves the header out entirely rather than sending it empty.
    session().setSessionKey(QString());
    EXPECT_TRUE(channels("99420").list);
    EXPECT_FALSE(service.lastRequest()->hasHeader("session_key"));
}

// The demo double answers with three channels. The request is a POST with no body and no
// Content-Type.
TEST_F(HttpHelperTest, PaymentChannels) {
    Channels c = channels("99420");
    ASSERT_TRUE(c.list);
    EXPECT_EQ(*c.list, QStringList({"LYF", "YGS", "ALIPAY"}));
    EXPECT_EQ(service.lastRequest()->method, "POST");
    EXPECT_TRUE(service.lastRequest()->body.isEmpty());
    EXPECT_FALSE(service.lastRequest()->hasHeader("Content-Type"));

    // An XML reply with a single PROP_LIST_NAME gives a list of exactly that one name.
    service.script("POST", "/appv2/services/rest/contentmanage/buychannels/{org}",
                   sd::Reply::xml("<response><CODE>0</CODE><PROP_LIST_NAME>ALIPAY</PROP_LIST_NAME></response>"), 1);
    c = channels("99420");
    EXPECT_EQ(c.list, QStringList({"ALIPAY"}));

    // The organisation number is one path segment, percent-encoded.
    c = channels("99/42 01");
    EXPECT_EQ(service.lastRequest()->rawPath, "/appv2/services/rest/contentmanage/buychannels/99%2F42%2001");

    // An empty organisation leaves an empty last segment, and the reply the double gives it
    // becomes kNoChannels.
    c = channels(QString()); // the service knows no channels without an organisation
    EXPECT_EQ(service.lastRequest()->rawPath, "/appv2/services/rest/contentmanage/buychannels/");
    EXPECT_EQ(c.failure, QString(QXHttpHelper::kNoChannels));

    // A reply that is not XML fails with the same kNoChannels text. An unreachable service fails
    // with the separate kChannelsUnreachable text.
    service.script("POST", "/appv2/services/rest/contentmanage/buychannels/{org}", sd::Reply::text("garbage"), 1);
    EXPECT_EQ(channels("99420").failure, QString(QXHttpHelper::kNoChannels));

    pf::Strings::setOverride(QXNetRequest::kDefaultRestBase, QString("http://127.0.0.1:%1/rest/").arg(refusedPort()));
    EXPECT_EQ(channels("99420").failure, QString(QXHttpHelper::kChannelsUnreachable));
}

// Each XML reply maps to one alert, always under the same title. On success the alert joins the
// error element, or a default prefix when there is none, with msg. An expired session has its own
// text. An error with a non-blank error element shows that element. A blank or missing error
// element, or a body that is not XML, shows one fallback text.
TEST_F(HttpHelperTest, BindCheckCodeAlerts) {
    const QString path = "/appv2/services/rest/b/{consno}/{sign}";
    struct Case { QByteArray reply; QString alert; };
    const QList<Case> cases{
        {"<response><result>succeed</result><msg>已发送</msg></response>", "短信已发送"},
        {"<response><result>succeed</result><error>验证码</error><msg>已发送</msg></response>", "验证码已发送"},
        {"<response><result>sessionisold</result></response>", "您的登录已过期，请退出后重新登录！"},
        {"<response><result>error</result><error>   </error></response>", "短信发送失败！请稍后再试！"},
        {"<response><result>error</result><error>户号不存在</error></response>", "户号不存在"},
        {"<response><result>error</result></response>", "短信发送失败！请稍后再试！"},
        {"not xml", "短信发送失败！请稍后再试！"},
    };
    for (const auto& c : cases) {
        service.script("GET", path, sd::Reply::xml(c.reply), 1);
        EXPECT_EQ(bindCodeAlert(), c.alert) << c.reply.toStdString();
        EXPECT_EQ(pf::AlertView::topmost()->title(), "信息提示");
    }
    EXPECT_EQ(service.lastRequest()->header("session_key"), "key-1");

    // Both path segments are percent-encoded, so a slash or space in the account number cannot
    // split the path.
    bindCodeAlert("01/2 3", "ab");
    EXPECT_EQ(service.lastRequest()->rawPath, "/appv2/services/rest/b/01%2F2%203/ab");

    // A refused connection gives a different alert from every reply-based one above.
    pf::Strings::setOverride(QXNetRequest::kDefaultRestBase, QString("http://127.0.0.1:%1/rest/").arg(refusedPort()));
    EXPECT_EQ(bindCodeAlert(), "未连接到服务器,请稍后再试！");
}
