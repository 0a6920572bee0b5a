#include "AppLaunch.h"
#include "AppDelegate.h"
#include "QXAccountPages.h"
#include "QXAppPages.h"
#include "QXBaseDAO.h"
#include "QXShellPages.h"
#include "PurchasePages.h"

void QXAppLaunch() {
    AppDelegate* app = AppDelegate::App();
    QXBaseDAO::installLogOutWipe();
    QXAppPages::registerPages(app->hub());
    QXAccountPages::registerPages(app->hub());
    QXShellPages::registerPages(app->hub());
    PurchasePages::registerPages(app->hub());
    app->didFinishLaunchingWithOptions();
}
