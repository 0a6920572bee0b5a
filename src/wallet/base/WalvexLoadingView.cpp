/*
 * Keeps one lazily made full-screen overlay and shows it by a use count. shareLoadingView creates
 * it on first use. show counts a user and calls place, which attaches the overlay to the key
 * window, fits it and its centred panel to the window and raises it. close counts down and, at
 * zero, hides the overlay and detaches it from any parent.
 */
#include "WalvexLoadingView.h"
#include <QPointer>
#include "ActivityIndicator.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "Screen.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {
constexpr double kPanelSide = 100;
// A guarded pointer: if the overlay is destroyed it reads null, and the next shareLoadingView
// builds a new one.
QPointer<WalvexLoadingView> g_shared;
} // namespace

WalvexLoadingView* WalvexLoadingView::shareLoadingView() {
    if (!g_shared) g_shared = new WalvexLoadingView;
    return g_shared;
}

WalvexLoadingView::WalvexLoadingView() : pf::View(pf::Screen::bounds()) {
    setObjectName(QStringLiteral("WalvexLoadingView"));
    pf::setBackgroundColor(this, Qt::transparent);

    const QRectF bounds = pf::bounds(this);
    // Centred in the screen: on a 375 by 667 screen the 100-point panel sits at 137.5, 283.5;
    // place centres it again for the window's own bounds.
    auto* panel = new pf::View(QRectF((bounds.width() - kPanelSide) / 2, (bounds.height() - kPanelSide) / 2,
                                      kPanelSide, kPanelSide),
                               this);
    panel->setObjectName(QStringLiteral("loadingPanel"));
    pf::setBackgroundColor(panel, QColor::fromRgbF(0, 0, 0, 0.65f));
    pf::Layer::of(panel)->setCornerRadius(8);
    pf::Layer::of(panel)->setMasksToBounds(true);

    auto* spinner = new pf::ActivityIndicator(QRectF(25, 10, 50, 50), pf::ActivityIndicator::Style::WhiteLarge, panel);
    spinner->startAnimating();

    auto* label = new pf::Label(QRectF(0, 50, 100, 40), panel);
    label->setObjectName(QStringLiteral("loadingLabel"));
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignCenter);
    label->setFont(pf::systemFont(14));
    label->setText(QStringLiteral("加载中..."));
    // Built hidden; only show makes it visible.
    hide();
}

void WalvexLoadingView::place() {
    pf::Window* window = pf::Window::keyWindow();
    // Without a key window nothing is shown, though show has already counted the user, so the
    // matching close is still needed.
    if (!window) return;
    // On the window itself, above every page: the wallet is presented over its host, whose
    // view is hidden meanwhile, and pages presented later must stay under it too.
    if (parentWidget() != window) window->addOverlay(this);
    pf::setFrame(this, pf::bounds(window));
    if (QWidget* panel = findChild<QWidget*>(QStringLiteral("loadingPanel"))) {
        const QRectF b = pf::bounds(this);
        pf::setFrame(panel, QRectF((b.width() - kPanelSide) / 2, (b.height() - kPanelSide) / 2, kPanelSide, kPanelSide));
    }
    QWidget::show();
    raise();
}

void WalvexLoadingView::show() {
    ++users_;
    place();
}

void WalvexLoadingView::close() {
    // The count never drops below zero: a close with no user left keeps it at zero and hides and
    // detaches the overlay again.
    if (users_ > 0) --users_;
    if (users_ > 0) return;
    // Off the window altogether, so that its pages are all a view tree shows meanwhile.
    hide();
    setParent(nullptr);
}

bool WalvexLoadingView::isShown() const { return users_ > 0 && isVisible(); }
