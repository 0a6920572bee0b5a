#include "AppLaunch.h"
#include "AppDelegate.h"
#include "QXAccountPages.h"
#include "QXAppPages.h"
#include "EnterpriseChartPages.h"
#include "EnterprisePages.h"
#include "KeyboardGallery.h"
#include "QXBaseDAO.h"
#include "QXOutletPages.h"
#include "QXServicePages.h"
#include "QXConsumptionPages.h"
#include "QXPurchasePages.h"
#include "QXShellPages.h"
#include "WalvexBasePages.h"
#include "PurchasePages.h"

void QXAppLaunch() {
    AppDelegate* app = AppDelegate::App();
    QXBaseDAO::installLogOutWipe();
    QXAppPages::registerPages(app->hub());
    QXAccountPages::registerPages(app->hub());
    QXShellPages::registerPages(app->hub());
    WalvexBasePages::registerPages(app->hub());
    QXOutletPages::registerPages(app->hub());
    QXServicePages::registerPages(app->hub());
    kb::KeyboardGallery::addEntries();
    QXConsumptionPages::registerPages(app->hub());
    QXPurchasePages::registerPages(app->hub());
    PurchasePages::registerPages(app->hub());
    EnterprisePages::registerPages(app->hub());
    EnterpriseChartPages::registerPages(app->hub());
    app->didFinishLaunchingWithOptions();
}
