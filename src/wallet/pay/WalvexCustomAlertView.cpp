/*
 * Builds a fixed-size confirm alert centred on the given frame, with password field, SMS code
 * field and button, and cancel and confirm buttons. Button taps run checks here and then call the
 * delegate. The countdown is a Timer owned by the alert, recreated by fireTimer and torn down by
 * stopCountdown, which also restores the button title. pwd_ is recomputed from the password field
 * whenever either field ends editing, using time_ and publickey_.
 */
#include "WalvexCustomAlertView.h"
#include "AlertView.h"
#include "Button.h"
#include "Clock.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "OverlayGate.h"
#include "PasswordTextField.h"
#include "TextField.h"
#include "ViewFrame.h"
#include "WalvexLook.h"

namespace {
constexpr double kWidth = 280;
constexpr double kHeight = 170;
const QColor kEditingBorder(33, 172, 232);

// Every border change goes through the view's layer; fields get width 0.5 at build, and 1 once
// edited.
void border(QWidget* view, const QColor& colour, double width) {
    pf::Layer::of(view)->setBorderColor(colour);
    pf::Layer::of(view)->setBorderWidth(width);
}
} // namespace

WalvexCustomAlertView::WalvexCustomAlertView(const QRectF& frame, QObject* target,
                                             std::function<void(pf::Button*)> cancel, const QString& timeStr,
                                             const QString& publicKey, QWidget* parent)
    : pf::View(frame, parent) {
    setObjectName(QStringLiteral("WalvexCustomAlertView"));
    pf::OverlayGate::install(this);
    pf::setTag(this, 10);
    pf::setBackgroundColor(this, QColor(225, 235, 239));
    pf::Layer::of(this)->setCornerRadius(10);
    pf::Layer::of(this)->setMasksToBounds(true);
    // The alert is re-centred on the given frame's centre at 280 x 170. For example, frame
    // (0,0,320,480) gives (20,155,280,170).
    const QPointF centre = frame.center();
    pf::setFrame(this, QRectF(centre.x() - kWidth / 2, centre.y() - kHeight / 2, kWidth, kHeight));
    // password_ is still null here, so setTime only stores time_. pwd_ is first derived when a
    // field ends editing, after publickey_ below is set.
    setTime(timeStr);
    buildUI(target, std::move(cancel));
    publickey_ = publicKey;
}

WalvexCustomAlertView::~WalvexCustomAlertView() = default; // the countdown timer dies with the alert

void WalvexCustomAlertView::buildUI(QObject* target, std::function<void(pf::Button*)> cancel) {
    auto* title = new pf::Label(QRectF(0, 10, kWidth, 20), this);
    title->setText(QStringLiteral("确认支付"));
    title->setFont(pf::systemFont(15));
    title->setTextAlignment(Qt::AlignHCenter);

    // The password field accepts at most 12 characters.
    password_ = new kb::PasswordTextField(QRectF(20, 40, kWidth - 40, 30), this, true);
    password_->setObjectName(QStringLiteral("password"));
    pf::setTag(password_, 10);
    pf::setBackgroundColor(password_, Qt::white);
    password_->setMaxLength(12);
    password_->setDelegate(this);
    border(password_, Qt::gray, 0.5);
    password_->setKbdRandom(false);
    password_->setEncryptType(92);
    password_->setPlaceholder(QStringLiteral("请输入支付密码"));

    captcha_ = new pf::TextField(QRectF(20, 80, 150, 30), this);
    captcha_->setObjectName(QStringLiteral("captcha"));
    pf::setBackgroundColor(captcha_, Qt::white);
    captcha_->setPlaceholder(QStringLiteral("请输入校验码"));
    captcha_->setDelegate(this);
    captcha_->setKeyboardType(pf::TextField::KeyboardType::NumberPad);
    border(captcha_, Qt::gray, 0.5);
    pf::setTag(captcha_, 5);

    // The SMS button sits right of the code field. Its tap only checks the password and asks the
    // delegate; the countdown starts only when the owner calls fireTimer.
    capBtn_ = new pf::Button(QRectF(173, 80, 90, 30), this);
    capBtn_->setObjectName(QStringLiteral("capBtn"));
    capBtn_->setFont(pf::systemFont(12));
    pf::setBackgroundColor(capBtn_, Qt::white);
    capBtn_->setTitle(QStringLiteral("获取校验码"));
    capBtn_->setTitleColor(WalvexLook::primary());
    border(capBtn_, Qt::gray, 0.5);
    pf::setTag(capBtn_, 2);
    capBtn_->onTouchUpInside(this, [this] { getMessageCode(); });

    auto line = [this](const QRectF& frame) {
        auto* v = new pf::View(frame, this);
        pf::setBackgroundColor(v, Qt::gray);
    };
    line(QRectF(0, 120, kWidth, 1));
    // The vertical divider at x 140 is where the two bottom buttons meet: 10+130=140.
    line(QRectF(kWidth / 2, 120, 1, kHeight - 120));

    const QStringList titles{QStringLiteral("取消"), QStringLiteral("确定")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new pf::Button(QRectF(10 + 130 * i, 121, 130, 50), this, pf::Button::Type::System);
        button->setObjectName(i == 0 ? QStringLiteral("alertCancel") : QStringLiteral("alertConfirm"));
        button->setTitle(titles[i]);
        button->setFont(pf::boldSystemFont(16));
        pf::setTag(button, i);
        // Cancel is bound to `target`, so its lifetime follows the owner; confirm is bound to the
        // alert itself.
        if (i == 0) button->onTouchUpInside(target, [cancel, button] { if (cancel) cancel(button); });
        else button->onTouchUpInside(this, [this] { tureBtnClick(); });
    }
}

