/*
 * Puts a screen-sized, dimmed cover with a centred, spinning activity indicator over a page view,
 * and takes it away again. A cover is found by its tag among the page view's direct subviews. That
 * lookup lets show() refuse to add a second cover with the same tag, lets hide() remove every
 * cover with that tag, and lets isShown() report whether one is there.
 */
#include "QXWaitingOverlay.h"
#include "ActivityIndicator.h"
#include "Layer.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
constexpr double kSpinnerSide = 40;

// Searches only the direct subviews and returns the first one with the tag; views nested deeper
// are never matched.
QWidget* cover(QWidget* pageView, int tag) {
    for (QWidget* child : pf::subviews(pageView))
        if (pf::tag(child) == tag) return child;
    return nullptr;
}
} // namespace

pf::ActivityIndicator* QXWaitingOverlay::show(QWidget* pageView, const Look& look) {
    // Returns null without adding anything when there is no page view or a cover with this tag is
    // already present.
    if (!pageView || cover(pageView, look.tag)) return nullptr;
    const QRectF screen = pf::Screen::bounds();
    auto* view = new pf::View(screen);
    pf::setTag(view, look.tag);
    view->setObjectName(QStringLiteral("requestOverlay"));
    pf::setBackgroundColor(view, Qt::black);
    pf::setAlpha(view, look.alpha);
    pf::Layer* layer = pf::Layer::of(view);
    layer->setBorderWidth(look.borderWidth);
    layer->setCornerRadius(look.cornerRadius);
    layer->setMasksToBounds(look.masksToBounds);

    auto* spinner = new pf::ActivityIndicator(pf::ActivityIndicator::Style::White, view);
    pf::setFrame(spinner, QRectF(0, 0, kSpinnerSide, kSpinnerSide));
    pf::setCenter(spinner, screen.center());
    spinner->startAnimating();
    pf::addSubview(pageView, view);
    return spinner;
}

void QXWaitingOverlay::hide(QWidget* pageView, int tag) {
    if (!pageView) return;
    // Each pass removes the first matching cover, so the loop ends once no subview carries the
    // tag, which clears any duplicates too.
    while (QWidget* view = cover(pageView, tag)) {
        for (auto* spinner : view->findChildren<pf::ActivityIndicator*>()) spinner->stopAnimating();
        pf::removeFromSuperview(view);
    }
}

bool QXWaitingOverlay::isShown(QWidget* pageView, int tag) { return pageView && cover(pageView, tag); }
