/*
 * Registers the power-cut page's identifier with the hub, paired with a factory that returns a new
 * controller on each call.
 */
#include "QXNoticePages.h"
#include "QXPageHub.h"
#include "QXPowerOffViewController.h"

void QXNoticePages::registerPages(QXPageHub& hub) {
    hub.registerPage(QString::fromLatin1(QXPowerOffViewController::kIdentifier),
                     [] { return new QXPowerOffViewController; });
}
