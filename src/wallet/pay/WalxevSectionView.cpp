/*
 * Builds the quick-pay section header left to right in one constructor: check button centered at
 * (30, 25), icon centered at (65, 25), caption, tail label and arrow, then a hairline and the
 * final frame. A button tap passes the button to btnAction, and a tap anywhere on the view calls
 * tapAction. Each runs only if non-empty, and tapAction also needs target still alive.
 */
#include "WalxevSectionView.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "TapGestureRecognizer.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

WalxevSectionView::WalxevSectionView(const QRectF& frame, std::function<void(pf::Button*)> btnAction,
                                     std::function<void()> tapAction, QObject* target, QWidget* parent)
    : pf::View(frame, parent) {
    setObjectName(QStringLiteral("sectionView"));
    pf::setBackgroundColor(this, Qt::white);
    const double w = WalvexPayParts::screenWidth();
    fontSelectedBtn = WalvexPayParts::checkButton(this, QPointF(30, 25), QStringLiteral("circle_ic@2x.png"),
                                                  QStringLiteral("choicebox_btn_n@2x.png"));
    fontSelectedBtn->setObjectName(QStringLiteral("fontSelectedBtn"));
    fontSelectedBtn->setEnabled(false);
    // The lambda captures the button pointer rather than this, so btnAction receives the same
    // button the owner reads back as fontSelectedBtn.
    pf::Button* button = fontSelectedBtn;
    fontSelectedBtn->onTouchUpInside(target, [btnAction, button] {
        if (btnAction) btnAction(button);
    });
    auto* icon = new pf::ImageView(QRectF(0, 0, 30, 30), this);
    pf::setCenter(icon, QPointF(65, 25));
    icon->setImage(WalvexLook::image(QStringLiteral("quickPay.png")));
    // The caption follows the icon: the icon's right edge is 65 + 15 = 80, so the caption starts
    // at 90 and is 85 wide.
    const double captionX = pf::frame(icon).right() + 10;
    auto* caption = WalvexPayParts::label(this, QRectF(captionX, 10, 85, 30), pf::boldSystemFont(16), Qt::black);
    WalvexPayParts::fitText(caption, QStringLiteral("快捷卡支付"), pf::boldSystemFont(16));
    const double right = captionX + 85;
    // The tail fills the gap up to 30 points before the screen edge. With w 320 it spans x 185 to
    // 290, beside the arrow centered at 300.
    bankTailNumberLabel = WalvexPayParts::label(this, QRectF(right + 10, 10, w - (right + 40), 30), pf::systemFont(15),
                                                Qt::black, Qt::AlignHCenter);
    bankTailNumberLabel->setObjectName(QStringLiteral("bankTailNumberLabel"));
    arrowsImageVIew = new pf::ImageView(QRectF(0, 0, 15, 10), this);
    arrowsImageVIew->setObjectName(QStringLiteral("arrowsImageVIew"));
    pf::setCenter(arrowsImageVIew, QPointF(w - 20, 25));
    arrowsImageVIew->setImage(WalvexLook::image(QStringLiteral("pull_down_btn@2x.png")));
    // The recognizer holds target through QPointer, so once target is destroyed a tap no longer
    // calls tapAction.
    new pf::TapGestureRecognizer(this, [target = QPointer<QObject>(target), tapAction](pf::GestureRecognizer*) {
        if (target && tapAction) tapAction();
    });
    WalvexPayParts::rule(this, QRectF(10, 49.5, w - 20, 0.5));
    // Keeps the given x and y but replaces the size.
    pf::setFrame(this, QRectF(pf::x(this), pf::y(this), w, kHeight));
}
