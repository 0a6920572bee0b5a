/*
 * Registers the bills page's factory with the navigation hub under the controller's own
 * identifier; each call of the factory builds a new controller.
 */
#include "QXPurchasePages.h"
#include "QXConsBillViewController.h"
#include "QXPageHub.h"

void QXPurchasePages::registerPages(QXPageHub& hub) {
    hub.registerPage(QString::fromLatin1(QXConsBillViewController::kIdentifier),
                     [] { return new QXConsBillViewController; });
}
