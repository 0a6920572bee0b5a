/*
 * Sets up purchase tests that have the wallet module presented over the root page. SetUp finds the
 * wallet double among the service's children, clears the wallet's session and open payments, and
 * registers the module's screens. Helpers reach the top screen through the navigation controller
 * the root page presents, act on it, and then wait for the loading overlay to empty.
 */
#include "WalletPurchaseTestSupport.h"
#include "AlertView.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "QXOpenWalletPayments.h"
#include "UserDefaults.h"
#include "QXPageHub.h"
#include "WalletService.h"
#include "WalvexLoadingView.h"
#include "WalvexLoginPages.h"
#include "WalvexPayPages.h"
#include "WalvexPayment.h"
#include "WalvexUserEntity.h"

void WalletPurchaseTest::SetUp() {
    PurchaseTest::SetUp();
    wallet = service->findChild<sd::WalletService*>();
    ASSERT_TRUE(wallet);
    WalvexUserEntity::Instance().clear();
    WalvexPayment::instance().clear();
    // Ending the host's process here keeps a purchase begun by an earlier test from carrying into
    // this one.
    QXOpenWalletPayments::endProcess(); // no purchase of an earlier test is begun
    // What start-up adds: the module's login and pay screens.
    QXPageHub hub;
    WalvexLoginPages::registerPages(hub);
    WalvexPayPages::addScreens();
}

void WalletPurchaseTest::TearDown() {
    // Alerts are dismissed before the wallet settles, so none is left on screen for the next test.
    pf::AlertView::dismissAll();
    settleWallet();
    WalvexUserEntity::Instance().clear();
    WalvexPayment::instance().clear();
    PurchaseTest::TearDown();
}

void WalletPurchaseTest::killAndRestartApplication() {
    pf::AlertView::dismissAll();
    // Memory-held state is ended or reset before restartApplication, so the new start sees only
    // what the files hold.
    WalvexPayment::endProcess();
    QXOpenWalletPayments::endProcess();
    WalvexUserEntity::Instance().clear();
    pf::NotificationCenter::defaultCenter().reset();
    pf::UserDefaults::reset();
    restartApplication();
    runUntilIdle();
    ASSERT_EQ(WalvexLoadingView::shareLoadingView()->users(), 0) << "a request of the old process still holds the overlay";
}

void WalletPurchaseTest::settleWallet() {
    // The overlay is polled only after awaitApplication, and runUntilIdle then drains whatever is
    // still queued.
    EXPECT_TRUE(awaitApplication() && waitUntil([] { return WalvexLoadingView::shareLoadingView()->users() == 0; }));
    runUntilIdle();
}

pf::NavigationController* WalletPurchaseTest::module() const {
    pf::ViewController* page = rootPage();
    // Null when there is no root page or what it presents is not a navigation controller; top,
    // topClass and onTop then give null or an empty string.
    return page ? qobject_cast<pf::NavigationController*>(page->presentedViewController()) : nullptr;
}

pf::ViewController* WalletPurchaseTest::top() const { return module() ? module()->topViewController() : nullptr; }

std::string WalletPurchaseTest::topClass() const { return top() ? top()->metaObject()->className() : ""; }

QWidget* WalletPurchaseTest::onTop(const char* name) const {
    return top() ? ui::find(QString::fromLatin1(name), top()->view()) : nullptr;
}

bool WalletPurchaseTest::tapOnTop(const char* name) {
    QWidget* view = onTop(name);
    if (!view) {
        ADD_FAILURE() << "no " << name << " on " << topClass();
        return false;
    }
    const bool tapped = ui::tap(view);
    settleWallet();
    return tapped;
}

bool WalletPurchaseTest::typeOnTop(const char* name, const QString& text) {
    QWidget* view = onTop(name);
    // Unlike tapOnTop, a missing view only returns false, with no failure recorded and no
    // settling.
    return view && ui::type(view, text);
}

void WalletPurchaseTest::pressAlert(int index) {
    ui::pressAlert(index);
    settleWallet();
}
