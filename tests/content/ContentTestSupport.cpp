/*
 * Fixtures for the content tests. ContentTablesTest resets the application around each test and
 * opens the database first. ContentServiceTest adds a loopback service double with the content
 * service installed and the deployment strings aimed at it. runChain makes a ChainListener the
 * manager's delegate, starts a chain, waits for the first answer, then drains the event loop so
 * that a second, duplicate answer would show. contentSnapshot reads the tables back through the
 * sqlite3 tool, and requestLines reads the double's request log.
 */
#include "ContentTestSupport.h"
#include "../data/SqliteCli.h"
#include "AppDelegate.h"
#include "QXContetnManageDAO.h"
#include "QXDBHelper.h"
#include "Strings.h"

// Leaves out "begin", so a chain counts as answered only once a success or failure arrives.
QStringList ChainListener::answers() const {
    QStringList out;
    for (const QString& c : calls)
        if (c != QLatin1String("begin")) out << c;
    return out;
}

void ContentTablesTest::SetUp() {
    QxTest::SetUp();
    AppDelegate::resetApp();
    // Opens the database so its file and tables exist before the test body runs.
    QXDBHelper().getDatabase();
}

void ContentTablesTest::TearDown() {
    // Pending callbacks finish before the reset tears down the state they touch.
    runUntilIdle();
    AppDelegate::resetApp();
    QxTest::TearDown();
}

QStringList ContentTablesTest::sql(const QString& statement) { return sqliteCli(QXDBHelper::getDatabasePath(), statement); }

void ContentServiceTest::SetUp() {
    ContentTablesTest::SetUp();
    service = std::make_unique<sd::ServiceDouble>();
    ASSERT_TRUE(service->listen(0));
    content = sd::installContentService(*service);
    useDeploymentStrings(*service);
}

void ContentServiceTest::TearDown() {
    runUntilIdle();
    // The double is dropped only after the event loop is idle, so no queued reply reaches a
    // deleted server.
    service.reset();
    ContentTablesTest::TearDown();
}

QString ContentServiceTest::runChain(QXContetnManageDAO& manager, ChainListener& listener,
                                     const std::function<void()>& start) {
    manager.setDelegate(&listener);
    start();
    EXPECT_TRUE(waitUntil([&] { return !listener.answers().isEmpty(); })) << "the chain never answered";
    // Draining after the first answer gives a stray second answer time to arrive, so the size
    // check below can catch it.
    runUntilIdle();
    EXPECT_EQ(listener.answers().size(), 1) << listener.calls.join(u' ').toStdString();
    EXPECT_FALSE(manager.isRunning());
    // value(0) gives an empty string when nothing answered, instead of reading out of range.
    return listener.answers().value(0);
}

QString ContentServiceTest::launch() {
    QXContetnManageDAO manager;
    ChainListener listener;
    return runChain(manager, listener, [&] { manager.RequestVersion(); });
}

QStringList ContentServiceTest::requestLines() const {
    QStringList out;
    for (const sd::Request& r : service->requests())
        out << r.path + (r.query.isEmpty() ? QString() : QStringLiteral("?") + r.query);
    return out;
}

QStringList ContentServiceTest::contentSnapshot() {
    QStringList out;
    for (const char* table : {"QxPropConfig", "QxPropList", "UserGuide", "General", "Ladder", "Period", "ORGCITY"})
        out << QString::fromLatin1(table) << sql(QStringLiteral("SELECT * FROM %1 ORDER BY 1,2").arg(table));
    return out;
}
