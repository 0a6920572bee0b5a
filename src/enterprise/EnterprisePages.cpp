/*
 * Builds the enterprise tab shell and sets the page makers that the main page and "我" use for
 * their sub-pages.
 */
#include "EnterprisePages.h"
#include "BillVC.h"
#include "MYNavgationController.h"
#include "MYTabBarController.h"
#include "MainVC.h"
#include "MineVC.h"
#include "NavigationItem.h"
#include "NewsVC.h"
#include "QXAboutViewController.h"
#include "QXPageHub.h"
#include "ServiceVC.h"

namespace {
// The same title goes to the page, its navigation item and the container, so both the tab and the
// bar show it.
pf::ViewController* wrap(pf::ViewController* page, const QString& title) {
    page->setTitle(title);
    pf::NavigationItem::of(page)->setTitle(title);
    auto* nav = new MYNavgationController(page);
    nav->setTitle(title);
    return nav;
}
} // namespace

pf::ViewController* EnterprisePages::makeShell() {
    auto* shell = new MYTabBarController;
    const QStringList& t = MYTabBarController::titles();
    // The first tab takes its own title; the other four read entries 1 to 4 of
    // MYTabBarController::titles(), which must hold at least five.
    shell->setViewControllers({wrap(new MainVC, QStringLiteral("智慧用电")), wrap(new NewsVC, t[1]),
                               wrap(new ServiceVC, t[2]), wrap(MainVC::makeBillPage(), t[3]),
                               wrap(new MineVC, t[4])});
    return shell;
}

void EnterprisePages::registerPages(QXPageHub&) {
    // "我" pushes a new About page of its own onto its navigation stack.
    MineVC::setAboutPageMaker([] { return new QXAboutViewController; });
    MainVC::setBillPageMaker([] { return new BillVC; });
}
