/*
 * Runs a stack of pages under a NavigationBar. stack_ holds guarded pointers, so viewControllers
 * and topViewController skip pages that have been deleted. Push and pop change the stack and the
 * tab bar first. Once the container's view exists they place the top page and its item and call
 * transition, which sends appearance callbacks and, when slides allows, animates the frames behind
 * a touch gate. layoutPages sizes the bar and the top page; it runs on resize, when the bar's look
 * changes, and after each placement.
 */
#include "NavigationController.h"
#include <QEvent>
#include "Animation.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "TabBar.h"
#include "TabBarController.h"
#include "TouchGate.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace pf {

NavigationController::NavigationController(ViewController* root, QObject* parent)
    : ViewController(parent), bar_(new NavigationBar) {
    bar_->onBack(this, [this] { popViewController(true); });
    // A change in translucency changes pageFrame, so the pages are laid out again.
    connect(bar_, &NavigationBar::lookChanged, this, &NavigationController::layoutPages);
    if (root) {
        // A page taken without a parent becomes a child of the container and is deleted along with
        // it.
        if (!root->parent()) root->setParent(this);
        addChildViewController(root);
        stack_.append(root);
    }
}

// The bar has no parent until loadView, so it is deleted here. If the view tree already deleted
// it, data() is null and the delete does nothing.
NavigationController::~NavigationController() { delete bar_.data(); }

QList<ViewController*> NavigationController::viewControllers() const {
    QList<ViewController*> out;
    for (const auto& p : stack_)
        if (p) out.append(p);
    return out;
}

ViewController* NavigationController::topViewController() const {
    const QList<ViewController*> pages = viewControllers();
    return pages.isEmpty() ? nullptr : pages.last();
}

NavigationController* NavigationController::of(const ViewController* page) {
    for (ViewController* p = page ? page->parentViewController() : nullptr; p; p = p->parentViewController())
        if (auto* nav = qobject_cast<NavigationController*>(p)) return nav;
    return nullptr;
}

void NavigationController::pushViewController(ViewController* page, bool animated) {
    // Null pages and pages already in the stack are ignored, so a page appears at most once.
    if (!page || stack_.contains(page)) return;
    ViewController* below = topViewController();
    if (!page->parent()) page->setParent(this);
    addChildViewController(page);
    stack_.append(page);
    TabBarController* tabs = TabBarController::of(this);
    // Read before updateTabBar so that the code can tell whether this push hides a tab bar that
    // was showing.
    const bool tabBarShown = tabs && !tabs->isTabBarHidden();
    updateTabBar();
    // Without a view only the stack changes; loadView shows the top page later.
    if (!isViewLoaded()) return;
    if (!slides(below, animated)) {
        showTop();
        transition(below, page, true, animated, {});
        return;
    }
    // Building the coming page may take a while, and the slide's first frame may wait on
    // its drawing: until the slide moves, the page below shows with its own item in the bar
    // and with the tab bar it had; both change with the slide's first move.
    placeTop();
    // The tab bar is kept only when this push hid a tab bar that was showing. It stays visible
    // until the first move of the slide.
    const QPointer<TabBar> tabBar = tabBarShown && tabs->isTabBarHidden() ? tabs->tabBar() : nullptr;
    if (tabBar) pf::setHidden(tabBar, false);
    const QPointer<NavigationController> self(this);
    const QPointer<TabBarController> tabsGuard(tabs);
    // (The last step comes with progress 1, so the changes are made however the slide ends.)
    Animation::run(kPushDuration, this, [self, tabBar, tabsGuard, moved = false](double progress) mutable {
        // Acts once, on the first step with progress above zero. The self guard stops work after
        // the container is gone.
        if (moved || progress <= 0 || !self) return;
        moved = true;
        if (tabBar && tabsGuard) pf::setHidden(tabBar, tabsGuard->isTabBarHidden());
        self->showTopItem();
    });
    transition(below, page, true, true, {});
}

ViewController* NavigationController::popViewController(bool animated) {
    // The root is never popped.
    if (viewControllers().size() < 2) return nullptr;
    QPointer<ViewController> top = topViewController();
    stack_.removeAll(top);
    ViewController* below = topViewController();
    updateTabBar();
    if (isViewLoaded()) {
        showTop();
        const QPointer<NavigationController> self(this);
        // After the slide, the popped page's view is detached, the page leaves the container, and
        // it is deleted if the container owns it. Both the page and the container may be gone by
        // then.
        transition(top, below, false, animated, [self, top] {
            if (!top) return;
            if (top->isViewLoaded()) Window::detachPageView(top->view());
            top->removeFromParentViewController();
            if (self && top->parent() == self.data()) top->deleteLater();
        });
    } else {
        // With no view there is no slide, so the page is removed at once.
        top->removeFromParentViewController();
        if (top->parent() == this) top->deleteLater();
    }
    return top;
}

bool NavigationController::slides(ViewController* from, bool animated) const {
    // A slide needs an outgoing page whose view is built; otherwise there is nothing to slide
    // from.
    return animated && Animation::isEnabled() && from && from->isViewLoaded();
}

