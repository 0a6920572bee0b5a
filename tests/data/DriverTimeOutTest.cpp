#include <QNetworkReply>
#include <algorithm>
#include <QTcpServer>
#include <QTcpSocket>
#include "NetFixture.h"
#include "QXHttpClient.h"
#include "QXNetRequest.h"
#include "ScriptDriver.h"

// A scripted run reaches the time-outs of requests that never answer: `advance` moves the
// clock without waiting for them (`wait` would wait for them first).
namespace {

class DriverTimeOutTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        service.script("*", "/silent", sd::Reply::noAnswer());
        driver = std::make_unique<pf::ScriptDriver>(clock());
        driver->setEchoErrors(false);
        driver->setBusyLimit(0.3);
        driver->setBusyProbe([this] { return inFlight; });
    }
    // Runs the script lines once the request is at the double.
    int runOnceSent(const QString& script) {
        EXPECT_TRUE(waitUntil([this] { return !service.requestsTo("/silent").isEmpty(); }));
        return driver->run(script, "t.script");
    }

    bool inFlight = true;
    std::unique_ptr<pf::ScriptDriver> driver;
};

} // namespace

TEST_F(DriverTimeOutTest, AdvanceReachesEachRequestsOwnTimeOut) {
    struct Case { const char* name; std::function<void(QXNetRequest&)> send; double timeout; };
    const Case cases[] = {
        {"GET", [this](QXNetRequest& r) { r.RequestData(url("/silent")); }, QXNetRequest::kGetTimeout},
        {"GET with key", [this](QXNetRequest& r) { r.RequestDataWithSessionKey(url("/silent"), "k"); }, QXNetRequest::kGetTimeout},
        {"POST", [this](QXNetRequest& r) { r.RequestPostData(url("/silent"), "b", "POST"); }, QXNetRequest::kPostTimeout},
    };
    for (const Case& c : cases) {
        service.clearRequests();
        QXNetRequest request;
        RecordingDelegate listener;
        request.setDelegate(&listener);
        c.send(request);
        const QString almost = QString("advance %1").arg(c.timeout - 0.1);
        ASSERT_EQ(runOnceSent(almost), 0) << c.name << driver->error().toStdString();
        EXPECT_EQ(*listener.events, QStringList("begin")) << c.name;
        ASSERT_EQ(driver->run("advance 0.1"), 0) << c.name;
        EXPECT_EQ(*listener.events, QStringList({"begin", "failed:0"})) << c.name;
    }
}

TEST_F(DriverTimeOutTest, TheSharedClientTimesOutAfterTwentySeconds) {
    const QXHttpClient client(nullptr, nullptr);
    QObject owner;
    std::optional<QXHttpResult> result;
    client.send("GET", url("/silent"), {}, {}, &owner, [&result](const QXHttpResult& r) { result = r; });
    ASSERT_EQ(runOnceSent(QString("advance %1").arg(QXHttpClient::kTimeout - 0.1)), 0) << driver->error().toStdString();
    EXPECT_FALSE(result);
    ASSERT_EQ(driver->run("advance 0.1"), 0);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "The request timed out.");
}

TEST_F(DriverTimeOutTest, WaitWaitsForTheRequestInstead) {
    QXNetRequest request;
    RecordingDelegate listener;
    request.setDelegate(&listener);
    request.RequestData(url("/silent"));
    EXPECT_EQ(runOnceSent("wait 20"), 1);
    EXPECT_TRUE(driver->error().contains("requests still in flight")) << driver->error().toStdString();
    EXPECT_EQ(*listener.events, QStringList("begin"));
}

// The application's own requests with an empty body go with a body that can be read only
// once, so that Qt never sends one a second time by itself; Qt says nothing when such a body
// of no bytes has left, so the request never counts as written, though the service has it:
// `advance` over one the service never answers stops, saying so, and the clock stays.
TEST_F(DriverTimeOutTest, AnEmptyBodyReadOnlyOnceNeverCountsAsWritten) {
    QXNetRequest request;
    RecordingDelegate listener;
    request.setDelegate(&listener);
    request.RequestPostData(url("/silent"), {}, "PUT");
    EXPECT_EQ(runOnceSent(QString("advance %1").arg(QXNetRequest::kPostTimeout)), 1);
    EXPECT_TRUE(driver->error().startsWith("t.script:1: requests still unwritten after 0.3 s")) << driver->error().toStdString();
    EXPECT_EQ(*listener.events, QStringList("begin"));
}

namespace {

// A service that takes connections and reads what comes only while it is let: held back, what
// a client sends stays in the loopback's buffers, which fill (its own kept small), as with a
// service that stalls.
class HeldBackService : public QTcpServer {
public:
    explicit HeldBackService(bool reads) : reads_(reads) {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                socket->setParent(this);
                socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
                socket->setReadBufferSize(4096);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (reads_) received_ += socket->readAll().size();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/save").arg(serverPort()); }
    qint64 received() const { return received_; }

private:
    bool reads_;
    qint64 received_ = 0;
};

// Hears how much of the body the transport had taken when the request failed (its time-out).
class TakenAtFailure : public RecordingDelegate {
public:
    void follow(QNetworkReply* reply) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) { taken = std::max(taken, sent); });
    }
    void FailedRequest(const QString& error) override {
        takenAtFailure = taken;
        RecordingDelegate::FailedRequest(error);
    }
    qint64 taken = 0;
    qint64 takenAtFailure = -1;
};

} // namespace

// Qt says a request was sent once its head and the first part of its body are on the
// connection; the rest of a long body goes part by part after. `advance` moves the clock only
// once the transport has taken the whole body: a save meets its time-out having left whole.
TEST_F(DriverTimeOutTest, AdvanceWaitsUntilTheTransportHasTakenTheWholeBody) {
    driver->setBusyLimit(kHangLimitMs / 1000.0);
    HeldBackService slow(true);
    const QByteArray body(1 << 20, 's');
    QXNetRequest request;
    TakenAtFailure listener;
    request.setDelegate(&listener);
    request.RequestPostData(slow.url(), body, "POST");
    listener.follow(request.findChild<QNetworkReply*>());
    ASSERT_EQ(driver->run(QString("advance %1").arg(QXNetRequest::kPostTimeout), "t.script"), 0)
        << driver->error().toStdString();
    EXPECT_EQ(*listener.events, QStringList({"begin", "failed:0"}));
    EXPECT_EQ(listener.takenAtFailure, body.size()) << "the clock moved with the body still being sent";
    EXPECT_FALSE(request.failureSentNothing());
}

// A service that takes no more of a body than the loopback holds: the request never leaves
// whole, and `advance` over it fails, saying so, with the clock where it was.
TEST_F(DriverTimeOutTest, AdvanceOverABodyTheServiceNeverTakesFailsAndTheClockStays) {
    HeldBackService stalled(false);
    QXNetRequest request;
    RecordingDelegate listener;
    request.setDelegate(&listener);
    request.RequestPostData(stalled.url(), QByteArray(16 << 20, 's'), "POST");
    EXPECT_EQ(driver->run(QString("advance %1").arg(QXNetRequest::kPostTimeout), "t.script"), 1);
    EXPECT_TRUE(driver->error().startsWith("t.script:1: requests still unwritten after 0.3 s")) << driver->error().toStdString();
    EXPECT_EQ(*listener.events, QStringList("begin"));
}
