#pragma once
#include "MYTabBarDelegate.h"
#include "TabBarController.h"

class MYTabBar;

// The enterprise shell: a tab container whose platform bar is covered by the drawn bar of
// five tabs ("首页", "新闻", "服务", "电费", "我"); choosing a tab shows the page of its index.
class MYTabBarController : public pf::TabBarController, public MYTabBarDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "RootTabBarVC";
    static const QStringList& titles();

    explicit MYTabBarController(QObject* parent = nullptr);

    MYTabBar* myTabBar() const { return myTabBar_; }
    unsigned selectedAtIndex() const { return selectedAtIndex_; }
    void setSelectedAtIndex(unsigned index);

    void tabBarDidSelectButtonFrom(MYTabBar* bar, unsigned from, unsigned to) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    MYTabBar* myTabBar_ = nullptr;
    unsigned selectedAtIndex_ = 0;
};
