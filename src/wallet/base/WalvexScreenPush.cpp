/*
 * Pushes a screen by class name in the same way as WalvexScreenOpener, but the unavailable notice
 * is a toast on the calling screen, with its own wording.
 */
#include "WalvexScreenPush.h"
#include "NavigationController.h"
#include "WalvexBaseViewController.h"
#include "WalvexScreens.h"

pf::ViewController* WalvexScreenPush::push(WalvexBaseViewController* from, const QString& className,
                                           const QVariantMap& properties, bool animated) {
    auto* nav = pf::NavigationController::of(from);
    pf::ViewController* screen = nav ? WalvexScreens::make(className) : nullptr;
    if (!screen) {
        // from is dereferenced here, so it must not be null; a missing navigation stack gives this
        // same toast.
        from->toastResult(QString::fromUtf8(kUnavailable));
        return nullptr;
    }
    for (auto it = properties.begin(); it != properties.end(); ++it) screen->setProperty(it.key().toUtf8(), it.value());
    nav->pushViewController(screen, animated);
    return screen;
}
