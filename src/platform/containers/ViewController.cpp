/*
 * Implements pages: the view is built lazily through loadView and tagged with a property naming
 * its controller, so controllerOf can find the page from a widget. Appearance moves through
 * Disappeared, Appearing, Appeared and Disappearing, and each begin or end call passes down to
 * child controllers. Presentation links two pages through presented_ and presenting_, attaches the
 * new view to the window and slides it up from the bottom. Dismissal unwinds the whole presented
 * chain from the deepest page back. Both start the appearance callbacks at once and finish them in
 * one closure, run at the end of the animation or at once when not animated.
 */
#include "ViewController.h"
#include "Animation.h"
#include "Screen.h"
#include "TouchGate.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace pf {

namespace {
// Dynamic property on a page's view holding its controller; setView writes and clears it.
constexpr const char* kController = "_pf_controller";
// Seconds a presented page takes to slide in or out.
constexpr double kModalDuration = 0.3;
}

ViewController::ViewController(QObject* parent) : QObject(parent) {}

// A presented page this one owns is deleted later, and a presenter still pointing here is
// unlinked.
ViewController::~ViewController() {
    if (presented_ && presented_->parent() == this) presented_->deleteLater();
    if (presenting_ && presenting_->presented_ == this) presenting_->presented_ = nullptr;
    removeFromParentViewController();
    delete view_.data();
}

