/*
 * Exercises QXNetRequest, the request layer that reports to a delegate, against the service
 * double. It checks which delegate call each reply becomes, and what method, headers and body
 * reach the wire. It also covers how time-outs run on the test clock, what is heard when the
 * delegate, the request or its owner goes away, and how TLS trust works. The fixture makes one
 * request per test as a child of owner and routes its reports to a RecordingDelegate. It deletes
 * the request in TearDown before NetFixture drops the manager, so no transfer outlives the
 * manager.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QProcess>
#include <QSslServer>
#include <QSslSocket>
#include <QSslKey>
#include <QTemporaryDir>
#include "AlertView.h"
#include "NetFixture.h"
#include "TestCertificate.h"
#include "QXNetRequest.h"

namespace {
// Compares the name byte for byte, so a match shows the header kept the exact spelling it was
// given. The session_key and Mixed_Case_Name checks rely on this.
bool hasExactHeader(const sd::Request& r, const QByteArray& name) {
    for (const auto& h : r.headers)
        if (h.first == name) return true; // case-sensitive on purpose
    return false;
}
}

class NetRequestTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        request = new QXNetRequest(&owner);
        request->setDelegate(&delegate);
    }
    void TearDown() override {
        delete request; // its transfers end with it, before the manager goes
        NetFixture::TearDown();
    }
    // Done means begin followed by an ending. An ASSERT inside this helper returns only from the
    // helper, so the calling test continues after a failed wait.
    void finish() { ASSERT_TRUE(waitUntil([this] { return delegate.done(); })); }

    QObject owner;
    RecordingDelegate delegate;
    QXNetRequest* request = nullptr;
};

// The delegate hears success with whatever body came back, whatever the status. Only an empty body
// fails, and then with the status code as the text. An unknown route gets the double's own page,
// which also counts as success.
TEST_F(NetRequestTest, ReportsByBodyNotByStatus) {
    struct Case { QString path; QString expected; };
    const QList<Case> cases{
        {"/echo/status/500", "success:<html><body>status 500</body></html>"},
        {"/echo/status/404", "success:<html><body>status 404</body></html>"},
        {"/echo/status/400", "success:<html><body>status 400</body></html>"},
        {"/echo/status/418", "success:<html><body>status 418</body></html>"},
        {"/echo/empty", "failed:404"},
        {"/no/such/route", "success:<html><body>no such service</body></html>"},
    };
    for (const auto& c : cases) {
        delegate.events->clear();
        request->RequestData(url(c.path));
        finish();
        EXPECT_EQ(*delegate.events, QStringList({"begin", c.expected})) << c.path.toStdString();
    }
}

// A transport failure reports code 0. The alert appears only after setIsShowAlert(true), and
// alertShownAtFailure stays false, which shows the delegate is told before the alert goes up.
TEST_F(NetRequestTest, TransportFailureIsZeroAndAlertFollowsTheDelegate) {
    request->RequestData(QString("http://127.0.0.1:%1/x").arg(refusedPort()));
    finish();
    EXPECT_EQ(*delegate.events, QStringList({"begin", "failed:0"}));
    EXPECT_TRUE(pf::AlertView::visibleAlerts().isEmpty()) << "no alert unless asked";

    delegate.events->clear();
    request->setIsShowAlert(true);
    request->RequestPostData(QString("http://127.0.0.1:%1/x").arg(refusedPort()), "a=1", "POST");
    finish();
    EXPECT_EQ(*delegate.events, QStringList({"begin", "failed:0"}));
    EXPECT_FALSE(delegate.alertShownAtFailure);
    ASSERT_EQ(pf::AlertView::visibleAlerts().size(), 1);
    auto* alert = pf::AlertView::topmost();
    EXPECT_EQ(alert->title(), "信息提示");
    EXPECT_EQ(alert->message(), "连接网络失败,请检查网络设置");
    EXPECT_EQ(alert->buttons(), QStringList({"确定"}));
}

// POST always carries the form content type, even with an empty body. POSTA goes out as a plain
// POST without Content-Type. PUT, DELETE and GET never carry one.
TEST_F(NetRequestTest, MethodWordsOnTheWire) {
    struct Case { QString method; QByteArray body; QByteArray wireMethod; QByteArray contentType; bool hasContentType; };
    const QList<Case> cases{
        {"POST", "", "POST", "application/x-www-form-urlencoded", true},
        {"POST", "a=1&b=2", "POST", "application/x-www-form-urlencoded", true},
        {"POSTA", "<xml/>", "POST", {}, false},
        {"POSTA", "", "POST", {}, false},
        {"PUT", "body", "PUT", {}, false},
        {"DELETE", "", "DELETE", {}, false},
        {"GET", "", "GET", {}, false},
    };
    for (const auto& c : cases) {
        delegate.events->clear();
        request->RequestPostData(url("/echo/m"), c.body, c.method);
        finish();
        const sd::Request* got = service.lastRequest();
        ASSERT_NE(got, nullptr);
        const std::string what = c.method.toStdString() + " " + c.body.toStdString();
        EXPECT_EQ(got->method, c.wireMethod) << what;
        EXPECT_EQ(got->body, c.body) << what;
        EXPECT_EQ(got->hasHeader("Content-Type"), c.hasContentType) << what;
        if (c.hasContentType) {
            EXPECT_EQ(got->header("Content-Type"), c.contentType) << what;
        }
    }
}

// A connection that closes before any answer came fails the transfer. A submission is never
// sent a second time behind the page's back: the service may have acted on the first one.
TEST_F(NetRequestTest, ASubmissionWhoseConnectionClosesUnansweredIsSentOnce) {
    struct Case { QString method; QByteArray body; QByteArray wireMethod; };
    const QList<Case> cases{
        {"POST", "a=1", "POST"}, {"POST", "", "POST"}, {"POSTA", "<xml/>", "POST"},
        {"PUT", "body", "PUT"},  {"PUT", "", "PUT"},
    };
    // The double closes the connection after reading the request, without answering.
    sd::Reply closed;
    closed.fault = sd::Reply::Fault::CloseConnection;
    int i = 0;
    for (const auto& c : cases) {
        const QString path = QString("/closed/%1").arg(i++);
        service.script(c.wireMethod, path, closed, 1); // a second send would be answered
        delegate.events->clear();
        request->RequestPostData(url(path), c.body, c.method);
        finish();
        const std::string what = c.method.toStdString() + " " + c.body.toStdString();
        EXPECT_EQ(*delegate.events, QStringList({"begin", "failed:0"})) << what;
        EXPECT_EQ(service.requestsTo(path).size(), 1) << what;
        // The count of one proves there was no automatic resend. failureSentNothing stays false
        // because the double read the request, whether or not it had a body.
        EXPECT_FALSE(request->failureSentNothing()) << what << ": the service read it, body or none";
    }
}

// "Sent nothing" needs proof: a failure that ends before a request is written, or a body
// none of which was taken. A request without a body proves nothing by its body.
TEST_F(NetRequestTest, OnlyAFailureBeforeWritingProvesThatNothingWasSent) {
    // Only a refused connection proves nothing left, whatever the body. A request that was read
    // and then closed never counts as sent-nothing, even when it had no body.
    struct Case { const char* name; bool refused; QByteArray body; bool sentNothing; };
    const Case cases[] = {
        {"refused, with a body", true, "a=1", true},
        {"refused, without a body", true, "", true},
        {"read, then closed, with a body", false, "a=1", false},
        {"read, then closed, without a body", false, "", false},
    };
    sd::Reply closed;
    closed.fault = sd::Reply::Fault::CloseConnection;
    service.script("POST", "/read-then-closed", closed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.events->clear();
        const QString to = c.refused ? QString("http://127.0.0.1:%1/x").arg(refusedPort()) : url("/read-then-closed");
        request->RequestPostData(to, c.body, "POST");
        finish();
        EXPECT_EQ(*delegate.events, QStringList({"begin", "failed:0"}));
        EXPECT_EQ(request->failureSentNothing(), c.sentNothing);
    }
}

// A header item with no value is left out. An empty string is still sent as a header. A non-ASCII
// value arrives as UTF-8.
TEST_F(NetRequestTest, HeaderItemsTravelAsGiven) {
    request->RequestPostData(url("/echo/h"), {}, "PUT",
                             {{"session_key", QString("k1")},
                              {"skipped", std::nullopt},
                              {"Mixed_Case_Name", QString("v 2")},
                              {"emptyvalue", QString("")},
                              {"phone", QString("电话")}});
    finish();
    const sd::Request* got = service.lastRequest();
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(hasExactHeader(*got, "session_key"));
    EXPECT_TRUE(hasExactHeader(*got, "Mixed_Case_Name"));
    EXPECT_EQ(got->header("session_key"), "k1");
    EXPECT_EQ(got->header("Mixed_Case_Name"), "v 2");
    EXPECT_FALSE(got->hasHeader("skipped"));
    EXPECT_TRUE(got->hasHeader("emptyvalue"));
    EXPECT_EQ(got->header("emptyvalue"), "");
    EXPECT_EQ(QString::fromUtf8(got->header("phone")), "电话");
}

// The session-key GET is the only GET that carries the header. The plain GET has neither that
// header nor a Content-Type.
TEST_F(NetRequestTest, GetsWithAndWithoutSessionKey) {
    request->RequestDataWithSessionKey(url("/echo/k"), "abc123");
    finish();
    EXPECT_EQ(service.lastRequest()->method, "GET");
    EXPECT_TRUE(hasExactHeader(*service.lastRequest(), "session_key"));
    EXPECT_EQ(service.lastRequest()->header("session_key"), "abc123");

    delegate.events->clear();
    request->RequestData(url("/echo/plain"));
    finish();
    EXPECT_EQ(service.lastRequest()->method, "GET");
    EXPECT_FALSE(service.lastRequest()->hasHeader("session_key"));
    EXPECT_FALSE(service.lastRequest()->hasHeader("Content-Type"));
}

// An empty or unparsable address sends nothing, and the delegate does not even hear begin.
TEST_F(NetRequestTest, NoAddressSendsAndReportsNothing) {
    request->RequestData(QString());
    request->RequestDataWithSessionKey(QString(), "k");
    request->RequestPostData("http://bad host/with spaces", "x", "POST");
    request->RequestPostData(QString(), "x", "POST");
    runUntilIdle();
    EXPECT_TRUE(delegate.events->isEmpty());
    EXPECT_TRUE(service.requests().isEmpty());
}

// GET times out at 20 seconds and POST at 45, both on the test clock. Waiting until the double
// holds the request starts the count from a sent request. The half second before each limit shows
// the time-out does not fire early.
TEST_F(NetRequestTest, TimeOutsRunOnTheApplicationClock) {
    struct Case { bool post; double limit; };
    for (const Case c : {Case{false, 20}, Case{true, 45}}) {
        delegate.events->clear();
        service.clearRequests();
        if (c.post) request->RequestPostData(url("/echo/silent"), "a=1", "POST");
        else request->RequestData(url("/echo/silent"));
        ASSERT_TRUE(waitUntil([this] { return service.requests().size() == 1; }));
        advance(c.limit - 0.5);
        EXPECT_EQ(*delegate.events, QStringList({"begin"})) << c.limit;
        advance(0.5);
        EXPECT_EQ(*delegate.events, QStringList({"begin", "failed:0"})) << c.limit;
    }
    // No timer is left behind once both requests have ended.
    EXPECT_EQ(clock().pendingTimers(), 0);
}

// The first answer is held until the second one's has come: one late by real time could still
// come first on a slow machine.
TEST_F(NetRequestTest, OverlappingSendsReportInCompletionOrder) {
    // The slow GET is held, so it can complete only after the fast one has already reported. The
    // expected order is then completion order, not sending order.
    service.script("GET", "/slow", sd::Reply::text("slow"));
    service.hold("GET", "/slow", 1);
    service.script("GET", "/fast", sd::Reply::text("fast"));
    request->RequestData(url("/slow"));
    request->RequestData(url("/fast"));
    ASSERT_TRUE(waitUntil([this] { return delegate.events->size() == 3 && service.held() == 1; }));
    service.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return delegate.events->size() == 4; }));
    EXPECT_EQ(*delegate.events, QStringList({"begin", "begin", "success:fast", "success:slow"}));
}

TEST_F(NetRequestTest, GoneDelegateOrRequestHearsNothing) {
    auto log = std::make_shared<QStringList>();
    auto* shortLived = new RecordingDelegate(log);
    request->setDelegate(shortLived);
    // The 50 ms delay makes sure the delegate is deleted before the reply can arrive.
    service.script("GET", "/late", [](const sd::Request&) { auto r = sd::Reply::text("late"); r.delayMs = 50; return r; });
    request->RequestData(url("/late"));
    delete shortLived;
    ASSERT_TRUE(waitUntil([this] { return service.requests().size() == 1; }));
    ASSERT_TRUE(awaitApplication()); // the reply arrives meanwhile
    EXPECT_EQ(*log, QStringList({"begin"}));

    // A request object that goes away takes its transfers with it.
    request->setDelegate(&delegate);
    request->RequestData(url("/late"));
    // Deleting the request with a GET in flight ends its transfer. Its time-out timer goes too, as
    // the pendingTimers check shows.
    delete request;
    request = nullptr;
    ASSERT_TRUE(awaitApplication());
    EXPECT_EQ(*delegate.events, QStringList({"begin"}));
    EXPECT_EQ(clock().pendingTimers(), 0);
}

// A submission has left once the service has it: its owner going does not cut it off, which
// would leave its connection half used for the next submission (Qt then fails that one
// unsent). It ends as the service answers, heard by nobody, and the next one goes through.
TEST_F(NetRequestTest, ASubmissionWhoseOwnerGoesRunsToItsEndUnheard) {
    // Watches the manager's finished signal, because after the request is deleted nobody else
    // hears how the transfer ended.
    QList<QNetworkReply::NetworkError> ended;
    QObject::connect(nam.get(), &QNetworkAccessManager::finished, nam.get(),
                     [&ended](QNetworkReply* reply) { ended << reply->error(); });
    service.script("POST", "/save", sd::Reply::text("saved"));
    service.hold("POST", "/save", 1);
    auto log = std::make_shared<QStringList>();
    RecordingDelegate gone(log);
    request->setDelegate(&gone);
    request->RequestPostData(url("/save"), "a=1", "POST");
    ASSERT_TRUE(waitUntil([this] { return service.held() == 1; }));
    // The request is deleted while the double holds the POST. The empty list after runUntilIdle
    // shows the transfer was not aborted.
    delete request;
    request = nullptr;
    runUntilIdle();
    EXPECT_TRUE(ended.isEmpty()) << "not cut off";

    service.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 1; }));
    EXPECT_EQ(ended.first(), QNetworkReply::NoError);
    EXPECT_EQ(*log, QStringList({"begin"}));
    runUntilIdle();
    EXPECT_EQ(clock().pendingTimers(), 0);

    // A fresh request on the same manager goes through, so the earlier connection was left in a
    // usable state.
    request = new QXNetRequest(&owner);
    request->setDelegate(&delegate);
    service.script("POST", "/next", sd::Reply::text("ok"));
    request->RequestPostData(url("/next"), "b=2", "POST");
    finish();
    EXPECT_EQ(*delegate.events, QStringList({"begin", "success:ok"}));
}

// restBase comes from the strings table the fixture fills with the double's address. Without
// overrides it falls back to kDefaultRestBase.
TEST_F(NetRequestTest, RestBaseComesFromTheStringsTable) {
    EXPECT_EQ(QXNetRequest::restBase(), service.baseUrl() + "/appv2/services/rest/");
    pf::Strings::clearOverrides();
    EXPECT_EQ(QXNetRequest::restBase(), QString(QXNetRequest::kDefaultRestBase));
}

// ---- TLS: validation stays on; a deployment may add its own CA certificates ----

namespace {
// A one-shot HTTPS server on loopback answering "ok" with the given certificate.
class TlsServer : public QSslServer {
public:
    // The server does not ask the client for a certificate. It answers once the end of the request
    // head is in a read, then closes; deleteLater on disconnect frees each socket.
    TlsServer(const QSslCertificate& cert, const QSslKey& key) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(cert);
        tls.setPrivateKey(key);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        setSslConfiguration(tls);
        connect(this, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (auto* s = qobject_cast<QSslSocket*>(nextPendingConnection())) {
                connect(s, &QSslSocket::readyRead, s, [s] {
                    if (!s->readAll().contains("\r\n\r\n")) return;
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                    s->disconnectFromHost();
                });
                connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
};

}

TEST_F(NetRequestTest, HttpsValidatesAndTrustsConfiguredCertificates) {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
    // Makes a fresh self-signed certificate under the test home, so its PEM file can be named
    // below as the deployment's bundle.
    const TestCertificate tls = TestCertificate::make(home() + "/tls");
    ASSERT_FALSE(tls.isNull());
    TlsServer server(tls.certificate, tls.key);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString address = QString("https://127.0.0.1:%1/appv2/services/rest/x").arg(server.serverPort());

    // An unknown self-signed certificate is refused, also for the header-item requests.
    for (bool post : {false, true}) {
        delegate.events->clear();
        if (post) request->RequestPostData(address, "a=1", "POST");
        else request->RequestData(address);
        finish();
        EXPECT_EQ(*delegate.events, QStringList({"begin", "failed:0"})) << post;
    }

    // The deployment's CA bundle (a path below the home) makes it trusted, for new connections.
    pf::Strings::setOverride("QXTrustedCertificatesFile", "tls/cert.pem");
    // Clearing the connection cache forces a new connection and a new handshake, which is where
    // the added CA is taken into account.
    nam->clearConnectionCache();
    ASSERT_EQ(QXNetwork::trustedCertificates().size(), 1);
    for (bool post : {false, true}) {
        delegate.events->clear();
        if (post) request->RequestPostData(address, "a=1", "POST");
        else request->RequestData(address);
        finish();
        EXPECT_EQ(*delegate.events, QStringList({"begin", "success:ok"})) << post;
    }

    // A missing bundle adds nothing and breaks nothing else.
    pf::Strings::setOverride("QXTrustedCertificatesFile", home() + "/tls/missing.pem");
    EXPECT_TRUE(QXNetwork::trustedCertificates().isEmpty());
}
