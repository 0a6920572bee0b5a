/*
 * Runs the launch sequence. It installs the log-out wipe first, then has each page group register
 * its pages with the AppDelegate's navigation hub and adds the keyboard gallery entries. Only then
 * does it hand over to didFinishLaunchingWithOptions.
 */
#include "AppLaunch.h"
#include "AppDelegate.h"
#include "QXAccountPages.h"
#include "QXAppPages.h"
#include "EnterpriseChartPages.h"
#include "EnterprisePages.h"
#include "KeyboardGallery.h"
#include "QXBaseDAO.h"
#include "QXOutletPages.h"
#include "QXContentPages.h"
#include "QXNoticePages.h"
#include "QXServicePages.h"
#include "QXConsumptionPages.h"
#include "QXPurchasePages.h"
#include "QXShellPages.h"
#include "WalvexAccountPages.h"
#include "WalvexBasePages.h"
#include "WalvexLoginPages.h"
#include "PurchasePages.h"
#include "WalvexOtherPayPages.h"
#include "WalvexPayPages.h"

void QXAppLaunch() {
    AppDelegate* app = AppDelegate::App();
    QXBaseDAO::installLogOutWipe();
    QXAppPages::registerPages(app->hub());
    QXAccountPages::registerPages(app->hub());
    QXShellPages::registerPages(app->hub());
    WalvexBasePages::registerPages(app->hub());
    WalvexLoginPages::registerPages(app->hub());
    WalvexAccountPages::registerPages(app->hub());
    WalvexPayPages::registerPages(app->hub());
    WalvexOtherPayPages::registerPages(app->hub());
    QXOutletPages::registerPages(app->hub());
    QXServicePages::registerPages(app->hub());
    kb::KeyboardGallery::addEntries();
    QXConsumptionPages::registerPages(app->hub());
    QXPurchasePages::registerPages(app->hub());
    PurchasePages::registerPages(app->hub());
    EnterprisePages::registerPages(app->hub());
    QXContentPages::registerPages(app->hub());
    QXNoticePages::registerPages(app->hub());
    EnterpriseChartPages::registerPages(app->hub());
    // Last, so every page identifier is already known to the hub when the launch goes on to the
    // window and the start page.
    app->didFinishLaunchingWithOptions();
}
