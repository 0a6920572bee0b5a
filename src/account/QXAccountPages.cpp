/*
 * Registers a factory for each account page under its identifier, then the customer-number pages,
 * and installs showLoginPage as the session-expiry handler. showLoginPage works on the hub's kept
 * login page. It then shows that page from the left with the duration the expiry request carries.
 */
#include "QXAccountPages.h"
#include "AppDelegate.h"
#include "LoginViewController.h"
#include "QXAccountNavigation.h"
#include "QXAgreementViewController.h"
#include "QXCustomerNumberPages.h"
#include "QXForgetPasswordViewController.h"
#include "QXModifyPasswordViewController.h"
#include "QXPageHub.h"
#include "QXRegViewController.h"
#include "QXSessionExpiry.h"
#include "TextField.h"
#include "Window.h"

namespace {

// The end of a session: the kept login page (made when there is none), with its password
// and check-code fields emptied when the procedure asks so, slides in from the left.
void showLoginPage(const QXSessionExpiry::LoginPage& request) {
    AppDelegate* app = AppDelegate::App();
    const QString identifier = QString::fromLatin1(LoginViewController::kIdentifier);
    auto* login = qobject_cast<LoginViewController*>(app->hub().keptPage(identifier));
    // Nothing is cleared when there is no kept page or its view has not been loaded yet.
    if (login && request.emptyPasswordFields && login->isViewLoaded()) {
        login->tf_userpwd()->clear();
        login->tf_checkcode()->clear();
    }
    // The sender is the window's root controller, or null when the application has no window.
    pf::ViewController* shown = app->window() ? app->window()->rootViewController() : nullptr;
    QXAccountNavigation::show(identifier, QXAccountNavigation::From::Left, shown, request.duration);
}

} // namespace

void QXAccountPages::registerPages(QXPageHub& hub) {
    hub.registerPage(QString::fromLatin1(LoginViewController::kIdentifier), [] { return new LoginViewController; });
    hub.registerPage(QStringLiteral("id_QXRegViewController"), [] { return new QXRegViewController; });
    hub.registerPage(QStringLiteral("id_QXAgreementViewController"), [] { return new QXAgreementViewController; });
    hub.registerPage(QStringLiteral("id_QXForgetPasswordViewController"),
                     [] { return new QXForgetPasswordViewController; });
    hub.registerPage(QStringLiteral("id_QXModifyPasswordViewController"),
                     [] { return new QXModifyPasswordViewController; });
    QXCustomerNumberPages::registerPages(hub);
    // The callback is installed after the login page is registered, so the identifier it shows is
    // already known to the hub.
    QXSessionExpiry::setShowLoginPage(showLoginPage);
}
