/*
 * Builds one of two card-kind headers, debit or credit, chosen by the constructor's string.
 * createUI then lays out the check mark, card picture, caption, tail label, arrow and hairline, in
 * that order. A tap on the mark calls action with the mark, and its tag tells the views apart.
 * turnArrow flips the arrow and records each flip in turned_.
 */
#include "showBankView.h"
#include <QTransform>
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

showBankView::showBankView(const QRectF& frame, const QString& targetStr, QObject* target,
                           std::function<void(pf::Button*)> action, int btnTag, QWidget* parent)
    : pf::View(frame, parent), debit_(targetStr == QStringLiteral("储蓄卡")) {
    setObjectName(debit_ ? QStringLiteral("dreView") : QStringLiteral("CreView"));
    pf::setBackgroundColor(this, Qt::white);
    if (debit_) createUI(QStringLiteral("card_ic"), QStringLiteral("储蓄卡支付"), target, std::move(action), btnTag);
    else createUI(QStringLiteral("img_credit_card"), QStringLiteral("信用卡支付"), target, std::move(action), btnTag);
}

void showBankView::createUI(const QString& picture, const QString& title, QObject* target,
                            std::function<void(pf::Button*)> action, int btnTag) {
    const double w = WalvexPayParts::screenWidth();
    fontSelectedBtn = new pf::Button(QRectF(0, 0, 20, 20), this);
    fontSelectedBtn->setObjectName(QStringLiteral("fontSelectedBtn"));
    pf::setCenter(fontSelectedBtn, QPointF(30, 25));
    // Only the selected state has a picture.
    fontSelectedBtn->setBackgroundImage(WalvexLook::image(QStringLiteral("choicebox_btn_n")), pf::Button::Selected);
    pf::setTag(fontSelectedBtn, btnTag);
    pf::Button* button = fontSelectedBtn;
    fontSelectedBtn->onTouchUpInside(target, [action, button] {
        if (action) action(button);
    });

    auto* card = new pf::ImageView(QRectF(0, 0, 30, 30), this);
    pf::setCenter(card, QPointF(65, 25));
    card->setImage(WalvexLook::image(picture));

    const double titleX = pf::frame(card).right() + 10;
    auto* titleLabel = WalvexPayParts::label(this, QRectF(titleX, 10, 85, 30), pf::boldSystemFont(16), Qt::black);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    WalvexPayParts::fitText(titleLabel, title, pf::boldSystemFont(16));

    // The caption runs from 80 + 10 = 90 and is 85 wide, ending at 175. The tail then runs from
    // 185 to 30 short of the edge, which is 105 wide when w is 320.
    const double right = titleX + 85;
    bankTailNumberLabel = WalvexPayParts::label(this, QRectF(right + 10, 10, w - (right + 40), 30), pf::systemFont(15),
                                                Qt::black, Qt::AlignHCenter);
    bankTailNumberLabel->setObjectName(QStringLiteral("bankTailNumberLabel"));

    arrowsImageVIew = new pf::ImageView(QRectF(0, 0, 15, 10), this);
    arrowsImageVIew->setObjectName(QStringLiteral("arrowsImageVIew"));
    pf::setCenter(arrowsImageVIew, QPointF(w - 20, 25));
    arrowsImageVIew->setImage(WalvexLook::image(QStringLiteral("pull_down_btn")));

    WalvexPayParts::rule(this, QRectF(10, 49.5, w - 20, 0.5));
}

void showBankView::turnArrow() {
    turned_ = !turned_;
    // Rotates whatever picture is showing by 180 degrees, so two calls restore it. turned_ flips
    // in step and is true after an odd number of calls.
    arrowsImageVIew->setImage(arrowsImageVIew->image().transformed(QTransform().rotate(180)));
}
