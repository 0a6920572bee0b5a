/*
 * Lays out one card row at construction; showCard or showQuickCard fills it on each use. The
 * delete button sits on the cell itself, hidden, and a left swipe shows it only when the cell has
 * a delete action. Tapping the button hides it again before the action runs. prepareForReuse hides
 * it too, so a reused row starts closed.
 */
#include "WalvexPayCardCell.h"
#include <QPointer>
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "QuickBankModel.h"
#include "SwipeGestureRecognizer.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexLogoLoader.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

WalvexPayCardCell::WalvexPayCardCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("cardRow"));
    setSelectionStyle(SelectionStyle::None);
    const double w = WalvexPayParts::screenWidth();
    QWidget* content = contentView();
    BankLogo = new pf::ImageView(QRectF(20, 10, 30, 30), content);
    BankLogo->setObjectName(QStringLiteral("BankLogo"));
    BankLogo->setImage(WalvexLook::image(QStringLiteral("bank2_ic.png")));
    // Widths follow the screen: at 375 wide the number spans 60 to 300, and the right-aligned kind
    // label spans 305 to 360.
    bankNum = WalvexPayParts::label(content, QRectF(60, 10, w - 135, 30), pf::systemFont(15), Qt::black);
    bankNum->setObjectName(QStringLiteral("bankNum"));
    bankType = WalvexPayParts::label(content, QRectF(w - 70, 10, 55, 30), pf::systemFont(14), Qt::gray, Qt::AlignRight);
    bankType->setObjectName(QStringLiteral("bankType"));
    // The half-point rule runs from 49.5 to 50, the bottom edge of the kHeight row.
    WalvexPayParts::rule(content, QRectF(10, 49.5, w - 20, 0.5));
    // The cover spans the whole row and stays hidden until showQuickCard finds a card that must be
    // bound again.
    topView = new pf::View(QRectF(0, 0, w, kHeight), content);
    topView->setObjectName(QStringLiteral("topView"));
    pf::setBackgroundColor(topView, Qt::gray);
    pf::setAlpha(topView, 0.5);
    pf::setHidden(topView, true);

    // Placed on the cell rather than its content view, over the right 70 points of the row.
    delete_ = new pf::Button(QRectF(w - 70, 0, 70, kHeight), this);
    delete_->setObjectName(QStringLiteral("deleteCardBtn"));
    delete_->setTitle(QStringLiteral("删除"));
    delete_->setTitleColor(Qt::white);
    pf::setBackgroundColor(delete_, QColor(255, 59, 48));
    pf::setHidden(delete_, true);
    delete_->onTouchUpInside(this, [this] {
        // Hidden first, so the button is closed whatever the action then does with the row.
        showDeleteButton(false);
        if (action_) action_(this);
    });
    new pf::SwipeGestureRecognizer(this, pf::SwipeGestureRecognizer::Left | pf::SwipeGestureRecognizer::Right,
                                   [this](pf::GestureRecognizer* g) {
                                       auto* swipe = static_cast<pf::SwipeGestureRecognizer*>(g);
                                       // Any right swipe hides the button, and so does a left
                                       // swipe while no delete action is set.
                                       showDeleteButton(swipe->recognizedDirection() ==
                                                            pf::SwipeGestureRecognizer::Left &&
                                                        action_);
                                   });
}

void WalvexPayCardCell::showCard(const WalvexCardRecord& card) {
    WalvexLogoLoader::setBankLogo(BankLogo, card.BNKNO);
    // For bank name "Bank" and card tail "6222001234", the text is "Bank   ( 1234 )".
    bankNum->setText(QStringLiteral("%1   ( %2 )").arg(card.BNKNM, WalvexPayParts::lastFour(card.CRDNOLAST)));
}

void WalvexPayCardCell::showQuickCard(const QuickBankModel& card) {
    showCard(card);
    bankType->setText(card.kindText());
    pf::setHidden(topView, !card.needsRebinding());
}

void WalvexPayCardCell::setDeleteAction(QObject* context, std::function<void(WalvexPayCardCell*)> action) {
    QPointer<QObject> guard(context);
    // The context is held weakly: once it is destroyed the stored action does nothing, and an
    // empty action is never called.
    action_ = [guard, action](WalvexPayCardCell* cell) {
        if (guard && action) action(cell);
    };
}

void WalvexPayCardCell::showDeleteButton(bool shown) {
    pf::setHidden(delete_, !shown);
    // raise puts the button above the content view and its cover, so it takes the tap.
    if (shown) delete_->raise();
}

bool WalvexPayCardCell::isDeleteButtonShown() const { return !pf::isHidden(delete_); }

void WalvexPayCardCell::prepareForReuse() {
    pf::TableViewCell::prepareForReuse();
    showDeleteButton(false);
}
