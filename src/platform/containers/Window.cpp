/*
 * Keeps a static list of all windows and a guarded pointer to the key one, and shows pages by
 * reparenting their views onto the window and raising them under the overlays, which carry a
 * property that bringOverlaysToFront looks for. Setting a root page runs the appearance callbacks
 * of the old and new page at once; when animated, a picture of the window taken beforehand then
 * slides or fades away over the change while the TouchGate holds touches off. Page views are
 * detached rather than deleted, since their controllers own them.
 */
#include "Window.h"
#include "AlertPanel.h"
#include "Animation.h"
#include "ImageView.h"
#include "Layer.h"
#include "Screen.h"
#include "TouchGate.h"
#include "View.h"
#include "ViewController.h"
#include "ViewFrame.h"
#include <QGuiApplication>
#include <QPainter>

namespace pf {

namespace {
// Marks overlay widgets; bringOverlaysToFront looks for it.
constexpr const char* kOverlay = "_pf_overlay";
// Every window in order of construction, so the newest is last.
QList<Window*>& windows() { static QList<Window*> l; return l; }
// Guarded, so a deleted key window reads as null.
QPointer<Window>& key() { static QPointer<Window> k; return k; }
}

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window) {
    windows().append(this);
    // Fixed to the screen size at construction; later screen changes do not resize it.
    setFixedSize(Screen::size().toSize());
    Layer::of(this)->setBackgroundColor(Qt::white);
    AlertPanel::install();
}

// Page views are taken off before QWidget deletes its children, so their controllers keep them.
Window::~Window() {
    windows().removeAll(this);
    // Page views belong to their pages, not to the window.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (ViewController::controllerOf(child)) detachPageView(child);
}

Window* Window::keyWindow() {
    if (key() && key()->isVisible()) return key();
    // Searches from newest to oldest for a visible window.
    for (auto it = windows().rbegin(); it != windows().rend(); ++it)
        if ((*it)->isVisible()) return *it;
    return windows().isEmpty() ? nullptr : windows().last();
}

QList<Window*> Window::allWindows() { return windows(); }

void Window::makeKeyAndVisible() {
    key() = this;
    show();
    // raise and activateWindow are skipped on the offscreen platform.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) { // headless runs have no stacking
        raise();
        activateWindow();
    }
    AlertPanel::showPending();
}

ViewController* Window::topViewController() const {
    ViewController* top = root_;
    while (top && top->presentedViewController()) top = top->presentedViewController();
    return top;
}

void Window::attachPageView(QWidget* view) {
    if (view->parentWidget() != this) view->setParent(this);
    // The view fills the window, then overlays are raised again so a new page never covers them.
    setFrame(view, pf::bounds(this));
    view->show();
    view->raise();
    bringOverlaysToFront();
}

void Window::detachPageView(QWidget* view) {
    // A parentless view is left alone; otherwise it is hidden and unparented, not deleted.
    if (!view || !view->parentWidget()) return;
    view->hide();
    view->setParent(nullptr);
}

void Window::addOverlay(QWidget* overlay) {
    overlay->setProperty(kOverlay, true);
    if (overlay->objectName().isEmpty()) overlay->setObjectName(QStringLiteral("_pf_overlay"));
    overlay->setParent(this);
    overlay->show();
    overlay->raise();
}

void Window::bringOverlaysToFront() {
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->property(kOverlay).toBool()) w->raise();
}

void Window::setRootViewController(ViewController* page, const Transition& transition) {
    ViewController* old = root_;
    const bool animated = transition.type != Transition::Type::None && transition.duration > 0 && Animation::isEnabled();
    // Taken before any page changes, since this picture is what slides away.
    const QPixmap before = animated ? grab() : QPixmap();
    // Pages presented over the old root go, unanimated, before the root changes.
    if (old && old->presentedViewController()) old->dismissViewController(false);
    // Setting the same root only replays the transition over that page.
    if (old == page) {
        if (animated && page) runTransition(before, page->view(), transition);
        return;
    }
    root_ = page;
    // Both begins, the swap of views, then both ends, in the callback order the controller
    // promises.
    if (old) old->beginAppearanceTransition(false, animated);
    if (page) page->beginAppearanceTransition(true, animated);
    if (page) attachPageView(page->view());
    // Skipped when a callback made the old page root again.
    if (old && old->isViewLoaded() && old != root_) detachPageView(old->view());
    if (old) old->endAppearanceTransition();
    if (page) page->endAppearanceTransition();
    // Skipped when a callback set another root meanwhile.
    if (animated && page && root_ == page) runTransition(before, page->view(), transition);
}

void Window::runTransition(const QPixmap& before, QWidget* incoming, const Transition& t) {
    auto* picture = new ImageView(before);
    picture->setObjectName(QStringLiteral("_pf_transition"));
    picture->setParent(this);
    setFrame(picture, pf::bounds(this));
    picture->show();
    const QRectF full = pf::bounds(this);
    // On a 400-point-wide window FromRight gives (400, 0): at p = 0 the page sits at x = 400 and
    // the picture at 0; at p = 0.5 they are at 200 and -200.
    QPointF away; // where the new page starts, the old picture goes the opposite way
    switch (t.subtype) {
    case Transition::Subtype::FromLeft: away = QPointF(-full.width(), 0); break;
    case Transition::Subtype::FromRight: away = QPointF(full.width(), 0); break;
    case Transition::Subtype::FromTop: away = QPointF(0, -full.height()); break;
    case Transition::Subtype::FromBottom: away = QPointF(0, full.height()); break;
    }
    const bool fade = t.type == Transition::Type::Fade;
    // A fade keeps the picture above the new page and lowers its opacity; a push puts the page
    // above the picture.
    if (fade) picture->raise();
    else incoming->raise();
    bringOverlaysToFront();
    const QPointer<QWidget> in(incoming);
    const QPointer<ImageView> pic(picture);
    const auto gate = TouchGate::close(this);
    Animation::run(t.duration, this, [in, pic, full, away, fade](double p) {
        if (fade) { if (pic) showAlpha(pic, 1 - p); return; }
        if (in) showFrame(in, full.translated(away * (1 - p)));
        if (pic) showFrame(pic, full.translated(-away * p));
    }, [in, pic, full, gate] {
        // The end places the page exactly and deletes the picture, whatever the last step left.
        gate->release();
        if (in) showFrame(in, full);
        delete pic.data();
    });
}

QImage Window::snapshot(double scale) {
    if (!isVisible()) show();
    // A 375 by 667 window at scale 2 gives a 750 by 1334 image; the pixel ratio lets render draw
    // in points.
    QImage img((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    // Filled white first, so transparent areas come out white.
    img.fill(Qt::white);
    render(&img);
    return img;
}

} // namespace pf
