#include "WalletScreenTest.h"
#include "AlertView.h"
#include "NotificationCenter.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexLoadingView.h"
#include "WalvexLoginPages.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"

void WalletScreenTest::SetUp() {
    WalletTest::SetUp();
    pf::NotificationCenter::defaultCenter().clearPosted();
}

void WalletScreenTest::TearDown() {
    // Alerts go first, then the stack, then a final loop run so deferred work finishes before the
    // base fixture resets the singletons.
    pf::AlertView::dismissAll();
    closeStack();
    runUntilIdle();
    WalletTest::TearDown();
}

pf::NavigationController* WalletScreenTest::showStack() {
    // The name "opener" lets tests find the root screen under the stack.
    root = new WalvexBaseViewController;
    root->setObjectName("opener");
    nav = new pf::NavigationController(root);
    window = std::make_unique<pf::Window>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    return nav;
}

void WalletScreenTest::closeStack() {
    window.reset();
    delete nav; // the window does not own its root page; the stack owns its screens
    nav = nullptr;
    root = nullptr;
}

void WalletScreenTest::push(pf::ViewController* screen) {
    // The stack is built on the first push, so a test may push without calling showStack.
    if (!nav) showStack();
    nav->pushViewController(screen, false);
    runUntilIdle();
}

bool WalletScreenTest::settle() {
    // The loading-overlay wait only runs if the application settled; the loop is drained either
    // way, and the result is true only if both waits finished.
    const bool done =
        awaitApplication() && waitUntil([] { return WalvexLoadingView::shareLoadingView()->users() == 0; });
    runUntilIdle();
    return done;
}

bool WalletScreenTest::tapNamed(const QString& name) {
    // A failed settle does not stop the tap; the tap's own result is returned.
    settle();
    return ui::tap(name);
}

void WalletScreenTest::signInDemo() {
    // Unlike a bare login, this asserts success and also fills idCard from CERTNO and sets
    // hadLogin; a failed assertion returns early and leaves the entity untouched.
    const auto params = WalvexBuildJsonString::getLoginJsonString(sd::WalletService::kDemoPhone, "",
                                                                  sealedPassword(sd::WalletService::kDemoLoginPassword));
    ASSERT_TRUE(params);
    const auto reply = call(*params, WalvexCatalogue::kLogin);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->value("repcd").toString(), "MCA00000");
    auto& entity = WalvexUserEntity::Instance();
    entity.SESSIONID = reply->value("SESSIONID").toString();
    entity.idCard = reply->value("CERTNO").toString();
    entity.hadLogin = true;
}

void WalletScreenTest::addStandIns(const QStringList& classNames) {
    for (const QString& name : classNames)
        WalvexScreens::add(name, [name] {
            auto* screen = new StandInScreen;
            screen->setObjectName(name);
            return screen;
        });
}

QString WalletScreenTest::takeAlert() {
    settle();
    const QStringList alerts = ui::alerts();
    // With no alert showing, nothing is pressed and an empty string comes back.
    if (alerts.isEmpty()) return QString();
    // The texts are read before the press, so the returned text survives the alert closing.
    ui::pressAlert(0);
    runUntilIdle();
    return alerts.last();
}

QJsonObject WalletScreenTest::lastData(const QString& operation) const {
    const auto& received = wallet->received();
    // The scan runs from the newest entry, so the most recent matching call wins; an empty object
    // means none matched.
    for (auto it = received.rbegin(); it != received.rend(); ++it)
        if (it->operation == operation) return it->data;
    return {};
}

int WalletScreenTest::callsOf(const QString& operation) const {
    int n = 0;
    // For an operation "x" the path is kRestPrefix + "x.dom", and only requests with exactly that
    // path are counted; the bool adds as 0 or 1.
    const QString path = QString(sd::WalletService::kRestPrefix) + operation + ".dom";
    for (const auto& r : service.requests()) n += r.path == path;
    return n;
}
