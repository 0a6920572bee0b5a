/*
 * Registers the wallet account screens with WalvexScreens under their class names, and three of
 * them with the view gallery. A registered name yields a fresh controller on each request. A
 * gallery opener replaces the window's root with a new navigation stack holding a new screen, and
 * first runs an optional prepare step. setDemoMallOrder is that step for "wallet-mall": it fills
 * the session entity with an order before the mall screen is built.
 */
#include "WalvexAccountPages.h"
#include "NavigationController.h"
#include "ResultViewController.h"
#include "VIPAccountHaveViewController.h"
#include "VIPLoginOrRegisterViewController.h"
#include "VIPRegisterViewController.h"
#include "ViewGallery.h"
#include "WalvexForgetPasswordResetingController.h"
#include "WalvexForgetPasswordViewController.h"
#include "WalvexRegisterSettingPasswordViewController.h"
#include "WalvexRegisterViewController.h"
#include "WalvexScreens.h"
#include "WalvexSettingPayPasswordViewController.h"
#include "WalvexUserEntity.h"
#include "Window.h"

namespace {
template <class Screen> void addScreen(const char* name) {
    // Each lookup of `name` creates a new Screen; nothing is cached.
    WalvexScreens::add(QString::fromLatin1(name), [] { return new Screen; });
}

// A gallery entry: the screen alone on a wallet navigation stack.
template <class Screen> void addGallery(const char* name, void (*prepare)() = nullptr) {
    pf::ViewGallery::addOpener(QString::fromLatin1(name), [prepare](pf::Window* window, QString*) {
        // Runs before the screen is constructed, so values written into the session entity are
        // already there when it loads.
        if (prepare) prepare();
        // The window's previous root is replaced and the new screen becomes the only one on the
        // stack.
        window->setRootViewController(new pf::NavigationController(new Screen, window));
        return true;
    });
}
} // namespace

void WalvexAccountPages::setDemoMallOrder() {
    WalvexUserEntity& entity = WalvexUserEntity::Instance();
    // These fields overwrite whatever the session entity held, since it is the same instance the
    // real flow uses.
    entity.sFlag = QStringLiteral("sc");
    entity.ordNo = QStringLiteral("W00000001");
    entity.PAYAMOUNT = QStringLiteral("12800");
    entity.ACCESSMERCHANTNO = QStringLiteral("888000000000001");
    entity.SHOPLOGINACCOUNT = QStringLiteral("mall-demo");
}

void WalvexAccountPages::registerPages(QXPageHub&) {
    addScreen<WalvexRegisterViewController>("WalvexRegisterViewController");
    addScreen<WalvexRegisterSettingPasswordViewController>("WalvexRegisterSettingPasswordViewController");
    addScreen<WalvexSettingPayPasswordViewController>("WalvexSettingPayPasswordViewController");
    addScreen<ResultViewController>("ResultViewController");
    addScreen<WalvexForgetPasswordViewController>("WalvexForgetPasswordViewController");
    addScreen<WalvexForgetPasswordResetingController>("WalvexForgetPasswordResetingController");
    addScreen<VIPLoginOrRegisterViewController>("VIPLoginOrRegisterViewController");
    addScreen<VIPRegisterViewController>("VIPRegisterViewController");
    addScreen<VIPAccountHaveViewController>("VIPAccountHaveViewController");

    addGallery<WalvexRegisterViewController>("wallet-register");
    addGallery<WalvexForgetPasswordViewController>("wallet-forget");
    // Only the mall entry needs a prepared order; the other two start from the entity as it
    // stands.
    addGallery<VIPLoginOrRegisterViewController>("wallet-mall", &WalvexAccountPages::setDemoMallOrder);
}
