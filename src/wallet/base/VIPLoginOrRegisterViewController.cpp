/*
 * Shows two radio-style options and a "下一步" button. The chosen option's tag is kept in the
 * file-level g_choice, which viewDidLoad clears and choice() exposes. "下一步" pushes the register
 * screen for kCreate or the bind screen for kBind, and shows an alert when nothing is chosen.
 */
#include "VIPLoginOrRegisterViewController.h"
#include "AlertView.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "NavigationController.h"
#include "QFColor.h"
#include "Screen.h"
#include "VIPAccountHaveViewController.h"
#include "VIPRegisterViewController.h"
#include "View.h"
#include "WalvexAccountLook.h"
#include "WalvexLook.h"

namespace {
int g_choice = 0; // one choice for the whole module
}

VIPLoginOrRegisterViewController::VIPLoginOrRegisterViewController(QObject* parent)
    : VIPMemberBaseViewController(QStringLiteral("澜商城会员登录"), parent) {}

int VIPLoginOrRegisterViewController::choice() { return g_choice; }

void VIPLoginOrRegisterViewController::viewDidLoad() {
    // Cleared before the base load, so each chooser that loads starts with nothing chosen,
    // whatever an earlier one left behind.
    g_choice = 0;
    VIPMemberBaseViewController::viewDidLoad();
    createUI();
}

void VIPLoginOrRegisterViewController::createUI() {
    const double width = pf::Screen::bounds().width();
    note(QRectF(10, 10, width - 20, 20), view(), QStringLiteral("只差一步即可完成登录设置"));
    option(35, kCreate, QStringLiteral("方式一:快速完成澜钱包账户创建"));
    note(QRectF(10, 85, width - 20, 20), view(), QStringLiteral("完成账号创建后,即可直接登录澜钱包"));
    option(110, kBind, QStringLiteral("方式二:已有澜钱包账户?直接绑定"));
    note(QRectF(10, 160, width - 20, 20), view(), QStringLiteral("绑定后,您的电子商城和澜钱包账户都可以登录澜钱包"));
    auto* next = WalvexAccountLook::accentButton(QRectF(10, 200, width - 20, 40), view(), QStringLiteral("下一步"),
                                                 QStringLiteral("nextBtnClick"));
    next->onTouchUpInside(this, [this] { nextBtnClick(); });
}

pf::Button* VIPLoginOrRegisterViewController::option(double y, int tag, const QString& text) {
    const double width = pf::Screen::bounds().width();
    auto* row = new pf::View(QRectF(0, y, width, 45), view());
    pf::setBackgroundColor(row, Qt::white);
    auto* radio = new pf::Button(QRectF(10, 0, 30, 45), row);
    pf::setTag(radio, tag);
    radio->setImage(WalvexLook::image(QStringLiteral("circle_ic")));
    radio->setImage(WalvexLook::image(QStringLiteral("choicebox_btn_n")), pf::Button::Selected);
    // The lambda captures the radio itself, so the click handler knows which option was tapped.
    radio->onTouchUpInside(this, [this, radio] { selectBtnClick(radio); });
    auto* label = new pf::Label(QRectF(45, 0, width - 55, 45), row);
    label->setFont(pf::systemFont(14));
    label->setTextColor(QFColor::WVXKcolorWithHexString(QStringLiteral("#313131"), 1));
    label->setText(text);
    return radio;
}

void VIPLoginOrRegisterViewController::selectBtnClick(pf::Button* button) {
    // A tap toggles the button; unselecting the current option clears the choice to 0 instead of
    // choosing the other one.
    button->setSelected(!button->isSelected());
    // Any tag other than kCreate is treated as kBind.
    const int tag = pf::tag(button) == kCreate ? kCreate : kBind;
    if (!button->isSelected()) {
        g_choice = 0;
        return;
    }
    // Selecting one option deselects the other, found by its tag in the view, so at most one stays
    // selected.
    if (auto* other = qobject_cast<pf::Button*>(pf::viewWithTag(view(), tag == kCreate ? kBind : kCreate)))
        other->setSelected(false);
    g_choice = tag;
}

void VIPLoginOrRegisterViewController::nextBtnClick() {
    if (g_choice == 0) {
        pf::AlertView::show(QString::fromUtf8(kExpiredTitle), QStringLiteral("请选择一种登录方式"), {QStringLiteral("确定")});
        return;
    }
    auto* nav = pf::NavigationController::of(this);
    // Without a navigation controller the choice is kept, but nothing is pushed.
    if (!nav) return;
    if (g_choice == kCreate) nav->pushViewController(new VIPRegisterViewController, true);
    else nav->pushViewController(new VIPAccountHaveViewController, true);
}
