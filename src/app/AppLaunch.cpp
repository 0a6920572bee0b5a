#include "AppLaunch.h"
#include "AppDelegate.h"
#include "QXAccountPages.h"
#include "QXAppPages.h"
#include "QXBaseDAO.h"
#include "QXContentPages.h"
#include "QXNoticePages.h"
#include "QXServicePages.h"
#include "QXShellPages.h"

void QXAppLaunch() {
    AppDelegate* app = AppDelegate::App();
    QXBaseDAO::installLogOutWipe();
    QXAppPages::registerPages(app->hub());
    QXAccountPages::registerPages(app->hub());
    QXShellPages::registerPages(app->hub());
    QXServicePages::registerPages(app->hub());
    QXContentPages::registerPages(app->hub());
    QXNoticePages::registerPages(app->hub());
    app->didFinishLaunchingWithOptions();
}