// Appearance callbacks and the slide between two pages; `done` runs once the move ended.
void NavigationController::transition(ViewController* from, ViewController* to, bool forward, bool animated,
                                      std::function<void()> done) {
    // Appearance callbacks are sent only while the container itself is on screen.
    const bool live = isAppeared();
    // Evaluated again so that the callbacks report whether a slide really happens.
    animated = slides(from, animated);
    if (live && from) from->beginAppearanceTransition(false, animated);
    if (live) to->beginAppearanceTransition(true, animated);
    const QPointer<ViewController> leaving(from), coming(to);
    const QPointer<NavigationController> self(this);
    auto finish = [self, leaving, coming, live, done = std::move(done)] {
        // Only the top page's view stays in the view tree: a page that a later move (a pop
        // during its push) made the top again stays.
        const bool topAgain = self && self->topViewController() == leaving;
        // If a pop during a push makes the leaving page the top again, its view is kept.
        if (leaving && leaving->isViewLoaded() && !topAgain) Window::detachPageView(leaving->view());
        if (live && leaving) leaving->endAppearanceTransition();
        if (live && coming) coming->endAppearanceTransition();
        if (done) done();
    };
    if (!animated) { finish(); return; }
    const QRectF target = pageFrame();
    const double w = target.width();
    QWidget* in = to->view();
    QWidget* out = from->view();
    // On a push the new page starts one width to the right. On a pop the leaving page is raised
    // above the page below it so that it slides off on top.
    if (forward) pf::setFrame(in, target.translated(w, 0));
    else out->raise();
    // Touches on the container are blocked until the move completes.
    const auto gate = TouchGate::close(view());
    const QPointer<QWidget> outView(out); // its page may go before the move ends
    Animation::animate(kPushDuration, [=] {
        pf::setFrame(in, target);
        // On a push the outgoing page moves a third of the width left; on a pop it leaves the full
        // width to the right.
        pf::setFrame(out, target.translated(forward ? -w / 3 : w, 0));
    }, [finish, outView, target, gate] {
        gate->release();
        // The outgoing view is put back at the page frame so that it sits in place if it is shown
        // again.
        if (outView) pf::setFrame(outView, target);
        finish();
    }, this);
}

// Puts the top page's view in place (built now if need be) and its item in the bar.
void NavigationController::showTop() {
    placeTop();
    showTopItem();
}

void NavigationController::placeTop() {
    ViewController* top = topViewController();
    if (!top) return;
    QWidget* v = top->view();
    if (v->parentWidget() != view()) v->setParent(view());
    pf::setHidden(v, false);
    v->show();
    v->raise();
    // The bar is raised after the page so that it stays on top; a translucent bar overlays the
    // page.
    bar_->raise();
    layoutPages();
}

void NavigationController::showTopItem() {
    ViewController* top = topViewController();
    if (!top) return;
    const QList<ViewController*> pages = viewControllers();
    // The back title comes from the page directly below the top. With two pages it is the title of
    // page 0.
    const QString backTitle = pages.size() > 1 ? NavigationItem::of(pages[pages.size() - 2])->title() : QString();
    // A null title from the page below becomes an empty string, so the back button still shows.
    // With one page the title stays null and no back button shows.
    bar_->showItem(NavigationItem::of(top), pages.size() > 1 && backTitle.isNull() ? QStringLiteral("") : backTitle);
    layoutPages();
}

QRectF NavigationController::pageFrame() const {
    const QRectF b = pf::bounds(const_cast<NavigationController*>(this)->view());
    // A hidden or translucent bar gives the page the whole bounds; otherwise the page starts below
    // the 64-point bar. For example, 320×568 becomes (0, 64, 320, 504).
    if (barHidden_ || bar_->isTranslucent()) return b;
    return QRectF(0, NavigationBar::kHeight, b.width(), b.height() - NavigationBar::kHeight);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    // Nothing happens when the state is unchanged. The animated flag is ignored.
    if (barHidden_ == hidden) return;
    barHidden_ = hidden;
    pf::setHidden(bar_, hidden);
    layoutPages();
}

void NavigationController::layoutPages() {
    if (!isViewLoaded()) return;
    pf::setFrame(bar_, QRectF(0, 0, pf::width(view()), NavigationBar::kHeight));
    ViewController* top = topViewController();
    // A page that is mid-animation is skipped so that layout does not fight the slide.
    if (top && top->isViewLoaded() && !Animation::isAnimating(top->view())) pf::setFrame(top->view(), pageFrame());
}

// A page pushed with "hide the bottom bar" hides the tab bar while it is in the stack.
void NavigationController::updateTabBar() {
    TabBarController* tabs = TabBarController::of(this);
    if (!tabs) return;
    bool hide = false;
    const QList<ViewController*> pages = viewControllers();
    // The loop starts at 1 so that the root's flag never counts. find is used so that no item is
    // created just to be read.
    for (int i = 1; i < pages.size(); ++i)
        if (NavigationItem* item = NavigationItem::find(pages[i]); item && item->hidesBottomBarWhenPushed()) hide = true;
    tabs->setTabBarHidden(hide);
}

void NavigationController::loadView() {
    // The view covers the screen bounds, and the event filter catches its resizes.
    auto* root = new View(Screen::bounds());
    setView(root);
    root->installEventFilter(this);
    // The bar enters the view tree only here; until then it has no parent.
    bar_->setParent(root);
    pf::setHidden(bar_, barHidden_);
    showTop();
}

bool NavigationController::eventFilter(QObject* watched, QEvent* event) {
    // A resize of the container's view lays out the pages again, and the event is still passed on.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) layoutPages();
    return ViewController::eventFilter(watched, event);
}

} // namespace pf
