/*
 * First step of the forgotten-password flow. The user enters a registered phone number and asks
 * for a code (submitNumber). A successful send starts the button's countdown. The user then enters
 * the code and continues (verifyMessageBtnClick), which checks the code against the number. A
 * successful check returns a TOKEN, which is handed to a pushed reset screen along with the number
 * in the entity's userId. The send uses callbacks; the check uses a request code and arrives
 * through resquestSuccess or resquestFail.
 */
#include "WalvexForgetPasswordViewController.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "NavigationController.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexAccountLook.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexCodeCountdown.h"
#include "WalvexForgetPasswordResetingController.h"
#include "WalvexNormalTextField.h"
#include "WalvexPhoneRule.h"
#include "WalvexUserEntity.h"

namespace {
// The same use type goes with both the code send and the code check, so the check is matched to
// the code sent for a reset.
const char* const kResetUse = "2";
}

WalvexForgetPasswordViewController::WalvexForgetPasswordViewController(QObject* parent)
    : WalvexBaseViewController(parent) {
    setTitle(QStringLiteral("忘记登录密码"));
}

void WalvexForgetPasswordViewController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    pf::setBackgroundColor(view(), QColor(225, 235, 239));
    setLeftItemToBack();
    const double width = pf::Screen::bounds().width();

    phoneNumber = new WalvexNormalTextField(view());
    phoneNumber->setObjectName(QStringLiteral("phoneNumber"));
    WalvexAccountLook::setUpNumberField(phoneNumber, QStringLiteral("请输入注册手机号"), 11);
    setToolBarWithTargetTextField(phoneNumber);

    auto* note = new pf::Label(QRectF(0, 73, width, 20), view());
    note->setFont(pf::boldSystemFont(13));
    note->setTextColor(WalvexAccountLook::noteColor());
    note->setText(QStringLiteral("    仅支持注册用户账户的手机号"));

    _verify = new WalvexNormalTextField(view());
    _verify->setObjectName(QStringLiteral("_verify"));
    pf::setY(_verify, 100);
    pf::setWidth(_verify, width - 100);
    WalvexAccountLook::setUpNumberField(_verify, QStringLiteral("输入校验码"), 0);
    _verify->setDelegate(this);
    setToolBarWithTargetTextField(_verify);

    _verifyMessage = new pf::Button(QRectF(width - 100, 100, 100, 50), view());
    _verifyMessage->setObjectName(QStringLiteral("_verifyMessage"));
    _verifyMessage->setTitle(QString::fromUtf8(WalvexCodeCountdown::kIdleTitle));
    _verifyMessage->setFont(pf::systemFont(14));
    _verifyMessage->setTitleColor(Qt::gray);
    pf::setBackgroundColor(_verifyMessage, Qt::white);
    // A half-point black line on the button's left edge separates it from the code field.
    auto* line = new pf::View(QRectF(0, 0, 0.5, 50), _verifyMessage);
    pf::setBackgroundColor(line, Qt::black);
    _verifyMessage->onTouchUpInside(this, [this] { submitNumber(); });
    // Style: disabled when counting starts and on every tick, with the idle title returning on the
    // tick that reaches 0.
    countdown_ = new WalvexCodeCountdown(_verifyMessage, {true, true, false}, this);

    auto* next = WalvexAccountLook::accentButton(QRectF((width - 300) / 2, 200, 300, 40), view(),
                                                 QStringLiteral("下一步"), QStringLiteral("verifyMessageBtnClick"));
    next->onTouchUpInside(this, [this] { verifyMessageBtnClick(); });
}

void WalvexForgetPasswordViewController::viewWillDisappear(bool animated) {
    WalvexBaseViewController::viewWillDisappear(animated);
    // Coming back finds the button ready, as on the registration's phone step.
    if (countdown_) countdown_->stop();
}

void WalvexForgetPasswordViewController::submitNumber() {
    const QString number = phoneNumber->text();
    // An invalid number is reported and nothing is sent.
    if (const QString problem = WalvexPhoneRule::problem(number); !problem.isEmpty()) return toastResult(problem);
    // userId is set before sending and set again after the check, since the field can be edited in
    // between.
    WalvexUserEntity::Instance().userId = number;
    // The session id is empty because this path needs no session.
    requestServer(WalvexBuildJsonString::registerMessageCodeWithMblno(number, QString::fromLatin1(kResetUse), QString()),
                  WalvexCatalogue::kSendCodeNoSession,
                  [this](const std::optional<QJsonObject>& reply) { VerifyMessage(reply); },
                  [this](const WalvexHttpError&) { toastResult(QStringLiteral("请检查网路")); });
}

void WalvexForgetPasswordViewController::VerifyMessage(const std::optional<QJsonObject>& reply) {
    if (!judgeReply(reply)) return;
    // The countdown starts only after the service confirms the send, so a failed send leaves the
    // button usable.
    countdown_->start();
    toastResult(QStringLiteral("短信校验码已发送，请查收"));
}

void WalvexForgetPasswordViewController::verifyMessageBtnClick() {
    const QString code = _verify->text();
    // Only an empty entry or a single space is rejected here; the service judges everything else.
    if (code.isEmpty() || code == QLatin1String(" ")) return toastResult(QStringLiteral("请输入正确校验码"));
    // The number is captured when the check is sent, so edits to the field before the reply cannot
    // change which number gets reset.
    checkedNumber_ = phoneNumber->text();
    requestServer(WalvexBuildJsonString::checkMessageCodeWithMblno(checkedNumber_, QString::fromLatin1(kResetUse),
                                                                   code, QString()),
                  WalvexCatalogue::kCheckCodeNoSession, WalvexCatalogue::kCodeMallCode);
}

void WalvexForgetPasswordViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // Replies to other requests of this screen carry other codes and are ignored here.
    if (codeType() != WalvexCatalogue::kCodeMallCode || !judgeReply(reply)) return;
    const QString token = reply->value(QStringLiteral("TOKEN")).toString();
    // Without a token the reset screen could not send its request, so the flow stops here.
    if (token.isEmpty()) return toastResult(QString::fromUtf8(kNoToken));
    // The reset is for the number this token was issued to.
    WalvexUserEntity::Instance().userId = checkedNumber_;
    // The new controller has no parent; if no navigation controller takes it, it is deleted so it
    // does not leak.
    auto* reset = new WalvexForgetPasswordResetingController;
    reset->TOKEN = token;
    if (auto* nav = pf::NavigationController::of(this)) nav->pushViewController(reset, true);
    else delete reset;
}

void WalvexForgetPasswordViewController::resquestFail(const WalvexHttpError&) {
    // Only a failure of the code check is reported; the send reports its own failures through its
    // callback.
    if (codeType() == WalvexCatalogue::kCodeMallCode) toastResult(QString::fromUtf8(kNetworkNotice));
}
