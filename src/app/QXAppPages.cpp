/*
 * Maps each page identifier to a factory that makes that page; the guide also gets a setup step
 * that receives the parameters given with the page change.
 */
#include "QXAppPages.h"
#include "LoadingViewController.h"
#include "PageShowViewController.h"
#include "QXChangeSkinsViewController.h"
#include "QXPageHub.h"

void QXAppPages::registerPages(QXPageHub& hub) {
    hub.registerPage(QStringLiteral("id_LoadingViewController"), [] { return new LoadingViewController; });
    // The start page's identifier, which LoadingViewController passes as text, becomes the guide's
    // lastpageid here.
    hub.registerPage(QStringLiteral("id_PageShowViewController"), [] { return new PageShowViewController; },
                     [](pf::ViewController* page, const QVariant& params) {
                         // Null (or anything but a text) leaves no previous page.
                         static_cast<PageShowViewController*>(page)->setLastpageid(
                             params.typeId() == QMetaType::QString ? params.toString() : QString());
                     });
    hub.registerPage(QStringLiteral("id_QXChangeSkinsViewController"), [] { return new QXChangeSkinsViewController; });
}