QWidget* ViewController::view() {
    // loading_ keeps a view() call made from inside loadView from starting a second load; an
    // override that sets no view gets a full-screen View.
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        if (!view_) setView(new View(Screen::bounds()));
        loading_ = false;
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() { setView(new View(Screen::bounds())); }

void ViewController::setView(QWidget* view) {
    // Replacing the view clears the old view's controller tag, so controllerOf stops naming this
    // page for it.
    if (view_ == view) return;
    if (view_) view_->setProperty(kController, QVariant());
    view_ = view;
    if (view) view->setProperty(kController, QVariant::fromValue<QObject*>(this));
}

ViewController* ViewController::controllerOf(const QWidget* view) {
    return view ? qobject_cast<ViewController*>(view->property(kController).value<QObject*>()) : nullptr;
}

Window* ViewController::window() const {
    return view_ ? qobject_cast<Window*>(view_->window()) : nullptr;
}

void ViewController::addChildViewController(ViewController* child) {
    // Null, self and the current parent are ignored; a child of another parent is taken from it
    // first, so each child is listed under one parent.
    if (!child || child == this || child->parentVC_ == this) return;
    child->removeFromParentViewController();
    child->parentVC_ = this;
    children_.append(child);
}

void ViewController::removeFromParentViewController() {
    if (!parentVC_) return;
    parentVC_->children_.removeAll(this);
    parentVC_ = nullptr;
}

QList<ViewController*> ViewController::childViewControllers() const {
    QList<ViewController*> out;
    for (const auto& c : children_) if (c) out.append(c);
    return out;
}

// Only children whose loaded views lie inside this view and are not hidden take part in appearance
// changes.
QList<ViewController*> ViewController::shownChildren() const {
    QList<ViewController*> out;
    for (ViewController* c : childViewControllers())
        if (c->isViewLoaded() && view_ && view_->isAncestorOf(c->view_) && !pf::isHidden(c->view_)) out.append(c);
    return out;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // A repeated begin in the same direction is ignored, so each callback fires once per change.
    if (appearing ? (state_ == Appearance::Appearing || state_ == Appearance::Appeared)
                  : (state_ == Appearance::Disappearing || state_ == Appearance::Disappeared))
        return;
    view(); // a page is built before it first appears
    state_ = appearing ? Appearance::Appearing : Appearance::Disappearing;
    animated_ = animated;
    // The callback may delete this page; the guard stops the walk into children then.
    const QPointer<ViewController> self(this);
    if (appearing) viewWillAppear(animated);
    else viewWillDisappear(animated);
    if (!self) return;
    for (ViewController* c : shownChildren()) c->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    if (state_ != Appearance::Appearing && state_ != Appearance::Disappearing) return;
    const bool appearing = state_ == Appearance::Appearing;
    state_ = appearing ? Appearance::Appeared : Appearance::Disappeared;
    const QPointer<ViewController> self(this);
    if (appearing) viewDidAppear(animated_);
    else viewDidDisappear(animated_);
    if (!self) return;
    // Every live child is ended; those not in the middle of a transition return at once.
    for (const auto& c : children_)
        if (c) c->endAppearanceTransition();
}

void ViewController::presentViewController(ViewController* page, bool animated, std::function<void()> completion) {
    ViewController* presenter = this;
    while (presenter->parentVC_) presenter = presenter->parentVC_;
    Window* w = presenter->window() ? presenter->window() : Window::keyWindow();
    // Refused when the presenter already presents, the page is already presented, or no window
    // exists.
    if (!page || presenter->presented_ || page->presenting_ || !w) return;
    // Without a QObject parent the page becomes the presenter's child, which marks it for deletion
    // after dismissal.
    if (!page->parent()) page->setParent(presenter);
    presenter->presented_ = page;
    page->presenting_ = presenter;

    QWidget* v = page->view();
    w->attachPageView(v);
    animated = animated && Animation::isEnabled();
    presenter->beginAppearanceTransition(false, animated);
    page->beginAppearanceTransition(true, animated);
    const QPointer<ViewController> below(presenter), above(page);
    // Hides the covered view and ends both transitions; the guarded pointers skip pages deleted
    // meanwhile.
    auto done = [below, above, completion = std::move(completion)] {
        if (below) {
            if (below->view_) below->view_->hide();
            below->endAppearanceTransition();
        }
        if (above) above->endAppearanceTransition();
        if (completion) completion();
    };
    if (!animated) { done(); return; }
    const QRectF full = pf::bounds(w);
    // At t = 0 the page sits one window height lower; on an 800-point window its top is at 600 at
    // t = 0.25 and at 0 at t = 1.
    showFrame(v, full.translated(0, full.height()));
    // The hold lives in the completion closure and is released there before the callbacks run.
    const auto gate = TouchGate::close(w);
    Animation::run(kModalDuration, w, [v, full](double t) { showFrame(v, full.translated(0, full.height() * (1 - t))); },
                   [gate, done] { gate->release(); done(); });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    if (presented_) {
        // Dismissal begins at the deepest presented page, so nested presentations leave together.
        ViewController* top = presented_;
        while (top->presented_) top = top->presented_;
        finishDismissal(top, animated, std::move(completion));
    } else if (presenting_) {
        // A page presenting nothing asks its presenter to dismiss it.
        presenting_->dismissViewController(animated, std::move(completion));
    }
}

void ViewController::finishDismissal(ViewController* top, bool animated, std::function<void()> completion) {
    // `this` presents a chain ending at `top`; the chain goes, this page shows again.
    QList<QPointer<ViewController>> chain;
    // Lists the chain from this page's presented page to the deepest.
    for (ViewController* p = presented_; p; p = p->presented_) chain.append(p);
    animated = animated && Animation::isEnabled();
    top->beginAppearanceTransition(false, animated);
    // The presenter's view, hidden when presentation finished, shows again under the leaving page.
    if (view_) view_->show();
    beginAppearanceTransition(true, animated);
    const QPointer<ViewController> self(this);
    auto done = [self, chain, completion = std::move(completion)] {
        // Pages are ended and unlinked from the deepest back to the first presented.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            ViewController* p = *it;
            if (!p) continue;
            p->endAppearanceTransition();
            // Ownership is read before presenting_ is cleared, since the check compares against
            // it.
            const bool owned = p->presenting_ && p->parent() == p->presenting_.data();
            p->presenting_ = nullptr;
            p->presented_ = nullptr;
            if (p->view_) Window::detachPageView(p->view_);
            if (owned) p->deleteLater();
        }
        if (self) {
            self->presented_ = nullptr;
            self->endAppearanceTransition();
        }
        if (completion) completion();
    };
    QWidget* v = top->view_;
    Window* w = top->window();
    if (!animated || !v || !w) { done(); return; }
    // The top page slides from its current frame down by its own height.
    const QRectF start = frame(v);
    const auto gate = TouchGate::close(w);
    Animation::run(kModalDuration, w, [v, start](double t) { showFrame(v, start.translated(0, start.height() * t)); },
                   [gate, done] { gate->release(); done(); });
}

} // namespace pf
