#pragma once
#include <QList>
#include <QPointer>
#include "NavigationBar.h"
#include "ViewController.h"

namespace pf {



// A navigation container: a stack of pages under a navigation bar. The top page
// fills the area below the bar (or, with a translucent bar, the whole container);
// pushing slides a page in from the right, popping takes it away again. The
// container owns the pages given to it without a parent and deletes them when
// they are popped.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    static constexpr double kPushDuration = 0.3;

    explicit NavigationController(ViewController* root, QObject* parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController* page, bool animated);
    // Takes the top page off (never the root); returns it, or null.
    ViewController* popViewController(bool animated);
    QList<ViewController*> viewControllers() const;
    ViewController* topViewController() const;

    // The bar exists from the start (before the container's view is built).
    NavigationBar* navigationBar() const { return bar_; }
    // A hidden bar leaves the whole container to the pages.
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // The navigation container `page` lies in (the nearest), if any.
    static NavigationController* of(const ViewController* page);

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTop();
    void placeTop();
    void showTopItem();
    bool slides(ViewController* from, bool animated) const;
    void layoutPages();
    QRectF pageFrame() const;
    void updateTabBar();
    void transition(ViewController* from, ViewController* to, bool forward, bool animated,
                    std::function<void()> done);

    QList<QPointer<ViewController>> stack_;
    QPointer<NavigationBar> bar_;
    bool barHidden_ = false;
};

} // namespace pf
