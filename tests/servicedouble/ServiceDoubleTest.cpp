#include <gtest/gtest-spi.h>
#include <QProcess>
#include "FaultSwitch.h"
#include "ServiceDoubleFixture.h"

TEST_F(ServiceDoubleTest, AnswersScriptedRouteAndRecordsRequest) {
    service.route("GET", "/rest/meter/{consno}", [](const sd::Request& r) {
        return sd::Reply::xml("<r>" + r.params.value("consno").toUtf8() + "</r>");
    });
    auto* r = finished(send("GET", "/rest/meter/0123456789?x=1", {}, {{"session_key", "abc"}, {"dtype", "0 1 4"}}));
    EXPECT_EQ(r->readAll(), "<r>0123456789</r>");
    ASSERT_EQ(service.requests().size(), 1);
    const auto& got = service.requests().first();
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.query, "x=1");
    EXPECT_EQ(got.header("session_key"), "abc");
    EXPECT_EQ(got.header("DTYPE"), "0 1 4");
}

TEST_F(ServiceDoubleTest, ScriptWinsOverRouteForItsCount) {
    service.route("POST", "/a", [](const sd::Request&) { return sd::Reply::text("route"); });
    service.script("POST", "/a", sd::Reply::withStatus(500, "<html>boom</html>"), 1);
    auto* first = finished(send("POST", "/a", "k=v"));
    EXPECT_EQ(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
    EXPECT_EQ(first->readAll(), "<html>boom</html>");
    EXPECT_EQ(service.lastRequest()->body, "k=v");
    EXPECT_EQ(finished(send("POST", "/a"))->readAll(), "route");
}

// Read before any request came, the last request fails the test that reads it, which goes on
// to its end: the run goes on to the tests after it.
TEST_F(ServiceDoubleTest, TheLastRequestReadBeforeAnyCameFailsOnlyTheTestReadingIt) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(service.lastRequest()->header("token"), QByteArray()),
                            "no request reached the service double");
}

TEST_F(ServiceDoubleTest, InjectsFaults) {
    service.script("GET", "/closed", sd::Reply::closeConnection());
    service.script("GET", "/empty", sd::Reply::empty());
    auto* closed = finished(send("GET", "/closed"));
    EXPECT_NE(closed->error(), QNetworkReply::NoError);
    auto* empty = finished(send("GET", "/empty"));
    EXPECT_EQ(empty->error(), QNetworkReply::NoError);
    EXPECT_TRUE(empty->readAll().isEmpty());

    service.script("GET", "/silent", sd::Reply::noAnswer());
    auto* silent = send("GET", "/silent");
    EXPECT_TRUE(waitUntil([&] { return service.requests().size() == 3; }));
    runUntilIdle();
    EXPECT_FALSE(silent->isFinished());
    silent->abort();
}

TEST_F(ServiceDoubleTest, WritesStringsTable) {
    service.setDeploymentString("key \"q\"", "v");
    const QString path = home() + "/strings.txt";
    ASSERT_TRUE(service.writeStringsFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "\"key \\\"q\\\"\" = \"v\";\n");
}

// Held replies: the service acts at once (its state changes), the answers wait and go out in
// the order the test lets them go; a hold with a count ends after that many requests.
TEST_F(ServiceDoubleTest, HeldRepliesGoWhenReleasedInAnyOrder) {
    int served = 0;
    service.route("GET", "/h/{n}", [&served](const sd::Request& r) {
        ++served;
        return sd::Reply::text(r.params.value("n").toUtf8());
    });
    service.hold("GET", "/h/*", 2);
    auto* first = send("GET", "/h/1");
    auto* second = send("GET", "/h/2");
    ASSERT_TRUE(waitUntil([&] { return service.held() == 2; }));
    EXPECT_EQ(served, 2);
    QStringList paths = service.heldPaths();
    paths.sort();
    EXPECT_EQ(paths, QStringList({"/h/1", "/h/2"}));
    runUntilIdle();
    EXPECT_FALSE(first->isFinished());
    service.release(int(service.heldPaths().indexOf("/h/2")));
    ASSERT_TRUE(waitUntil([&] { return second->isFinished(); }));
    EXPECT_FALSE(first->isFinished());
    EXPECT_EQ(second->readAll(), "2");
    service.releaseAll();
    EXPECT_EQ(finished(first)->readAll(), "1");
    EXPECT_EQ(finished(send("GET", "/h/3"))->readAll(), "3") << "the hold was for two";
    EXPECT_EQ(service.held(), 0);
}

