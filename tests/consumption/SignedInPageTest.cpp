/*
 * Signs the demo account in against loopback service doubles before each test, so that page tests
 * start from a known session. SetUp starts the double and installs the account and consumption
 * services on it. It then logs in through the user DAO, stores the account row and writes the
 * returned session key into both the application and the user defaults. Session expiry is
 * redirected to a counter instead of a login page. Tests open a page with showPage or open and
 * read the traffic with requestLines. TearDown drains pending work before it dismisses alerts and
 * drops the double and the application state.
 */
#include "SignedInPageTest.h"
#include "AlertView.h"
#include "AppDelegate.h"
#include "QXBaseDAO.h"
#include "QXConsumptionPages.h"
#include "QXPurchasePages.h"
#include "QXQxUser.h"
#include "QXQxUserDAO.h"
#include "QXRequestDelegate.h"
#include "QXSessionExpiry.h"
#include "QXUserDefault.h"
#include "ShareSheet.h"
#include "ViewController.h"
#include "ViewGallery.h"
#include "Window.h"

namespace {

// Keeps the reply of one request as text. A failure is stored with a "failed:" prefix, so the wait
// in SetUp ends on either outcome and the assertion message can show the error.
class LoginListener : public QObject, public QXRequestDelegate {
public:
    void BeginRequest() override {}
    void SuccessRequest(const QByteArray& data) override { answer = QString::fromUtf8(data); }
    void FailedRequest(const QString& error) override { answer = QStringLiteral("failed:") + error; }
    QString answer;
};

} // namespace

void SignedInPageTest::SetUp() {
    QxTest::SetUp();
    AppDelegate::resetApp();
    pf::ShareSheet::reset();
    service = std::make_unique<sd::ServiceDouble>();
    ASSERT_TRUE(service->listen(0));
    account = sd::installAccountService(*service);
    consumption = sd::installConsumptionService(*service);
    useDeploymentStrings(*service);
    QXUserDefault::sharedQXUserDefault().resetForTesting();
    QXBaseDAO::installLogOutWipe();
    // Each session expiry only increments loginPagesShown, so tests can count how often the login
    // page would have been shown.
    QXSessionExpiry::setShowLoginPage([this](const QXSessionExpiry::LoginPage&) { ++loginPagesShown; });

    AppDelegate* app = AppDelegate::App();
    QXConsumptionPages::registerPages(app->hub());
    QXPurchasePages::registerPages(app->hub());
    freshWindow();

    QXQxUserDAO dao;
    LoginListener listener;
    dao.setDelegate(&listener);
    QXQxUser user;
    user.setUSER_PHONE(sd::AccountService::kDemoPhone);
    user.setUSER_PASSWORD(sd::AccountService::kDemoPassword);
    // The reply comes back through the listener, so the wait below polls until the answer text is
    // non-empty.
    dao.RequestQXUserN(user);
    ASSERT_TRUE(waitUntil([&] { return !listener.answer.isEmpty(); }));
    // The reply is split on '|' and the fourth field is taken as the session key.
    // QStringList::value returns an empty string when there are fewer fields, and the next
    // assertion then prints the whole answer.
    sessionKey = listener.answer.split(QLatin1Char('|')).value(3);
    ASSERT_FALSE(sessionKey.isEmpty()) << listener.answer.toStdString();
    // Stores a row carrying only the demo phone, so that DAO lookups made by the pages find the
    // signed-in account.
    QXQxUser row;
    row.setUSER_PHONE(sd::AccountService::kDemoPhone);
    ASSERT_TRUE(dao.insertObject(row));
    app->setSessionKey(sessionKey);
    QXUserDefault::sharedQXUserDefault().setSessionKey(sessionKey);
    // Forgets the login traffic, so requestLines in a test reports only requests made after setup.
    service->clearRequests();
}

void SignedInPageTest::TearDown() {
    // Runs pending events before alerts are dismissed and the double is destroyed, so late replies
    // are handled while their targets still exist.
    runUntilIdle();
    pf::AlertView::dismissAll();
    // An empty callback removes the counter, which captures this fixture.
    QXSessionExpiry::setShowLoginPage({});
    pf::ViewGallery::clear();
    pf::ShareSheet::reset();
    service.reset();
    AppDelegate::resetApp();
    QxTest::TearDown();
}

void SignedInPageTest::showPage(const char* identifier) {
    AppDelegate::App()->viewChange(QString::fromLatin1(identifier), {}, false, {}, {}, 0, nullptr);
    settle();
}

void SignedInPageTest::freshWindow() {
    AppDelegate::App()->setWindow(new pf::Window());
    AppDelegate::App()->window()->makeKeyAndVisible();
}

pf::ViewController* SignedInPageTest::rootPage() {
    pf::Window* window = AppDelegate::App()->window();
    // Returns null when the application has no window.
    return window ? window->rootViewController() : nullptr;
}

// Requests chain (bound numbers, then the data): wait until the whole chain has run.
void SignedInPageTest::settle() { EXPECT_TRUE(awaitApplication()) << "the page never settled"; }

QStringList SignedInPageTest::requestLines(const QString& pathPrefix) const {
    QStringList lines;
    for (const sd::Request& r : service->requests()) {
        QString path = r.path;
        // Strips the REST base before matching, so callers pass the path below it. An empty prefix
        // lists every request. For example, a GET to the base plus "/bills" is listed as "GET
        // /bills".
        if (path.startsWith(sd::AccountService::kRestPath)) path = path.mid(sd::AccountService::kRestPath.size());
        if (path.startsWith(pathPrefix)) lines << QString::fromLatin1(r.method) + QLatin1Char(' ') + path;
    }
    return lines;
}

QString SignedInPageTest::alertsText() { return ui::alerts().join(QStringLiteral(" / ")); }
