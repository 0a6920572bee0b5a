/*
 * Startup wiring. Registers the root shell page with the hub, hands over the enterprise shell
 * factory, gives the login page a hook that lands on the home tab, and installs the web views.
 */
#include "QXShellPages.h"
#include "AppDelegate.h"
#include "LoginViewController.h"
#include "QXPageHub.h"
#include "QXWebViews.h"
#include "EnterprisePages.h"
#include "RootViewController.h"

void QXShellPages::registerPages(QXPageHub& hub) {
    hub.registerPage(QLatin1String(RootViewController::kIdentifier), [] { return new RootViewController; });
    RootViewController::setEnterpriseShellFactory(&EnterprisePages::makeShell);
    // The hook looks up the shell only when it runs, so it does nothing if there is no root shell
    // or tab bar yet.
    LoginViewController::setSelectFirstTab([] {
        auto* shell = qobject_cast<RootViewController*>(AppDelegate::App()->rootviewController());
        if (shell && shell->rootTabBarController()) shell->rootTabBarController()->setSelectedIndex(RootViewController::HomeTab);
    });
    QXWebViews::install();
}
