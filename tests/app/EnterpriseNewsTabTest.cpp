/*
 * Two tests drive the shell through the left menu's enterprise entry. The first installs a
 * counting web view preparation hook and checks that it has not run with the personal edition at
 * rest, then has run once the enterprise tab controller is presented. The second scripts the news
 * list request to get no answer and opens the second tab. It then steps the clock across the GET
 * time-out. Both dismiss the presented controller at the end.
 */
#include <QScopeGuard>
#include "MYTabBar.h"
#include "MYTabBarButton.h"
#include "MYTabBarController.h"
#include "NavigationController.h"
#include "NewsVC.h"
#include "QXNetRequest.h"
#include "RootViewController.h"
#include "ShellTestSupport.h"
#include "Toast.h"
#include "Touch.h"
#include "WebView.h"

// The enterprise edition's news tab against a news site that never answers: the page's
// load is given up after the application's request time-out and said so, and the
// cover of the loading page never takes the tab bar.
namespace {

using EnterpriseNewsTabTest = ShellTest;

TEST_F(EnterpriseNewsTabTest, TheBrowserIsReadiedWhenTheEnterpriseShellAppearsAndNotBefore) {
    int prepared = 0;
    pf::WebView::setPreparation([&prepared] { ++prepared; });
    // The guard clears the hook even when an ASSERT returns early, so later tests never call into
    // this dead local counter.
    const auto unprepare = qScopeGuard([] { pf::WebView::setPreparation({}); });
    RootViewController* root = showShell();
    // The enterprise entry is tapped from the left menu, which is toggled only when closed so an
    // open menu isn't shut.
    if (!root->isLeftMenuOpen()) root->ShowOrHideLeftMenus();
    runUntilIdle();
    EXPECT_EQ(prepared, 0) << "the personal edition at rest readies nothing";
    ASSERT_TRUE(ui::tap("pushToEnterprise"));
    runUntilIdle();
    ASSERT_NE(qobject_cast<MYTabBarController*>(root->presentedViewController()), nullptr);
    EXPECT_GT(prepared, 0) << "its news tab is a web page";
    root->dismissViewController(false);
}

TEST_F(EnterpriseNewsTabTest, ASilentNewsSiteIsGivenUpAndTheTabBarStaysUsable) {
    service->script("GET", QStringLiteral("/wxlh/news-list.jsp"), sd::Reply::noAnswer());
    pf::Toast::reset();
    RootViewController* root = showShell();
    if (!root->isLeftMenuOpen()) root->ShowOrHideLeftMenus();
    ASSERT_TRUE(ui::tap("pushToEnterprise"));
    auto* enterprise = qobject_cast<MYTabBarController*>(root->presentedViewController());
    ASSERT_NE(enterprise, nullptr);
    const QList<MYTabBarButton*> tabs = enterprise->myTabBar()->btnArray();
    // At least three tabs are needed: index 1 is expected to hold the news page and index 2 is
    // tapped at the end.
    ASSERT_GE(tabs.size(), 3);
    ASSERT_TRUE(ui::tap(tabs.at(1)));
    auto* tab = qobject_cast<pf::NavigationController*>(enterprise->selectedViewController());
    ASSERT_NE(tab, nullptr);
    auto* news = qobject_cast<NewsVC*>(tab->topViewController());
    ASSERT_NE(news, nullptr);
    ASSERT_TRUE(waitUntil([&] { return service->requestsTo("/wxlh/news-list.jsp").size() == 1; }));
    EXPECT_TRUE(news->isShowingProgress());
    // An empty reason means the button takes touches, so the loading cover has not spread over the
    // tab bar.
    for (MYTabBarButton* tab : tabs) EXPECT_EQ(pf::Touch::whyUntouchable(tab), "");

    const QString failure = QStringLiteral("链接服务器失败,请稍候再试!");
    // One step short of kGetTimeout, then one more, pins the failure toast to exactly the
    // time-out; the count of 1 shows it is said once.
    advance(QXNetRequest::kGetTimeout - 1);
    EXPECT_FALSE(pf::Toast::shown().contains(failure));
    advance(1);
    EXPECT_EQ(pf::Toast::shown().count(failure), 1);
    EXPECT_FALSE(news->isShowingProgress());

    ASSERT_TRUE(ui::tap(tabs.at(2)));
    EXPECT_EQ(enterprise->myTabBar()->selectedButton(), tabs.at(2));
    root->dismissViewController(false);
}

} // namespace
