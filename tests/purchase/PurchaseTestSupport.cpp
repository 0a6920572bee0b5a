/*
 * Builds and tears down the purchase test world. The world is a service double on a free loopback
 * port with the demo data, the demo account signed in, a restarted application with the purchase
 * pages registered, and a virtual card reader installed as the audio device. The waiting helpers
 * step the test clock a quarter second at a time and check a condition after each step. covered()
 * treats a page as busy while the waiting overlay or the state overlay is on its view.
 */
#include "PurchaseTestSupport.h"
#include <QEventLoop>
#include "AlertView.h"
#include "AppDelegate.h"
#include "CardWritingService.h"
#include "NotificationCenter.h"
#include "PurchasePages.h"
#include "PurchaseService.h"
#include "QXAudioDevice.h"
#include "QXBaseDAO.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "QXWriteCardPanel.h"
#include "QXQxUser.h"
#include "QXQxUserDAO.h"
#include "QXUserDefault.h"
#include "QXVirtualCardReader.h"
#include "QXVoiceCommHelper.h"
#include "QXWaitingOverlay.h"
#include "QXWalletEntry.h"
#include "TextField.h"
#include "UserDefaults.h"
#include "View.h"
#include "Window.h"

namespace {
// Records what a request layer listener hears.
class Listener : public QObject, public QXRequestDelegate {
public:
    // Stores a success body, or the error prefixed with "failed:", and sets done so signIn can
    // stop waiting.
    void BeginRequest() override {}
    void SuccessRequest(const QByteArray& data) override { answer = QString::fromUtf8(data); done = true; }
    void FailedRequest(const QString& e) override { answer = "failed:" + e; done = true; }
    QString answer;
    bool done = false;
};
} // namespace

// The application and notification center are reset before the double starts. The reader is
// installed before sign-in. The requests made while signing in and restarting are cleared last, so
// tests start from no recorded requests.
void PurchaseTest::SetUp() {
    QxTest::SetUp();
    AppDelegate::resetApp();
    pf::NotificationCenter::defaultCenter().reset();
    service = std::make_unique<sd::ServiceDouble>();
    // Port 0 lets the system choose a free port.
    ASSERT_TRUE(service->listen(0));
    sd::installDemo(*service);
    purchases = sd::PurchaseService::of(*service);
    cards = sd::CardWritingService::of(*service);
    useDeploymentStrings(*service);
    reader = std::make_unique<QXVirtualCardReader>();
    QXAudioDevice::install(reader.get());
    pf::UserDefaults::standard().setString(QStringLiteral("8K"), QXVoiceCommHelper::kSampleRateKey);
    signIn();
    restartApplication();
    service->clearRequests();
}

// First undoes the static hooks tests may set: the wallet entry and the apply form maker. Then it
// lets pending events run before the application, device, reader and double are released, in that
// order.
void PurchaseTest::TearDown() {
    pf::AlertView::dismissAll();
    QXWalletEntry::install({});
    QXBuyViewController::setApplyFormMaker({});
    runUntilIdle();
    AppDelegate::resetApp();
    QXAudioDevice::install(nullptr);
    reader.reset();
    service.reset();
    QxTest::TearDown();
}

void PurchaseTest::signIn() {
    QXQxUserDAO dao;
    Listener listener;
    dao.setDelegate(&listener);
    QXQxUser user;
    user.setUSER_PHONE(QStringLiteral("13800138000"));
    user.setUSER_PASSWORD(QStringLiteral("demo1234"));
    dao.RequestQXUserN(user);
    ASSERT_TRUE(waitUntil([&] { return listener.done; }));
    // The session key is the fourth '|'-separated field of the sign-in reply. value(3) gives an
    // empty string for a shorter reply, which the next assertion reports with the whole answer.
    sessionKey = listener.answer.split(QLatin1Char('|')).value(3);
    ASSERT_FALSE(sessionKey.isEmpty()) << listener.answer.toStdString();
    QXQxUser row;
    row.setUSER_PHONE(QStringLiteral("13800138000"));
    // Stores a local account row carrying only the phone.
    ASSERT_TRUE(QXQxUserDAO().insertObject(row));
}

void PurchaseTest::restartApplication() {
    pf::AlertView::dismissAll();
    // The reset comes before the session key is set, so the new application carries the key from
    // signIn.
    AppDelegate::resetApp();
    QXBaseDAO::installLogOutWipe();
    AppDelegate* app = AppDelegate::App();
    app->setSessionKey(sessionKey);
    QXUserDefault::sharedQXUserDefault().setSessionKey(sessionKey);
    PurchasePages::registerPages(app->hub());
    // Every view change the hub is asked for is appended to hubCalls for later checks.
    QObject::connect(&app->hub(), &QXPageHub::viewChangeRequested, &app->hub(),
                     [this](const QString& identifier) { hubCalls << identifier; });
    app->setWindow(new pf::Window());
    app->window()->makeKeyAndVisible();
}

void PurchaseTest::showPage(const char* identifier, const QVariant& params) {
    AppDelegate::App()->viewChange(QString::fromLatin1(identifier), params, false, {}, {}, 0, nullptr);
}

pf::ViewController* PurchaseTest::rootPage() {
    pf::Window* window = AppDelegate::App()->window();
    return window ? window->rootViewController() : nullptr;
}

// Checks after each quarter-second step, so the default 120 seconds allow 481 checks and one final
// one. A false from awaitApplication ends the wait as failed at once.
bool PurchaseTest::runUntil(const std::function<bool()>& done, double maxSeconds) {
    for (double t = 0; t <= maxSeconds; t += 0.25) {
        if (!awaitApplication()) return false;
        if (done()) return true;
        advance(0.25);
    }
    return done();
}

bool PurchaseTest::covered() {
    pf::ViewController* page = rootPage();
    if (!page) return false;
    return QXWaitingOverlay::isShown(page->view()) ||
           pf::viewWithTag(page->view(), QXBuyViewController::kStateOverlayTag);
}

// Half a second passes before the condition is first checked. Success needs the payment screen as
// root, its card panel present and not busy, and no cover.
bool PurchaseTest::run(const char* button, double maxSeconds) {
    if (!ui::tap(QString::fromLatin1(button))) return false;
    advance(0.5);
    return runUntil(
        [] {
            auto* page = qobject_cast<QXBuyWapViewController*>(rootPage());
            return !covered() && page && page->cardPanel() && !page->cardPanel()->isBusy();
        },
        maxSeconds);
}

// Advancing first lets a cover from the preceding tap appear before the page is judged idle.
bool PurchaseTest::settle(double maxSeconds) {
    advance(0.5);
    return runUntil([] { return !covered(); }, maxSeconds);
}

void PurchaseTest::closeAlerts() { pf::AlertView::dismissAll(); }

// Gives method and path for each request under the REST path, for example "GET
// /appv2/services/rest/conscardbinding/0109876543".
QStringList PurchaseTest::requestLines(const QString& restPath) const {
    QStringList out;
    const QString prefix = QStringLiteral("/appv2/services/rest/") + restPath;
    for (const sd::Request& r : service->requestsTo(prefix)) out << QString::fromLatin1(r.method) + " " + r.path;
    return out;
}

// Clears the field first so the typed text replaces any earlier amount.
void PurchaseTest::typeAmount(const QString& text) {
    auto* field = ui::find<pf::TextField>(QStringLiteral("tfAmount"));
    ASSERT_TRUE(field);
    field->clear();
    ASSERT_TRUE(ui::type(field, text));
}