// Failures switched by a line of text (the standalone double's --fault): each kind for its
// count of requests, then the service as usual; a line not understood changes nothing.
TEST_F(ServiceDoubleTest, FaultLinesSwitchRequestsIntoFailures) {
    int served = 0;
    service.route("GET", "/f/{n}", [&served](const sd::Request& r) {
        ++served;
        return sd::Reply::text(r.params.value("n").toUtf8());
    });
    QString error;
    for (const char* bad : {"GET /f/*", "GET f/* close", "GET /f/* vanish", "GET /f/* close 0", "GET /f/* close x 1"}) {
        EXPECT_FALSE(sd::FaultSwitch::apply(service, QString::fromLatin1(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
    EXPECT_EQ(finished(send("GET", "/f/0"))->readAll(), "0") << "nothing switched";

    // (A client asks once more on a connection closed unanswered: closing is for every request.)
    ASSERT_TRUE(sd::FaultSwitch::apply(service, "GET /f/* close", &error)) << error.toStdString();
    EXPECT_NE(finished(send("GET", "/f/1"))->error(), QNetworkReply::NoError);
    service.clearScripts();

    ASSERT_TRUE(sd::FaultSwitch::apply(service, "GET /f/* silent 1", &error));
    served = 0;
    auto* silent = send("GET", "/f/3");
    ASSERT_TRUE(waitUntil([&] { return service.unanswered() == 1; }));
    EXPECT_EQ(served, 0) << "nothing acted on";
    silent->abort();

    ASSERT_TRUE(sd::FaultSwitch::apply(service, "GET /f/* lose 1", &error));
    auto* lost = send("GET", "/f/4");
    ASSERT_TRUE(waitUntil([&] { return service.held() == 1; }));
    EXPECT_EQ(served, 1) << "the service acted";
    runUntilIdle();
    EXPECT_FALSE(lost->isFinished()) << "its answer does not come";
    lost->abort();
    EXPECT_EQ(finished(send("GET", "/f/5"))->readAll(), "5");

    // (Every request: a client asks once more on a connection closed unanswered.)
    ASSERT_TRUE(sd::FaultSwitch::apply(service, "GET /f/* drop", &error));
    served = 0;
    EXPECT_NE(finished(send("GET", "/f/6"))->error(), QNetworkReply::NoError) << "its answer does not come";
    EXPECT_GE(served, 1) << "the service acted";
}

// The program's --help is where a script's author learns the kinds: it names each one taken.
TEST_F(ServiceDoubleTest, TheProgramsHelpNamesEveryFailureKindTheSwitchTakes) {
    QProcess program;
    program.start(SERVICE_DOUBLE_EXE, {"--help"});
    ASSERT_TRUE(program.waitForFinished(kHangLimitMs));
    const QString help = QString::fromUtf8(program.readAllStandardOutput()).simplified();
    const QStringList kinds = sd::FaultSwitch::kinds();
    ASSERT_FALSE(kinds.isEmpty());
    QString error;
    for (const QString& kind : kinds) {
        EXPECT_TRUE(sd::FaultSwitch::apply(service, "GET /f/* " + kind + " 1", &error)) << error.toStdString();
        EXPECT_TRUE(help.contains(kind + " (")) << kind.toStdString() << " in: " << help.toStdString();
    }
}
