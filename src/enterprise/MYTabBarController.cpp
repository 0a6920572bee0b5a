/*
 * Hides the platform tab bar's own children and covers the bar with a drawn MYTabBar. The drawn
 * bar's selections go to the container as the index of the page to show. Each button's icons are
 * named by its index: icon_tabbar_N.png and icon_tabbar_selected_N.png.
 */
#include "MYTabBarController.h"
#include "MYTabBar.h"
#include "MYTabBarButton.h"
#include "TabBar.h"
#include "View.h"
#include "ViewFrame.h"
#include "WebView.h"

const QStringList& MYTabBarController::titles() {
    static const QStringList t{QStringLiteral("首页"), QStringLiteral("新闻"), QStringLiteral("服务"), QStringLiteral("电费"),
                               QStringLiteral("我")};
    return t;
}

MYTabBarController::MYTabBarController(QObject* parent) : pf::TabBarController(parent) {}

void MYTabBarController::viewDidLoad() {
    pf::TabBar* bar = tabBar();
    for (QWidget* child : pf::subviews(bar)) pf::setHidden(child, true);
    pf::setBackgroundColor(bar, Qt::white);
    myTabBar_ = new MYTabBar(QRectF(0, 0, pf::width(bar), pf::height(bar)), bar);
    // The delegate is set before any button is added, so the automatic selection of the first one
    // already reaches setSelectedIndex.
    myTabBar_->setDelegate(this);
    myTabBar_->show();
    for (int i = 0; i < titles().size(); ++i)
        myTabBar_->addTabBarButton(QStringLiteral("icon_tabbar_%1.png").arg(i),
                                   QStringLiteral("icon_tabbar_selected_%1.png").arg(i), titles()[i]);
}

void MYTabBarController::viewDidAppear(bool) {
    pf::WebView::prepare(); // the news tab is a web page
}

void MYTabBarController::tabBarDidSelectButtonFrom(MYTabBar*, unsigned, unsigned to) { setSelectedIndex(int(to)); }

void MYTabBarController::setSelectedAtIndex(unsigned index) {
    selectedAtIndex_ = index;
    // An index out of range, or a bar not yet built, is only stored and selects no tab.
    if (myTabBar_ && index < unsigned(myTabBar_->btnArray().size())) myTabBar_->buttonClick(myTabBar_->btnArray()[index]);
}
