// What a pay request's transport failure tells the customer: the network notice only when the
// failure proves the service never received the request; otherwise the outcome is open.
// The failures are made with real sockets on 127.0.0.1 where they can be.
#include <QNetworkReply>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <sys/socket.h>
#include "Strings.h"
#include "RefusedPort.h"
#include "TestCertificate.h"
#include "WalletTest.h"
#include "WalvexHttpPostRequest.h"
#include "WalvexPaymentOutcome.h"

namespace {

constexpr const char* kOpen = "支付结果待确认，请勿重复支付";
constexpr const char* kNetwork = "请检查您当前网络";

// A server that does `act` with each connection once it holds `enough` bytes of it.
class Misbehaving : public QObject {
public:
    using Act = std::function<void(QTcpSocket*)>;
    Misbehaving(std::function<bool(const QByteArray&)> enough, Act act) : enough_(std::move(enough)), act_(std::move(act)) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                auto* seen = new QByteArray;
                connect(socket, &QObject::destroyed, this, [seen] { delete seen; });
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, seen] {
                    *seen += socket->readAll();
                    if (!enough_(*seen)) return;
                    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
                    acted = true;
                    act_(socket);
                });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    bool acted = false;

private:
    QTcpServer server_;
    std::function<bool(const QByteArray&)> enough_;
    Act act_;
};

// The whole request (headers and the body its Content-Length announces) has arrived.
bool wholeRequest(const QByteArray& seen) {
    const int end = seen.indexOf("\r\n\r\n");
    if (end < 0) return false;
    const QByteArray headers = seen.left(end).toLower();
    const int at = headers.indexOf("content-length:");
    const qint64 length = at < 0 ? 0 : headers.mid(at + 15).split('\r').first().trimmed().toLongLong();
    return seen.size() - end - 4 >= length;
}
bool anything(const QByteArray& seen) { return !seen.isEmpty(); }

