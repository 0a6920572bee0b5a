/*
 * Fixture for the notice page tests. SetUp puts the account, site and notice doubles on loopback,
 * installs the logout wipe, registers the notice pages and opens a window. It also replaces the
 * login page with a counter. signIn logs in the demo account, then requests its bindings, and
 * clears the request log. beGuest sets the guest marker instead. openPage and settle open the page
 * and run fake time until its exchanges end. The remaining helpers read rows, the top page and
 * alerts back.
 */
#include "NoticeTestSupport.h"
#include <QPointer>
#include "AlertView.h"
#include "AppDelegate.h"
#include "QXBaseDAO.h"
#include "ServiceApplicationService.h"
#include "QXNoticePages.h"
#include "QXPowerOffViewController.h"
#include "QXQxUser.h"
#include "QXQxUserDAO.h"
#include "QXWaitingOverlay.h"
#include "QXSessionExpiry.h"
#include "TableView.h"
#include "Window.h"

void NoticePageTest::SetUp() {
    QxTest::SetUp();
    AppDelegate::resetApp();
    service = std::make_unique<sd::ServiceDouble>();
    ASSERT_TRUE(service->listen(0));
    account = sd::installAccountService(*service);
    sd::installServiceApplicationService(*service);
    notices = sd::installNoticeService(*service);
    useDeploymentStrings(*service);
    // Installed before any page opens, so a logout during a test wipes stored data.
    QXBaseDAO::installLogOutWipe();
    AppDelegate* app = AppDelegate::App();
    // Registering the pages lets viewChange find the notice page by its identifier.
    QXNoticePages::registerPages(app->hub());
    app->setWindow(new pf::Window());
    app->window()->makeKeyAndVisible();
    // The login page is only counted, so session-expiry tests can check how often it was shown.
    QXSessionExpiry::setShowLoginPage([this](const QXSessionExpiry::LoginPage&) { ++loginPagesShown; });
}

void NoticePageTest::TearDown() {
    // The login hook is cleared before teardown so it no longer captures this fixture.
    QXSessionExpiry::setShowLoginPage({});
    pf::AlertView::dismissAll();
    runUntilIdle();
    service.reset();
    AppDelegate::resetApp();
    QxTest::TearDown();
}

void NoticePageTest::signIn() {
    QXQxUserDAO dao;
    NoticeRecorder r;
    dao.setDelegate(&r);
    QXQxUser user;
    user.setUSER_PHONE(sd::AccountService::kDemoPhone);
    user.setUSER_PASSWORD(sd::AccountService::kDemoPassword);
    dao.RequestQXUserN(user);
    // Two calls means "begin" plus a success or failure.
    ASSERT_TRUE(waitUntil([&] { return r.calls.size() >= 2; }));
    sessionKey = account->sessionKeyOf(sd::AccountService::kDemoPhone);
    ASSERT_FALSE(sessionKey.isEmpty());
    AppDelegate::App()->setSessionKey(sessionKey);
    QXQxUserDAO stored;
    // If the user table is still empty, a row with the demo phone is inserted before the bindings
    // are requested.
    if (stored.resultSet().isEmpty()) {
        QXQxUser row;
        row.setUSER_PHONE(sd::AccountService::kDemoPhone);
        ASSERT_TRUE(stored.insertObject(row));
    }
    NoticeRecorder bindings;
    stored.setDelegate(&bindings);
    stored.RequestBindings(sessionKey);
    ASSERT_TRUE(waitUntil([&] { return bindings.calls.size() >= 2; }));
    // Later tests count only their own requests.
    service->clearRequests();
}

void NoticePageTest::beGuest() {
    // Opening the database first matters: creating it would clear a session key set earlier.
    QXQxUserDAO makesTheDatabase; // a first database clears the session key
    sessionKey = QString::fromLatin1(QXSession::GuestMarker);
    AppDelegate::App()->setSessionKey(sessionKey);
}

QXPowerOffViewController* NoticePageTest::openPage() {
    AppDelegate::App()->viewChange(QStringLiteral("id_QXPowerOffViewController"), {}, false, {}, {}, 0, nullptr);
    auto* page = qobject_cast<QXPowerOffViewController*>(AppDelegate::App()->window()->rootViewController());
    EXPECT_TRUE(page);
    if (page) settle(page);
    return page;
}

void NoticePageTest::settle(pf::ViewController* page) {
    // Let every exchange end, and the tab requests that follow 0.4 s later.
    QPointer<pf::ViewController> guard(page);
    for (int round = 0; round < 6; ++round) {
        // QPointer turns null if the page is destroyed, and the wait then ends instead of
        // dereferencing it.
        EXPECT_TRUE(awaitApplication() && waitUntil([guard] { return !guard || !QXWaitingOverlay::isShown(guard->view()); }));
        // Six rounds of 0.5 s (3 s of fake time) cover the tab requests that follow 0.4 s after a
        // tap.
        advance(0.5);
    }
    runUntilIdle();
}

void NoticePageTest::tapTab(int tab) {
    static const char* names[] = {"btn_poweroffinform", "btn_search", "btn_myattention"};
    // Tabs are numbered from 1.
    ASSERT_TRUE(ui::tap(QString::fromLatin1(names[tab - 1])));
}

QStringList NoticePageTest::ids(const QList<QHash<QString, QString>>& entries) {
    QStringList out;
    for (const auto& e : entries) out << e.value(QStringLiteral("poweroff_id"));
    return out;
}

QStringList NoticePageTest::rowIds(QXPowerOffViewController* page) const { return ids(page->powerOffDistrictList()); }

pf::ViewController* NoticePageTest::topPage() {
    pf::ViewController* page = AppDelegate::App()->window()->rootViewController();
    while (page && page->presentedViewController()) page = page->presentedViewController();
    return page;
}

QString NoticePageTest::alertsText() { return ui::alerts().join(QStringLiteral(" / ")); }
