/*
 * Builds the quick-pay header view in one constructor, using the same geometry as the pay-method
 * rows. It places a hairline at y 49.5, the icon centered at (35, 25), the caption, the tail label
 * and a disabled check mark at (w - 35, 25) carrying btnTag. Button taps reach btnAction with the
 * mark, and taps on the view reach tapAction. The given frame is kept as is.
 */
#include "selectedBankSectionView.h"
#include <QPointer>
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "TapGestureRecognizer.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

selectedBankSectionView::selectedBankSectionView(const QRectF& frame, QObject* target, std::function<void()> tapAction,
                                                 std::function<void(pf::Button*)> btnAction, int btnTag,
                                                 QWidget* parent)
    : pf::View(frame, parent) {
    setObjectName(QStringLiteral("selectedBankSectionView"));
    pf::setBackgroundColor(this, Qt::white);
    const double w = WalvexPayParts::screenWidth();
    WalvexPayParts::rule(this, QRectF(10, 49.5, w, 0.5));

    bankImageView = new pf::ImageView(QRectF(0, 0, 30, 30), this);
    bankImageView->setObjectName(QStringLiteral("bankImageView"));
    pf::setCenter(bankImageView, QPointF(35, 25));
    bankImageView->setImage(WalvexLook::image(QStringLiteral("quickPay.png")));

    // The caption starts 10 points after the icon's right edge: 50 + 10 = 60.
    const double nameX = pf::frame(bankImageView).right() + 10;
    mainLabel = WalvexPayParts::label(this, QRectF(nameX, 10, 110, 30), pf::boldSystemFont(15), Qt::gray);
    mainLabel->setObjectName(QStringLiteral("mainLabel"));
    WalvexPayParts::fitText(mainLabel, QStringLiteral("澜钱包快捷支付"), pf::boldSystemFont(15));

    // The tail starts at 60 + 110 + 10 = 180 and stops 45 short of the edge; with w 320 it is 95
    // wide.
    const double tailX = nameX + 110 + 10;
    tailBankNum = WalvexPayParts::label(this, QRectF(tailX, 10, w - 45 - tailX, 30), pf::boldSystemFont(15), Qt::gray,
                                        Qt::AlignHCenter);
    tailBankNum->setObjectName(QStringLiteral("tailBankNum"));

    statusBtn = WalvexPayParts::checkButton(this, QPointF(w - 35, 25), QStringLiteral("circle_ic@2x.png"),
                                            QStringLiteral("choicebox_btn_n@2x.png"));
    statusBtn->setObjectName(QStringLiteral("statusBtn"));
    pf::setTag(statusBtn, btnTag);
    statusBtn->setEnabled(false);
    pf::Button* button = statusBtn;
    statusBtn->onTouchUpInside(target, [btnAction, button] {
        if (btnAction) btnAction(button);
    });
    // QPointer guards target, so once target is destroyed a tap does nothing.
    new pf::TapGestureRecognizer(this, [target = QPointer<QObject>(target), tapAction](pf::GestureRecognizer*) {
        if (target && tapAction) tapAction();
    });
}
