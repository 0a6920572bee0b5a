/*
 * Registration's phone screen: it builds the number row, the code row with its get-code button,
 * and the agreement row, then drives the requests. A get-code tap checks the number, stores it as
 * the entity's userId and asks for an SMS code; a good reply starts the countdown and sets
 * CheckMessage. The next button needs the agreement ticked, CheckMessage set and a code, then asks
 * whether userId is taken. The shared resquestSuccess reads that reply by its code type and, when
 * the number is free, sends the code for checking; a good answer to that pushes the login-password
 * step.
 */
#include "WalvexRegisterViewController.h"
#include "AlertView.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "NavigationController.h"
#include "Screen.h"
#include "TextField.h"
#include "View.h"
#include "WalvexAccountLook.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexCodeCountdown.h"
#include "WalvexLook.h"
#include "WalvexPhoneRule.h"
#include "WalvexRegisterSettingPasswordViewController.h"
#include "WalvexScreenOpener.h"
#include "WalvexUserEntity.h"

namespace {
const char* const kRetryTitle = "点击获取";
// Empty text when there was no reply; otherwise the repmsg value, which is also empty when it is
// missing or not a string.
QString repmsg(const std::optional<QJsonObject>& reply) {
    return reply ? reply->value(QStringLiteral("repmsg")).toString() : QString();
}
} // namespace

WalvexRegisterViewController::WalvexRegisterViewController(QObject* parent) : WalvexBaseViewController(parent) {
    setTitle(QString::fromUtf8(kTitle));
}

void WalvexRegisterViewController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    pf::setBackgroundColor(view(), QColor(225, 235, 239));
    setLeftItemToBack();
    // The agreement starts accepted, matching the checkbox that buildAgreementRow selects.
    protocolBool = true;
    const double width = pf::Screen::bounds().width();
    buildPhoneRow(width);
    buildAgreementRow();
    auto* next = WalvexAccountLook::accentButton(QRectF(20, 170, width - 40, 40), view(), QStringLiteral("下一步"),
                                                 QStringLiteral("checkMessageCode"));
    next->onTouchUpInside(this, [this] { checkMessageCode(); });
}

void WalvexRegisterViewController::buildPhoneRow(double width) {
    textFieldBGView = new pf::View(QRectF(0, 20, width, 50), view());
    textFieldBGView->setObjectName(QStringLiteral("textFieldBGView"));
    pf::setBackgroundColor(textFieldBGView, Qt::white);
    phoneNumber = new pf::TextField(QRectF(20, 0, 300, 50), textFieldBGView);
    phoneNumber->setObjectName(QStringLiteral("phoneNumber"));
    pf::setTag(phoneNumber, 100);
    // Length 11 for the number; the delegate check below also refuses edits that begin at or past
    // the eleventh position.
    WalvexAccountLook::setUpNumberField(phoneNumber, QStringLiteral("请输入注册手机号"), 11);
    phoneNumber->setDelegate(this);
    setToolBarWithTargetTextField(phoneNumber);

    // The code field with its get-code button at its right end, behind a hairline.
    auto* codeRow = new pf::View(QRectF(0, 80, width, 50), view());
    pf::setBackgroundColor(codeRow, Qt::white);
    verifyField = new pf::TextField(QRectF(20, 0, width - 140, 50), codeRow);
    verifyField->setObjectName(QStringLiteral("verifyField"));
    WalvexAccountLook::setUpNumberField(verifyField, QStringLiteral("请输入短信校验码"), 6);
    verifyField->setClearButtonEnabled(true);
    verifyField->setDelegate(this);
    setToolBarWithTargetTextField(verifyField);
    countDown = new pf::Button(QRectF(width - 120, 0, 120, 50), codeRow);
    countDown->setObjectName(QStringLiteral("countDown"));
    countDown->setTitle(QString::fromUtf8(WalvexCodeCountdown::kIdleTitle));
    countDown->setTitleColor(Qt::gray);
    countDown->setFont(pf::boldSystemFont(13));
    auto* line = new pf::View(QRectF(0, 0, 0.5, 50), countDown);
    pf::setBackgroundColor(line, QColor(204, 210, 216));
    countDown->onTouchUpInside(this, [this] { submitNumber(); });
    // The countdown is tied to the get-code button; start after a sent code and stop on a refusal
    // change that button.
    countdown_ = new WalvexCodeCountdown(countDown, {false, true, true}, this);
}

void WalvexRegisterViewController::buildAgreementRow() {
    choicebox = new pf::Button(QRectF(20, 130, 15, 15), view());
    choicebox->setObjectName(QStringLiteral("choicebox"));
    choicebox->setImage(WalvexLook::image(QStringLiteral("circle_ic@2x")));
    choicebox->setImage(WalvexLook::image(QStringLiteral("choicebox_btn_n@2x.png")), pf::Button::Selected);
    choicebox->setSelected(true);
    choicebox->onTouchUpInside(this, [this] { proBtnClick(); });
    auto* read = new pf::Label(QRectF(40, 127, 88, 20), view());
    read->setFont(pf::systemFont(12));
    read->setText(QStringLiteral("我已阅读并同意"));
    auto* link = new pf::Button(QRectF(128, 127, 150, 20), view());
    link->setObjectName(QStringLiteral("buttonClick"));
    link->setTitle(QStringLiteral("《澜钱包用户服务协议》"));
    link->setTitleColor(QColor(61, 151, 153));
    link->setFont(pf::systemFont(12));
    link->setContentHorizontalAlignment(Qt::AlignLeft);
    link->onTouchUpInside(this, [this] { WalvexScreenOpener::pushUserAgreement(this); });
}