void closeNow(QTcpSocket* socket) {
    socket->disconnectFromHost();
    socket->deleteLater();
}
// A reset (RST), not an orderly close.
void reset(QTcpSocket* socket) {
    const linger hard{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    socket->abort();
    socket->deleteLater();
}

class TransportFailureTest : public WalletTest {
protected:
    struct Outcome {
        bool answered = false;
        std::optional<WalvexHttpError> failure;
        bool ended() const { return answered || failure; }
    };
    // Sends one pay-like request to `url`; `outcome` hears how it ends.
    static void send(const QString& url, Outcome& outcome) {
        auto* request = new WalvexHttpPostRequest;
        request->postDownloadFromUrl(
            url, WalvexParams{{QStringLiteral("data"), QStringLiteral("{\"pay\":1}")}},
            [&outcome](WalvexHttpPostRequest*) { outcome.answered = true; },
            [&outcome](const WalvexHttpError& e) { outcome.failure = e; });
    }
    // The failure of one pay-like request to `url`; a server that keeps silent once it read
    // the request (`silent`) is left to the time-out, on the test clock.
    WalvexHttpError post(const QString& url, const Misbehaving* silent = nullptr) {
        Outcome outcome;
        send(url, outcome);
        if (silent) {
            EXPECT_TRUE(waitUntil([&] { return silent->acted; }));
            advance(WalvexHttpPostRequest::kTimeout + 1);
        }
        EXPECT_TRUE(waitUntil([&] { return outcome.ended(); }));
        EXPECT_FALSE(outcome.answered);
        return outcome.failure.value_or(WalvexHttpError{});
    }
    // One request to `url` run to its end: nothing when it was answered, else its failure.
    std::optional<WalvexHttpError> failureOf(const QString& url) {
        Outcome outcome;
        send(url, outcome);
        EXPECT_TRUE(waitUntil([&] { return outcome.ended(); }));
        return outcome.failure;
    }
};

TEST_F(TransportFailureTest, OnlyARequestProvedNeverReceivedIsTheNetworkNotice) {
    const quint16 closedPort = RefusedPort::any();
    struct Case {
        const char* name;
        std::function<bool(const QByteArray&)> enough;
        Misbehaving::Act act;
        const char* scheme;
        const char* notice;
        bool silent = false;
    } cases[] = {
        {"refused connection", nullptr, nullptr, "http", kNetwork},
        {"closed during the TLS handshake", anything, closeNow, "https", kNetwork},
        {"reset during the TLS handshake", anything, reset, "https", kNetwork},
        {"no TLS spoken back", anything,
         [](QTcpSocket* s) { s->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n"); }, "https", kNetwork},
        // The transport tries to send the body again, which goes once only: ContentReSendError,
        // after the service read it.
        {"closed after the request was read", wholeRequest, closeNow, "http", kOpen},
        {"reset after the request was read", wholeRequest, reset, "http", kOpen},
        {"reply cut short", wholeRequest,
         [](QTcpSocket* s) {
             s->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"header\":");
             s->flush();
             closeNow(s);
         },
         "http", kOpen},
        {"no answer within the time-out", wholeRequest, [](QTcpSocket*) {}, "http", kOpen, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Misbehaving> server;
        quint16 port = closedPort;
        if (c.act) {
            server = std::make_unique<Misbehaving>(c.enough, c.act);
            port = server->port();
        }
        const WalvexHttpError error = post(QStringLiteral("%1://127.0.0.1:%2/pay.dom").arg(QLatin1String(c.scheme)).arg(port),
                                           c.silent ? server.get() : nullptr);
        EXPECT_EQ(WalvexPaymentOutcome::failureNotice(error), QString::fromUtf8(c.notice))
            << "error " << error.code << " " << error.description.toStdString();
    }
}

// An https service that keeps its connections alive: it answers every whole request, except
// the `closeAt`-th (counting from 1; 0 for none), which it reads whole and then closes unanswered.
class KeptAliveTls : public QSslServer {
public:
    KeptAliveTls(const TestCertificate& tls, int closeAt) {
        use(tls);
        listen(QHostAddress::LocalHost);
        connect(this, &QSslServer::pendingConnectionAvailable, this, [this, closeAt] {
            while (auto* s = qobject_cast<QSslSocket*>(nextPendingConnection())) {
                ++connections;
                auto* seen = new QByteArray;
                connect(s, &QObject::destroyed, this, [seen] { delete seen; });
                connect(s, &QSslSocket::readyRead, s, [this, s, seen, closeAt] {
                    *seen += s->readAll();
                    if (!wholeRequest(*seen)) return;
                    seen->clear();
                    if (++requests == closeAt) return closeNow(s);
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\n{}");
                });
            }
        });
    }
    // The certificate shown to new connections.
    void use(const TestCertificate& tls) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(tls.certificate);
        config.setPrivateKey(tls.key);
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        setSslConfiguration(config);
    }
    void closeConnections() {
        for (auto* s : findChildren<QSslSocket*>()) closeNow(s);
    }
    int connections = 0;
    int requests = 0;
};

// On a connection kept alive from an earlier request no handshake is made again: a pay
// request the service read whole before it closed is open, not taken for one that never left.
TEST_F(TransportFailureTest, APayRequestReadOnAKeptAliveSecureConnectionIsOpen) {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
    const TestCertificate tls = TestCertificate::make(home() + "/tls");
    ASSERT_FALSE(tls.isNull());
    pf::Strings::setOverride("QXTrustedCertificatesFile", tls.certificateFile);
    KeptAliveTls server(tls, 2);
    const QString url = QStringLiteral("https://127.0.0.1:%1/pay.dom").arg(server.serverPort());

    const auto first = failureOf(url);
    ASSERT_FALSE(first) << "the first request failed: " << first->description.toStdString();

    const WalvexHttpError error = post(url);
    EXPECT_EQ(server.requests, 2);
    EXPECT_EQ(server.connections, 1) << "the pay request did not go on the kept-alive connection";
    EXPECT_EQ(WalvexPaymentOutcome::failureNotice(error), QString::fromUtf8(kOpen))
        << "error " << error.code << " " << error.description.toStdString();
}

// The tests of one program share its network manager, whose kept connections are known by
// address and port alone and keep the trust they were made with. A test's server on a port an
// earlier test's server had is judged by what this test trusts.
TEST_F(TransportFailureTest, AServerOnAPortAnEarlierTestUsedIsJudgedByThisTestsTrust) {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
    const TestCertificate earlier = TestCertificate::make(home() + "/tls");
    ASSERT_FALSE(earlier.isNull());
    pf::Strings::setOverride("QXTrustedCertificatesFile", earlier.certificateFile);
    KeptAliveTls server(earlier, 0); // one port for both tests' servers
    const QString url = QStringLiteral("https://127.0.0.1:%1/pay.dom").arg(server.serverPort());
    const auto before = failureOf(url);
    ASSERT_FALSE(before) << before->description.toStdString();
    server.closeConnections();

    // The next test, whose server stands on that port with a certificate of its own.
    QxTest::TearDown();
    QxTest::SetUp();
    const TestCertificate tls = TestCertificate::make(home() + "/tls");
    ASSERT_FALSE(tls.isNull());
    pf::Strings::setOverride("QXTrustedCertificatesFile", tls.certificateFile);
    server.use(tls);
    const auto after = failureOf(url);
    EXPECT_FALSE(after) << after->description.toStdString();
}

// Failures no loopback socket can make, as the transport reports them.
TEST_F(TransportFailureTest, FailuresReportedBeforeTheRequestCouldLeaveAreTheNetworkNotice) {
    const struct {
        QNetworkReply::NetworkError code;
        const char* notice;
    } cases[] = {
        {QNetworkReply::HostNotFoundError, kNetwork},
        {QNetworkReply::SslHandshakeFailedError, kNetwork},
        {QNetworkReply::ProxyConnectionRefusedError, kNetwork},
        {QNetworkReply::ProxyAuthenticationRequiredError, kNetwork},
        {QNetworkReply::ProxyNotFoundError, kNetwork},

        {QNetworkReply::ProtocolUnknownError, kNetwork},
        {QNetworkReply::RemoteHostClosedError, kOpen},
        {QNetworkReply::ContentReSendError, kOpen},
        {QNetworkReply::TemporaryNetworkFailureError, kOpen}, // a connection broken, maybe after it was read
        {QNetworkReply::ProxyTimeoutError, kOpen},
        {QNetworkReply::OperationCanceledError, kOpen},
        {QNetworkReply::UnknownNetworkError, kOpen},
        {QNetworkReply::InternalServerError, kOpen},
    };
    for (const auto& c : cases) {
        const WalvexHttpError error{int(c.code), QString(), false};
        EXPECT_EQ(WalvexPaymentOutcome::failureNotice(error), QString::fromUtf8(c.notice)) << c.code;
    }
    // A time-out stays open whatever code it carries.
    EXPECT_EQ(WalvexPaymentOutcome::failureNotice({int(QNetworkReply::ConnectionRefusedError), QString(), true}),
              QString::fromUtf8(kOpen));
    // An unknown protocol, from the transport itself.
    EXPECT_EQ(WalvexPaymentOutcome::failureNotice(post(QStringLiteral("gopher://127.0.0.1/pay.dom"))),
              QString::fromUtf8(kNetwork));
}

} // namespace
