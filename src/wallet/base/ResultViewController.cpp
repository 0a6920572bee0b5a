/*
 * Builds the registration result screen under the registration title: a 150-point picture band, a
 * bold white label over it and a "完成" button below, with a back item that pops one screen. Only a
 * resultStr of "成功" fills in the text, the success image and the accent background, and tints the
 * navigation bar; any other value leaves the picture and label empty. "完成" calls
 * popToLoginScreen().
 */
#include "ResultViewController.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "View.h"
#include "WalvexLook.h"
#include "WalvexRegisterViewController.h"

ResultViewController::ResultViewController(QObject* parent) : WalvexBaseViewController(parent) {
    setTitle(QString::fromUtf8(WalvexRegisterViewController::kTitle));
}

void ResultViewController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    pf::setBackgroundColor(view(), QColor(225, 235, 239));
    const double width = pf::Screen::bounds().width();
    _bGImage = new pf::ImageView(QRectF(0, 0, width, 150), view());
    _bGImage->setObjectName(QStringLiteral("_bGImage"));
    _bGImage->setContentMode(pf::ContentMode::Center);
    // A y of 95 (75 + 40 - 20) puts the middle of the 40-point label at 115, inside the 150-point
    // picture band.
    _registerLabel = new pf::Label(QRectF(0, 75 + 40 - 20, width, 40), view());
    _registerLabel->setObjectName(QStringLiteral("_registerLabel"));
    _registerLabel->setFont(pf::boldSystemFont(25));
    _registerLabel->setTextColor(Qt::white);
    _registerLabel->setTextAlignment(Qt::AlignCenter);
    // Placed at y 230, 80 points below the picture band, inset 10 points on each side.
    _finishBtn = new pf::Button(QRectF(10, 150 + 80, width - 20, 40), view(), pf::Button::Type::System);
    _finishBtn->setObjectName(QStringLiteral("_finishBtn"));
    _finishBtn->setTitle(QStringLiteral("完成"));
    _finishBtn->setTitleColor(Qt::white);
    _finishBtn->setFont(pf::systemFont(20));
    pf::setBackgroundColor(_finishBtn, WalvexLook::primary());
    _finishBtn->onTouchUpInside(this, [this] { btnClick(); });

    // In place of the back button: an item without an image that still goes one back.
    auto* back = new pf::BarButtonItem(QPixmap(), [this] { backPop(); }, this);
    back->customView()->setObjectName(QStringLiteral("resultBack"));
    pf::NavigationItem::of(this)->setHidesBackButton(true);
    pf::NavigationItem::of(this)->setLeftBarButtonItem(back);

    // Any value other than exactly "成功" returns here, after the back item is set, so the screen
    // can still be left.
    if (resultStr != QStringLiteral("成功")) return;
    _registerLabel->setText(QStringLiteral("注册成功"));
    _bGImage->setImage(WalvexLook::image(QStringLiteral("pay succeed_ic")));
    pf::setBackgroundColor(_bGImage, WalvexLook::primary());
    // Only the wallet's own bar takes the accent tint; the application's other bars keep theirs.
    if (auto* nav = pf::NavigationController::of(this)) nav->navigationBar()->setTintColor(WalvexLook::primary());
}

void ResultViewController::btnClick() { popToLoginScreen(); }
