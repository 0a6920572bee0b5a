#include "AppLaunch.h"
#include "AppDelegate.h"
#include "QXAccountPages.h"
#include "QXAppPages.h"
#include "QXBaseDAO.h"
#include "QXConsumptionPages.h"
#include "QXPurchasePages.h"
#include "QXShellPages.h"

void QXAppLaunch() {
    AppDelegate* app = AppDelegate::App();
    QXBaseDAO::installLogOutWipe();
    QXAppPages::registerPages(app->hub());
    QXAccountPages::registerPages(app->hub());
    QXShellPages::registerPages(app->hub());
    QXConsumptionPages::registerPages(app->hub());
    QXPurchasePages::registerPages(app->hub());
    app->didFinishLaunchingWithOptions();
}
