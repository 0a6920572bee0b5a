/*
 * Handles the tab header's menu button. The delegate's session key decides: a guest gets the login
 * question, and anyone else gets the left menu toggled.
 */
#include "QXGuestPrompt.h"
#include "AppDelegate.h"

bool QXGuestPrompt::isGuest(const QString& sessionKey) { return !AppDelegate::isLoggedInKey(sessionKey); }

void QXGuestPrompt::askToLogIn() {
    AppDelegate::App()->passengerChose(QString::fromUtf8(kTitle), QString::fromUtf8(kMessage));
}

void QXGuestPrompt::showMenuOrAskToLogIn() {
    AppDelegate* app = AppDelegate::App();
    if (isGuest(app->sessionKey())) askToLogIn();
    else app->ShowOrHideLeftMenu();
}
