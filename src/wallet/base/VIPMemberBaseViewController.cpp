/*
 * Gives the mall-member forms what they share: the background, the back item and a tap that ends
 * editing; helpers that build notes, labelled rows and the code button with its countdown;
 * keyboard lifting that moves the whole view and later restores it; and reply handling for binding
 * success, refusals and transport failures. placeRow connects every field to watchEditing, which
 * disables the back item while that field is being edited and calls the subclass hook
 * fieldDidEndEditing when editing ends.
 */
#include "VIPMemberBaseViewController.h"
#include <QRegularExpression>
#include <utility>
#include "Animation.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "NavigationItem.h"
#include "QFColor.h"
#include "Screen.h"
#include "TapGestureRecognizer.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexCatalogue.h"
#include "WalvexCodeCountdown.h"
#include "WalvexLook.h"
#include "WalvexScreenOpener.h"
#include "WalvexUserEntity.h"

VIPMemberBaseViewController::VIPMemberBaseViewController(const QString& title, QObject* parent)
    : WalvexBaseViewController(parent) {
    setTitle(title);
}

bool VIPMemberBaseViewController::isMallPhone(const QString& text) {
    // kPhonePattern carries its own ^ and $ anchors, so a match must cover the whole text.
    static const QRegularExpression pattern(QString::fromLatin1(kPhonePattern));
    return pattern.match(text).hasMatch();
}

void VIPMemberBaseViewController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    pf::setBackgroundColor(view(), QFColor::WVXKcolorWithHexString(QString::fromLatin1(kBackground), 1));
    setLeftItemToBack();
    // The left item is kept so that watchEditing can disable and re-enable its view.
    back = pf::NavigationItem::of(this)->leftBarButtonItem();
    // A touch outside the fields puts the keyboard away.
    new pf::TapGestureRecognizer(view(), [this](pf::GestureRecognizer*) { pf::endEditing(view()); });
}

pf::Label* VIPMemberBaseViewController::note(const QRectF& frame, QWidget* parent, const QString& text) {
    auto* label = new pf::Label(frame, parent);
    label->setFont(pf::fittingSystemFont(text, frame.width(), kNotePoints, kSmallestNotePoints));
    label->setTextColor(QFColor::WVXKcolorWithHexString(QString::fromLatin1(kNoteColor), 1));
    label->setText(text);
    return label;
}

void VIPMemberBaseViewController::placeRow(QWidget* panel, int row, const QString& text, pf::TextField* field,
                                           double labelWidth) {
    const double width = pf::Screen::bounds().width();
    const double y = row * kRowHeight;
    auto* label = new pf::Label(QRectF(10, y, labelWidth, kRowHeight), panel);
    label->setFont(pf::systemFont(14));
    label->setTextColor(QFColor::WVXKcolorWithHexString(QStringLiteral("#6F6F6F"), 1));
    label->setText(text);
    field->setParent(panel);
    // With a label width of 80, a row-1 field sits at x 90 and y 44 and is the screen width minus
    // 100 wide.
    pf::setFrame(field, QRectF(10 + labelWidth, y, width - 20 - labelWidth, kRowHeight));
    field->show();
    auto* line = new pf::View(QRectF(0, y + kRowHeight - 0.5, width, 0.5), panel);
    pf::setBackgroundColor(line, WalvexLook::hairline());
    watchEditing(field);
    setToolBarWithTargetTextField(field);
}

pf::Button* VIPMemberBaseViewController::codeButton(QWidget* panel, int row) {
    const double width = pf::Screen::bounds().width();
    auto* button = new pf::Button(QRectF(width - 100, row * kRowHeight, 100, kRowHeight), panel);
    button->setObjectName(QStringLiteral("_messageBtn"));
    button->setTitle(QString::fromUtf8(WalvexCodeCountdown::kIdleTitle));
    button->setTitleColor(WalvexLook::primary());
    button->setFont(pf::boldSystemFont(15));
    // Each call replaces countdown_ with a new countdown bound to this button; subclasses use
    // countdown_ only after codeButton has run.
    countdown_ = new WalvexCodeCountdown(button, {false, false, false}, this);
    return button;
}

void VIPMemberBaseViewController::watchEditing(pf::TextField* field) {
    connect(field, &pf::TextField::editingDidBegin, this, [this, field] {
        // The item and its custom view are both checked, because either may be missing.
        if (back && back->customView()) back->customView()->setEnabled(false);
        liftAbove(field);
    });
    connect(field, &pf::TextField::editingDidEnd, this, [this, field] {
        if (back && back->customView()) back->customView()->setEnabled(true);
        settleView();
        // The subclass hook runs only after the view has been sent back to its rest place.
        fieldDidEndEditing(field);
    });
}

void VIPMemberBaseViewController::liftAbove(pf::TextField* field) {
    // A field the keyboard would cover lifts the form by the offset.
    const auto amount = keyboardOffset(field, restFrame_ ? restFrame_->y() : pf::y(view()));
    // No offset means the keyboard does not cover the field: nothing moves and no rest frame is
    // recorded.
    if (!amount) return;
    // Only the first lift records the rest frame, so later lifts still return to the true resting
    // place.
    if (!restFrame_) restFrame_ = pf::frame(view());
    const QRectF lifted = restFrame_->translated(0, *amount);
    pf::Animation::animate(0.2, [this, lifted] { pf::setFrame(view(), lifted); });
}

void VIPMemberBaseViewController::settleView() {
    if (!restFrame_) return;
    // exchange clears restFrame_ before the animation starts, so a second end of editing does
    // nothing.
    const QRectF rest = *std::exchange(restFrame_, std::nullopt);
    pf::Animation::animate(0.2, [this, rest] { pf::setFrame(view(), rest); });
}

void VIPMemberBaseViewController::bindingSucceeded(const QJsonObject& reply) {
    WalvexUserEntity& entity = WalvexUserEntity::Instance();
    entity.SESSIONID = reply.value(QStringLiteral("SESSIONID")).toString();
    entity.setDrwBalFen(reply.value(QStringLiteral("DRW_BAL")));
    entity.LOG_ACC_STS = reply.value(QStringLiteral("LOG_ACC_STS")).toString();
    entity.PAY_ACC_STS = reply.value(QStringLiteral("PAY_ACC_STS")).toString();
    // The session and the balances are stored first; only a LOG_ACC_STS of "2" goes on to the pay
    // screen, and any other value shows the bad-state notice.
    if (entity.LOG_ACC_STS != QLatin1String("2")) return toastResult(QString::fromUtf8(kBadState));
    WalvexScreenOpener::push(this, QString::fromUtf8(WalvexScreenOpener::kPayScreen));
}

void VIPMemberBaseViewController::refuse(const std::optional<QJsonObject>& reply, const QString& message) {
    const QString repcd = reply ? reply->value(QStringLiteral("repcd")).toString() : QString();
    // The expired-session code leads to showSessionExpired instead of showing the message.
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) return showSessionExpired();
    toastResult(message);
}

// Every transport error gives the same network notice; the error itself is not examined.
void VIPMemberBaseViewController::resquestFail(const WalvexHttpError&) { toastResult(QString::fromUtf8(kNetworkNotice)); }
