/*
 * Builds a fixed explanation card. The constructor styles the view as a white panel with rounded
 * corners behind an overlay gate, then lays out a title, a picture, a wrapping explanation and a
 * button. The button's touch runs the caller's action, bound to target.
 */
#include "MMYYAlertView.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "OverlayGate.h"
#include "ViewFrame.h"
#include "WalvexLook.h"

MMYYAlertView::MMYYAlertView(const QRectF& frame, QObject* target, std::function<void()> knowBtnClick, QWidget* parent)
    : pf::View(frame, parent) {
    setObjectName(QStringLiteral("MMYYAlertView"));
    pf::OverlayGate::install(this);
    pf::setBackgroundColor(this, Qt::white);
    pf::Layer::of(this)->setCornerRadius(8);
    createUIWithTargetController(target, std::move(knowBtnClick));
}

void MMYYAlertView::createUIWithTargetController(QObject* target, std::function<void()> knowBtnClick) {
    // Every child is placed from the frame's width at fixed heights (title 10–40, picture 45–165,
    // text 170–230, button 235–271), so the frame needs a height of at least 271 to show the
    // button whole.
    const double width = pf::width(this);
    auto* title = new pf::Label(QRectF(0, 10, width, 30), this);
    title->setFont(pf::boldSystemFont(18));
    title->setTextColor(Qt::gray);
    title->setTextAlignment(Qt::AlignHCenter);
    title->setText(QStringLiteral("有效期说明"));

    auto* picture = new pf::ImageView(QRectF(20, 45, width - 40, 120), this);
    picture->setContentMode(pf::ContentMode::ScaleAspectFit);
    picture->setImage(WalvexLook::image(QStringLiteral("AlertImage.png")));

    auto* explanation = new pf::Label(QRectF(15, 170, width - 30, 60), this);
    explanation->setFont(pf::systemFont(15));
    explanation->setTextColor(Qt::gray);
    explanation->setNumberOfLines(0);
    explanation->setText(QStringLiteral("有效期是打印在信用卡正面卡号下方，形如MM/YY的数字,例如:0225。"));

    // Right-aligned with a margin of 10: for a width of 280 the button spans x 190 to 270.
    auto* know = new pf::Button(QRectF(width - 90, 235, 80, 36), this);
    know->setObjectName(QStringLiteral("knowBtn"));
    know->setTitle(QStringLiteral("知道了"));
    know->setTitleColor(WalvexLook::primary());
    know->onTouchUpInside(target, std::move(knowBtnClick));
}
