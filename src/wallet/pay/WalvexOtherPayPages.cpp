/*
 * Registers the mall-channel screens by class name, along with three gallery entries. Each entry
 * installs a demo host page as the window's root and hands a mall order to the module with the
 * "sc" flag. The two signed-in entries then sign the demo wallet in after a 0.2 delay. They push
 * their screen onto the navigation container that the order step presented over the host.
 */
#include "WalvexOtherPayPages.h"
#include <QString>
#include <QPointer>
#include "Clock.h"
#include "NavigationController.h"
#include "UniteViewController.h"
#include "WalvexPayDemoSignIn.h"
#include "ViewGallery.h"
#include "WalvexMainPayViewController.h"
#include "WalvexMixPayViewController.h"
#include "WalvexPayPages.h"
#include "WalvexPaySDK.h"
#include "WalvexScreens.h"

namespace {
// The mall login account the demo wallet account is bound to.
constexpr const char* kDemoShopAccount = "mall-demo";
} // namespace

QString WalvexOtherPayPages::mallOrder(qint64 fen, const QString& shopAccount) {
    // With fen 1234 and account "mall-demo", the text carries
    // SHOPLOGINACCOUNT=mall-demo&ORDERAMOUNT=1234; the order number is fixed.
    return QStringLiteral("<ORDER><ORDERNO>SC20260615001</ORDERNO>SHOPLOGINACCOUNT=%1&ORDERAMOUNT=%2</ORDER>")
        .arg(shopAccount)
        .arg(fen);
}

void WalvexOtherPayPages::addScreens() {
    // The keys are the class names that the order step's firstScreen returns, so
    // WalvexScreens::make can build them from the reply.
    WalvexScreens::add(QStringLiteral("UniteViewController"), [] { return new UniteViewController; });
    WalvexScreens::add(QStringLiteral("WalvexMainPayViewController"), [] { return new WalvexMainPayViewController; });
    WalvexScreens::add(QStringLiteral("WalvexMixPayViewController"), [] { return new WalvexMixPayViewController; });
}

void WalvexOtherPayPages::registerPages(QXPageHub&) {
    addScreens();
    pf::ViewGallery::addOpener(QStringLiteral("wallet-unite"), [](pf::Window* window, QString*) {
        WalvexPaySDK::makeOrder(mallOrder(1234, QString::fromLatin1(kDemoShopAccount)), QStringLiteral("sc"),
                                WalvexPayPages::demoHost(window));
        return true;
    });
    addSignedIn(QStringLiteral("wallet-card-pay"), QStringLiteral("WalvexMainPayViewController"));
    addSignedIn(QStringLiteral("wallet-mixed-pay"), QStringLiteral("WalvexMixPayViewController"));
}

void WalvexOtherPayPages::addSignedIn(const QString& entry, const QString& screen) {
    // The same order, the demo wallet signed in, the screen pushed over the unified one.
    pf::ViewGallery::addOpener(entry, [screen](pf::Window* window, QString* why) {
        // Both the account and password strings must be deployed; otherwise the entry declines and
        // fills in the reason when the caller asked for one.
        if (!WalvexPayDemoSignIn::isAvailable()) {
            if (why) *why = QStringLiteral("no demo wallet account in the strings table");
            return false;
        }
        pf::ViewController* host = WalvexPayPages::demoHost(window);
        WalvexPaySDK::makeOrder(mallOrder(1234, QString::fromLatin1(kDemoShopAccount)), QStringLiteral("sc"), host);
        // The guard turns null if the host page is destroyed before the delayed work runs, so a
        // gone host is not touched.
        QPointer<pf::ViewController> guard(host);
        pf::Timer::singleShot(host, 0.2, [guard, screen] {
            // The sign-in outcome is ignored: the screen is pushed whether or not it succeeded.
            WalvexPayDemoSignIn::start([guard, screen](bool) {
                // Only a navigation container presented over the host counts; if the order reply
                // has presented nothing, nothing is pushed.
                auto* nav = guard ? qobject_cast<pf::NavigationController*>(guard->presentedViewController()) : nullptr;
                if (nav) nav->pushViewController(WalvexScreens::make(screen), false);
            });
        });
        return true;
    });
}
