#include "WalvexOtherPayPages.h"
#include <QString>
#include "UniteViewController.h"
#include "ViewGallery.h"
#include "WalvexMainPayViewController.h"
#include "WalvexPayPages.h"
#include "WalvexPaySDK.h"
#include "WalvexScreens.h"

namespace {
// The mall login account the demo wallet account is bound to.
constexpr const char* kDemoShopAccount = "mall-demo";
} // namespace

QString WalvexOtherPayPages::mallOrder(qint64 fen, const QString& shopAccount) {
    return QStringLiteral("<ORDER><ORDERNO>SC20260615001</ORDERNO>SHOPLOGINACCOUNT=%1&ORDERAMOUNT=%2</ORDER>")
        .arg(shopAccount)
        .arg(fen);
}

void WalvexOtherPayPages::addScreens() {
    WalvexScreens::add(QStringLiteral("UniteViewController"), [] { return new UniteViewController; });
    WalvexScreens::add(QStringLiteral("WalvexMainPayViewController"), [] { return new WalvexMainPayViewController; });
}

void WalvexOtherPayPages::registerPages(QXPageHub&) {
    addScreens();
    pf::ViewGallery::addOpener(QStringLiteral("wallet-unite"), [](pf::Window* window, QString*) {
        WalvexPaySDK::makeOrder(mallOrder(1234, QString::fromLatin1(kDemoShopAccount)), QStringLiteral("sc"),
                                WalvexPayPages::demoHost(window));
        return true;
    });
}
