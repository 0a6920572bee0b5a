/*
 * Registers the "wallet-base" opener with the view gallery. When opened, it makes a bare wallet
 * base screen the root of a new navigation stack in the window, lays the demo views into that
 * screen's view and raises the shared loading overlay. The hub argument is not used.
 */
#include "WalvexBasePages.h"
#include "Font.h"
#include "Label.h"
#include "NavigationController.h"
#include "Screen.h"
#include "ViewGallery.h"
#include "Window.h"
#include "WalvexBaseViewController.h"
#include "WalvexBgView.h"
#include "WalvexLoadingView.h"
#include "WalvexNormalTextField.h"

namespace {
// A wallet screen with the shared views, as the card and password screens place them.
void fillDemo(QWidget* view) {
    auto* field = new WalvexNormalTextField(view);
    field->setObjectName(QStringLiteral("WalvexNormalTextField"));
    field->setPlaceholder(QStringLiteral("请输入手机号码"));

    const double width = pf::Screen::bounds().width();
    // The panel is one taller than a row (40 + 1 = 41), so the second hairline, at y 40 and 1
    // high, falls inside it.
    auto* rows = new WalvexBgView(QRectF(0, 90, width, WalvexBgView::kRowHeight + 1), view);
    rows->setObjectName(QStringLiteral("WalvexBgView"));
    auto* label = new pf::Label(QRectF(20, 0, width - 40, WalvexBgView::kRowHeight), rows);
    label->setFont(pf::systemFont(15));
    label->setText(QStringLiteral("中国工商银行   储蓄卡"));
}
} // namespace

void WalvexBasePages::registerPages(QXPageHub&) {
    pf::ViewGallery::addOpener(QStringLiteral("wallet-base"), [](pf::Window* window, QString*) {
        auto* screen = new WalvexBaseViewController;
        screen->setTitle(QStringLiteral("钱包"));
        auto* nav = new pf::NavigationController(screen, window);
        window->setRootViewController(nav);
        fillDemo(screen->view());
        WalvexLoadingView::shareLoadingView()->show();
        return true;
    });
}
