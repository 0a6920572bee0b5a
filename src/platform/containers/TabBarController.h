#pragma once
#include <QList>
#include <QPointer>
#include "DelegatePtr.h"
#include "TabBarControllerDelegate.h"
#include "TabBar.h"
#include "TabBarItem.h"
#include "ViewController.h"

namespace pf {


// A tab container: its pages fill the area above a tab bar, one shown at a time. A page
// builds its view when its tab is first shown. The user's taps on the bar go through
// the delegate's should-select question; setSelectedIndex() selects without asking.
// The container owns the pages it was given without a parent.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QObject* parent = nullptr);
    ~TabBarController() override;

    void setViewControllers(const QList<ViewController*>& pages);
    QList<ViewController*> viewControllers() const;

    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const;

    TabBarControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TabBarControllerDelegate* delegate) { delegate_ = delegate; }

    // The bar exists from the start (before the container's view is built).
    TabBar* tabBar() const { return tabBar_; }
    void setTabBarItem(int index, const TabBarItem& item);
    TabBarItem tabBarItem(int index) const;

    // Pages pushed with "hide the bottom bar" take the whole container while shown.
    bool isTabBarHidden() const { return tabBarHidden_; }
    void setTabBarHidden(bool hidden);

    // The tab container `page` lies in (through any containers between), if any.
    static TabBarController* of(const ViewController* page);

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void userTapped(int index);
    void show(int index);
    void layoutPages();
    QRectF pageFrame() const;

    QList<QPointer<ViewController>> pages_;
    QPointer<TabBar> tabBar_;
    DelegatePtr<TabBarControllerDelegate> delegate_;
    int selected_ = -1;
    bool tabBarHidden_ = false;
};

} // namespace pf
