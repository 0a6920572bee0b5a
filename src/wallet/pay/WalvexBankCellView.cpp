/*
 * A card view with two swipe recognizers that slide the whole view sideways by 60, using LeftFrist
 * to remember whether it is currently moved left. Labels and buttons are public, so the owner
 * fills the bank name and card tail and wires clickBtn and deleBtn.
 */
#include "WalvexBankCellView.h"
#include "Animation.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "SwipeGestureRecognizer.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

WalvexBankCellView::WalvexBankCellView(const QRectF& frame, QWidget* parent) : pf::View(frame, parent) {
    setObjectName(QStringLiteral("WalvexBankCellView"));
    pf::setBackgroundColor(this, Qt::white);
    bankLogo = new pf::ImageView(QRectF(20, 8, 35, 34), this);
    bankLogo->setImage(WalvexLook::image(QStringLiteral("bank2_ic.png")));
    bankName = WalvexPayParts::label(this, QRectF(73, 11, 150, 28), pf::systemFont(14), Qt::black);
    bankName->setObjectName(QStringLiteral("bankName"));
    cardNo = WalvexPayParts::label(this, QRectF(223, 11, 90, 28), pf::systemFont(17), Qt::black);
    cardNo->setObjectName(QStringLiteral("cardNo"));
    auto* line = new pf::View(QRectF(0, frame.height() - 1, WalvexPayParts::screenWidth(), 1), this);
    pf::setBackgroundColor(line, Qt::lightGray);
    // clickBtn spans x 0 to 280. deleBtn is a child of this same view, so it moves with every
    // slide.
    clickBtn = new pf::Button(QRectF(0, 0, 280, 50), this, pf::Button::Type::System);
    clickBtn->setObjectName(QStringLiteral("clickBtn"));
    deleBtn = new pf::Button(QRectF(270, 10, 50, 30), this, pf::Button::Type::System);
    // Both recognizers sit on this view, and each only calls the matching public method, which the
    // owner may also call directly.
    new pf::SwipeGestureRecognizer(this, pf::SwipeGestureRecognizer::Left, [this](pf::GestureRecognizer*) { swipLeftClick(); });
    new pf::SwipeGestureRecognizer(this, pf::SwipeGestureRecognizer::Right, [this](pf::GestureRecognizer*) { swipRightClick(); });
}

// Animates the view's own frame by dx horizontally over 0.5; negative dx moves it left.
void WalvexBankCellView::slide(double dx) {
    pf::Animation::animate(0.5, [this, dx] {
        const QRectF f = pf::frame(this);
        pf::setFrame(this, f.translated(dx, 0));
    });
}

// From rest (LeftFrist false) it slides −60 and sets the flag. A second left swipe slides +60 back
// and clears it, so left swipes toggle.
void WalvexBankCellView::swipLeftClick() {
    slide(LeftFrist ? 60 : -60);
    LeftFrist = !LeftFrist;
}

// Does nothing at rest, so a right swipe can never push the view right of its home position.
void WalvexBankCellView::swipRightClick() {
    if (!LeftFrist) return;
    slide(60);
    LeftFrist = false;
}
