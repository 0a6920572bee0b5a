/*
 * Each registration pairs the page's own kIdentifier constant with a lambda that returns a new
 * parentless instance.
 */
#include "QXCustomerNumberPages.h"
#include "QXConsBindingViewController.h"
#include "QXNewBindingConsViewController.h"
#include "QXPageHub.h"

void QXCustomerNumberPages::registerPages(QXPageHub& hub) {
    hub.registerPage(QString::fromLatin1(QXConsBindingViewController::kIdentifier),
                     [] { return new QXConsBindingViewController; });
    hub.registerPage(QString::fromLatin1(QXNewBindingConsViewController::kIdentifier),
                     [] { return new QXNewBindingConsViewController; });
}