void WalvexCustomAlertView::setTime(const QString& time) {
    time_ = time;
    initTheKeyBoard(time_, publickey_);
}

// Needs password_ built; it sets the key on the field first, then reads the value for timeStr into
// pwd_.
void WalvexCustomAlertView::initTheKeyBoard(const QString& timeStr, const QString& publicKey) {
    if (!password_) return; // while the alert is being built
    password_->setApplicationPlatformModulus(publicKey);
    pwd_ = password_->getValue(timeStr);
}

bool WalvexCustomAlertView::countdownRunning() const { return MessageTimer && MessageTimer->isActive(); }

// stopCountdown first drops any running timer and resets the count to 60, so a second call
// restarts from 60 instead of running two timers.
void WalvexCustomAlertView::fireTimer() {
    stopCountdown();
    MessageTimer = new pf::Timer(this, [this] { timerClick(); });
    MessageTimer->start(1, true);
}

void WalvexCustomAlertView::stopCountdown() {
    if (MessageTimer) {
        MessageTimer->stop();
        // deleteLater, not delete, because this can run from inside the timer's own callback via
        // timerClick.
        MessageTimer->deleteLater();
        MessageTimer = nullptr;
    }
    messageNum_ = kCountdown;
    messageBool_ = false;
    capBtn_->setTitle(QStringLiteral("获取校验码"));
}

// Each tick decrements, then retitles: the first tick shows "59S重新获取". When the count reaches 0,
// stopCountdown restores "获取校验码" and resets the count to 60.
void WalvexCustomAlertView::timerClick() {
    --messageNum_;
    capBtn_->setTitle(QStringLiteral("%1S重新获取").arg(messageNum_));
    messageBool_ = true;
    if (messageNum_ > 0) return;
    stopCountdown();
}

void WalvexCustomAlertView::endEditing() { pf::endEditing(this); }

// Both the visible text and the field's measure value must be non-empty; otherwise it shows an
// alert and stops the caller.
bool WalvexCustomAlertView::passwordEntered() {
    if (!password_->text().isEmpty() && !password_->getMeasureValue().isEmpty()) return true;
    mineAlertWithStr(QStringLiteral("请填写正确的密码！"));
    return false;
}

// A code is requested only after a password is in; with no delegate nothing is sent.
void WalvexCustomAlertView::getMessageCode() {
    endEditing();
    if (!passwordEntered()) return;
    if (auto* d = delegate.get()) d->getMessageVerificationCode();
}

// Confirm needs both a password and a code. The delegate gets the typed length and the measure
// value, not pwd_.
void WalvexCustomAlertView::tureBtnClick() {
    endEditing();
    if (!passwordEntered()) return;
    if (captcha_->text().isEmpty()) return mineAlertWithStr(QStringLiteral("请填写校验码"));
    if (auto* d = delegate.get()) d->sendPassWordWithLength(int(password_->text().size()), password_->getMeasureValue());
}

void WalvexCustomAlertView::mineAlertWithStr(const QString& message) {
    pf::AlertView::show(QStringLiteral("提示"), message, {QStringLiteral("确定")});
}

void WalvexCustomAlertView::textFieldDidBeginEditing(pf::TextField* field) { border(field, kEditingBorder, 1); }

// Ending either field re-derives pwd_, so the code field also refreshes it.
void WalvexCustomAlertView::textFieldDidEndEditing(pf::TextField* field) {
    border(field, Qt::gray, 1);
    initTheKeyBoard(time_, publickey_);
}

// Only the code field is limited: edits at positions 0 to 5 pass, so at most 6 characters can be
// typed. Other fields are never refused here.
bool WalvexCustomAlertView::textFieldShouldChangeCharacters(pf::TextField* field, int location, int, const QString&) {
    return field != captcha_ || location < kCodeLength;
}
