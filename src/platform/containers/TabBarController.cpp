/*
 * Keeps an ordered list of page controllers as children, gives the tab bar one item per page, and
 * shows only the selected page's view in the area above the bar. A tap on the bar reaches
 * userTapped, which asks the delegate before calling setSelectedIndex. setSelectedIndex updates
 * the bar first and touches views only once the container's view is loaded. While the container is
 * on screen, it wraps the swap in appearance transitions. loadView builds the root, adopts the bar
 * and shows any page selected earlier, and a resize filter on the root keeps the bar and page
 * frames in step.
 */
#include "TabBarController.h"
#include "Screen.h"
#include "TabBar.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"
#include <QEvent>

namespace pf {

TabBarController::TabBarController(QObject* parent) : ViewController(parent), tabBar_(new TabBar) {
    tabBar_->onTap(this, [this](int index) { userTapped(index); });
}

// The bar has no parent until loadView gives it the root view, so the container deletes it itself;
// if the root view already destroyed it, the QPointer is null and the delete does nothing.
TabBarController::~TabBarController() { delete tabBar_.data(); }

void TabBarController::setViewControllers(const QList<ViewController*>& pages) {
    // Pages dropped from the new list lose their view from the tree and their parent link, while
    // pages that stay in the list keep both.
    for (const auto& old : pages_)
        if (old && !pages.contains(old.data())) {
            if (old->isViewLoaded()) Window::detachPageView(old->view());
            old->removeFromParentViewController();
        }
    pages_.clear();
    QList<TabBarItem> items;
    for (ViewController* page : pages) {
        // Only parentless pages become owned by the container; a page already under another
        // QObject keeps that owner.
        if (!page->parent()) page->setParent(this);
        addChildViewController(page);
        pages_.append(page);
        items.append(TabBarItem{page->title(), {}, {}, {}, {}});
    }
    tabBar_->setItems(items);
    // Reset first so that setSelectedIndex(0) is not skipped as a repeat when the old selection
    // was also 0.
    selected_ = -1;
    if (!pages_.isEmpty()) setSelectedIndex(0);
}

QList<ViewController*> TabBarController::viewControllers() const {
    QList<ViewController*> out;
    for (const auto& p : pages_)
        if (p) out.append(p);
    return out;
}

ViewController* TabBarController::selectedViewController() const {
    return (selected_ >= 0 && selected_ < pages_.size()) ? pages_[selected_].data() : nullptr;
}

void TabBarController::setTabBarItem(int index, const TabBarItem& item) { tabBar_->setItem(index, item); }
TabBarItem TabBarController::tabBarItem(int index) const { return tabBar_->item(index); }

void TabBarController::userTapped(int index) {
    if (index < 0 || index >= pages_.size() || !pages_[index]) return;
    if (delegate_ && !delegate_->tabBarController(this, pages_[index])) return;
    setSelectedIndex(index);
}

void TabBarController::setSelectedIndex(int index) {
    // Out-of-range, destroyed or already selected indexes do nothing.
    if (index < 0 || index >= pages_.size() || !pages_[index] || index == selected_) return;
    ViewController* old = selectedViewController();
    ViewController* next = pages_[index];
    selected_ = index;
    tabBar_->setSelectedIndex(index);
    // Before the container's view exists, only the index is recorded; loadView shows that page
    // later.
    if (!isViewLoaded()) return;
    const bool live = isAppeared();
    // Both pages begin their transitions around showing the new view and end them only after the
    // old view has left the tree.
    if (live && old) old->beginAppearanceTransition(false, false);
    show(index);
    if (live) next->beginAppearanceTransition(true, false);
    // Like the phone's, only the selected page's view is in the view tree.
    if (old && old->isViewLoaded() && old != next) Window::detachPageView(old->view());
    if (live && old) old->endAppearanceTransition();
    if (live) next->endAppearanceTransition();
}

// Puts the page's view (built now if need be) into the content area, under the bar.
void TabBarController::show(int index) {
    ViewController* page = pages_[index];
    QWidget* v = page->view();
    if (v->parentWidget() != view()) v->setParent(view());
    pf::setFrame(v, pageFrame());
    pf::setHidden(v, false);
    v->show();
    tabBar_->raise();
}

QRectF TabBarController::pageFrame() const {
    // view() is non-const and may build the view, hence the cast.
    const QRectF b = pf::bounds(const_cast<TabBarController*>(this)->view());
    // For a container 600 high, pages get 0 to 551 above the 49-high bar, or the full 600 when the
    // bar is hidden.
    return tabBarHidden_ ? b : QRectF(0, 0, b.width(), b.height() - TabBar::kHeight);
}

void TabBarController::layoutPages() {
    if (!isViewLoaded()) return;
    const QRectF b = pf::bounds(view());
    // The bar is pinned to the bottom at full width, and the frame is kept even while it is
    // hidden.
    pf::setFrame(tabBar_, QRectF(0, b.height() - TabBar::kHeight, b.width(), TabBar::kHeight));
    pf::setHidden(tabBar_, tabBarHidden_);
    for (const auto& p : pages_)
        if (p && p->isViewLoaded() && p->view()->parentWidget() == view()) pf::setFrame(p->view(), pageFrame());
}

void TabBarController::setTabBarHidden(bool hidden) {
    if (tabBarHidden_ == hidden) return;
    tabBarHidden_ = hidden;
    layoutPages();
}

void TabBarController::loadView() {
    auto* root = new View(Screen::bounds());
    setView(root);
    root->installEventFilter(this); // pages follow the container's size
    tabBar_->setParent(root);
    tabBar_->show();
    if (selected_ >= 0) show(selected_);
    layoutPages();
}

bool TabBarController::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on, so the base filter sees every event.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) layoutPages();
    return ViewController::eventFilter(watched, event);
}

TabBarController* TabBarController::of(const ViewController* page) {
    // The search starts at the page's parent, so a tab container passed in as `page` is returned
    // only if another one encloses it.
    for (ViewController* p = page ? page->parentViewController() : nullptr; p; p = p->parentViewController())
        if (auto* tabs = qobject_cast<TabBarController*>(p)) return tabs;
    return nullptr;
}

} // namespace pf