void WalvexRegisterViewController::viewDidDisappear(bool animated) {
    WalvexBaseViewController::viewDidDisappear(animated);
    // The code already received stays usable; only the button is ready again.
    if (countdown_) countdown_->stop();
}

// Allows an edit only when it begins before position 6 in the code field or before position 11 in
// the number field; any other field accepts every edit.
bool WalvexRegisterViewController::textFieldShouldChangeCharacters(pf::TextField* field, int location, int,
                                                                   const QString&) {
    if (field == verifyField) return location < 6;
    if (field == phoneNumber) return location < 11;
    return true;
}

// One toolbar serves both fields, so it hides the keyboard of whichever field holds it.
void WalvexRegisterViewController::toolBarBtnClick() {
    if (phoneNumber->isFirstResponder()) phoneNumber->resignFirstResponder();
    else verifyField->resignFirstResponder();
}

// The flag follows the checkbox, so checkMessageCode reads the latest choice.
void WalvexRegisterViewController::proBtnClick() {
    choicebox->setSelected(!choicebox->isSelected());
    protocolBool = choicebox->isSelected();
}

void WalvexRegisterViewController::submitNumber() {
    const QString number = phoneNumber->text();
    // Stops with the notice, before any request is made, when the number is empty or fails the
    // check.
    if (const QString problem = WalvexPhoneRule::problem(number); !problem.isEmpty()) return toastResult(problem);
    // Stored as soon as the number passes and before any reply arrives; the later steps read
    // userId, not the field.
    WalvexUserEntity::Instance().userId = number;
    requestServer(WalvexBuildJsonString::registerMessageCodeWithMblno(number, QStringLiteral("1"), QString()),
                  WalvexCatalogue::kSendCodeNoSession,
                  [this](const std::optional<QJsonObject>& reply) { VerifyMessage(reply); },
                  [this](const WalvexHttpError&) { failure(); });
}

// Returns early when judgeReply rejects the reply, leaving CheckMessage as it was.
void WalvexRegisterViewController::VerifyMessage(const std::optional<QJsonObject>& reply) {
    if (!judgeReply(reply)) return;
    toastResult(QStringLiteral("短信已发送，请注意查收"));
    countdown_->start();
    CheckMessage = true;
}

// Transport failures of both the get-code request and the code check land here; clearing
// CheckMessage makes next ask for a new code first.
void WalvexRegisterViewController::failure() {
    toastResult(QString::fromUtf8(kNetworkNotice));
    CheckMessage = false;
}

// The guards run in order: the agreement (an alert), a sent code (a toast), and a non-empty code
// (a toast). Only then does the taken-number check go out, tagged with kCodeCheckLoginId so that
// the shared reply handlers recognise it.
void WalvexRegisterViewController::checkMessageCode() {
    if (!protocolBool) {
        pf::AlertView::show(QStringLiteral("请同意澜钱包用户服务协议"), QString(), {QStringLiteral("确定")});
        return;
    }
    if (!CheckMessage) return toastResult(QStringLiteral("请先获取短信校验码"));
    const QString code = verifyField->text();
    // A single space counts as empty as well.
    if (code.isEmpty() || code == QLatin1String(" ")) return toastResult(QStringLiteral("校验码不能为空"));
    // The number the code went to is the one asked about, checked and registered.
    requestServer(WalvexBuildJsonString::detectionThePhoneExistsStatus(WalvexUserEntity::Instance().userId),
                  WalvexCatalogue::kCheckLoginId, WalvexCatalogue::kCodeCheckLoginId);
}

void WalvexRegisterViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // Only the taken-number check is handled here; replies with any other code type are ignored.
    if (codeType() != WalvexCatalogue::kCodeCheckLoginId) return;
    const QString repcd = reply ? reply->value(QStringLiteral("repcd")).toString() : QString();
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) return showSessionExpired();
    // Any code other than success is read as the number already being registered, and the get-code
    // button is reset so that the user can ask again.
    if (repcd != QLatin1String(WalvexCatalogue::kSuccess)) {
        countdown_->stop(QString::fromUtf8(kRetryTitle));
        return toastResult(QStringLiteral("此手机号码已注册，请使用其它手机号码进行注册"));
    }
    // The code goes for checking with the stored userId and the code field's current text. Its
    // replies go to CheckSmsSuc and its failures to failure, not to the shared handlers.
    requestServer(WalvexBuildJsonString::getRegisterPhoneCodeJsonString(WalvexUserEntity::Instance().userId,
                                                                        QStringLiteral("1"), verifyField->text(),
                                                                        QString()),
                  WalvexCatalogue::kCheckCodeNoSession,
                  [this](const std::optional<QJsonObject>& r) { CheckSmsSuc(r); },
                  [this](const WalvexHttpError&) { failure(); });
}

void WalvexRegisterViewController::resquestFail(const WalvexHttpError&) {
    // Only a failure of the taken-number check shows this notice.
    if (codeType() == WalvexCatalogue::kCodeCheckLoginId) toastResult(QStringLiteral("检查当前网络"));
}

// Success pushes the login-password step, and an expired session shows its notice. Any other code
// resets the get-code button to kRetryTitle and shows the service's repmsg.
void WalvexRegisterViewController::CheckSmsSuc(const std::optional<QJsonObject>& reply) {
    const QString repcd = reply ? reply->value(QStringLiteral("repcd")).toString() : QString();
    if (repcd == QLatin1String(WalvexCatalogue::kSuccess)) {
        if (auto* nav = pf::NavigationController::of(this))
            nav->pushViewController(new WalvexRegisterSettingPasswordViewController, true);
        return;
    }
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) return showSessionExpired();
    countdown_->stop(QString::fromUtf8(kRetryTitle));
    toastResult(repmsg(reply));
}
