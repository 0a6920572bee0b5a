/*
 * Opens a registered wallet screen by class name on the caller's navigation stack. When there is
 * no stack or no maker for the name, it shows an alert and returns null.
 */
#include "WalvexScreenOpener.h"
#include "AlertView.h"
#include "NavigationController.h"
#include "ViewController.h"
#include "WalvexAddress.h"
#include "WalvexBaseViewController.h"
#include "WalvexScreens.h"

pf::ViewController* WalvexScreenOpener::push(pf::ViewController* from, const QString& className,
                                             const QVariantMap& properties, bool animated) {
    auto* nav = pf::NavigationController::of(from);
    // Without a navigation stack no screen is made, so nothing is left over to delete; both cases
    // end in the same alert.
    pf::ViewController* screen = nav ? WalvexScreens::make(className) : nullptr;
    if (!screen) {
        pf::AlertView::show(QString::fromUtf8(kUnavailable), QString(), {QStringLiteral("确定")}, from);
        return nullptr;
    }
    // Every property is set before the push, one per map entry, with the key as the property name.
    for (auto it = properties.begin(); it != properties.end(); ++it) screen->setProperty(it.key().toUtf8(), it.value());
    nav->pushViewController(screen, animated);
    return screen;
}

bool WalvexScreenOpener::pushUserAgreement(pf::ViewController* from) {
    // The returned pointer converts to true only when the agreement screen was made and pushed.
    return push(from, QString::fromUtf8(kAgreementScreen),
                {{QStringLiteral("url"), WalvexAddress::agreementBase() + QStringLiteral("zfpt/sjapp/373.jhtml")}});
}
