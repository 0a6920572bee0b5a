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
