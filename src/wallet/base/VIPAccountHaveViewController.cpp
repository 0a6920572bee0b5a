/*
 * Runs the form that binds an existing account: a three-row panel for phone number, login password
 * and SMS code, a code button, and "确认绑定". Replies come back through resquestSuccess and are told
 * apart by codeType(). A code request starts the countdown. A submit first asks kQueryData for
 * PUB_KEY and SYS_DATA, turns the password into _Pwd with them, and only then does login() send
 * the binding, whose success goes to bindingSucceeded. textFieldBool is true on load and after any
 * field's editing ends; it turns false when the code-length check fails.
 */
#include "VIPAccountHaveViewController.h"
#include "Button.h"
#include "PasswordTextField.h"
#include "Screen.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexAccountLook.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexCodeCountdown.h"
#include "WalvexUserEntity.h"

namespace {
constexpr double kLabelWidth = 80;
// A missing reply or key gives an empty text, so the repcd comparisons below simply fail.
QString text(const std::optional<QJsonObject>& reply, const char* key) {
    return reply ? reply->value(QLatin1String(key)).toString() : QString();
}
} // namespace

VIPAccountHaveViewController::VIPAccountHaveViewController(QObject* parent)
    : VIPMemberBaseViewController(QStringLiteral("创建并绑定"), parent) {}

void VIPAccountHaveViewController::viewDidLoad() {
    textFieldBool = true;
    VIPMemberBaseViewController::viewDidLoad();
    createUI();
}

void VIPAccountHaveViewController::createUI() {
    const double width = pf::Screen::bounds().width();
    note(QRectF(10, 8, width - 20, 20), view(), QStringLiteral("只差一步即可完成登录设置"));
    auto* panel = new pf::View(QRectF(0, 35, width, 3 * kRowHeight), view());
    pf::setBackgroundColor(panel, Qt::white);

    auto* account = new pf::TextField(panel);
    pf::setTag(account, kAccount);
    WalvexAccountLook::setUpNumberField(account, QStringLiteral("请输入手机号"), 11);
    account->setDelegate(this);
    placeRow(panel, 0, QStringLiteral("登录账号"), account, kLabelWidth);

    auto* password = new kb::PasswordTextField(QRectF(), panel);
    pf::setTag(password, kPassword);
    WalvexAccountLook::setUpPasswordField(password, QStringLiteral("请输入登录密码"));
    password->setMaxLength(12);
    placeRow(panel, 1, QStringLiteral("登录密码"), password, kLabelWidth);

    auto* code = new pf::TextField(panel);
    pf::setTag(code, kCode);
    WalvexAccountLook::setUpNumberField(code, QString(), 11);
    code->setDelegate(this);
    placeRow(panel, 2, QStringLiteral("短信校验码"), code, kLabelWidth);
    // Shortened by 100 points so that the code button, which takes the right 100 points of row 2,
    // does not overlap it.
    pf::setWidth(code, pf::width(code) - 100);
    codeButton(panel, 2)->onTouchUpInside(this, [this] { messageBtnClick(); });

    auto* submit = WalvexAccountLook::accentButton(QRectF(10, 35 + 3 * kRowHeight + 30, width - 20, 40), view(),
                                                   QStringLiteral("确认绑定"), QStringLiteral("regesterBtnClick"));
    submit->onTouchUpInside(this, [this] { regesterBtnClick(); });
}

pf::TextField* VIPAccountHaveViewController::field(int tag) {
    return qobject_cast<pf::TextField*>(pf::viewWithTag(view(), tag));
}

kb::PasswordTextField* VIPAccountHaveViewController::passwordField() {
    return qobject_cast<kb::PasswordTextField*>(field(kPassword));
}

bool VIPAccountHaveViewController::textFieldShouldChangeCharacters(pf::TextField* f, int location, int,
                                                                   const QString&) {
    // Only the code field is limited: an edit starting at location 6 or later is refused, while
    // the other fields accept every change.
    return pf::tag(f) != kCode || location < 6;
}

// Resets the flag once any watched field finishes editing, so an earlier failed code-length check
// does not block a later submit.
void VIPAccountHaveViewController::fieldDidEndEditing(pf::TextField*) { textFieldBool = true; }

void VIPAccountHaveViewController::messageBtnClick() {
    // Taps are ignored while a countdown runs; a new code is requested only when count equals the
    // full kSeconds.
    if (countdown_->count() != WalvexCodeCountdown::kSeconds) return;
    pf::endEditing(view());
    const QString account = field(kAccount)->text();
    // A single blank counts as empty; otherwise the code request goes out with type "3" and an
    // empty third argument.
    if (account.isEmpty() || account == QLatin1String(" ")) return toastResult(QStringLiteral("请填写手机号"));
    requestServer(WalvexBuildJsonString::getVIPMessageWithMBL_NO(account, QStringLiteral("3"), QString()),
                  WalvexCatalogue::kSendCodeNoSession, WalvexCatalogue::kCodeMallCode);
}

QString VIPAccountHaveViewController::entryProblem() {
    // The checks run in order and the first failure becomes the notice: code length, then phone
    // pattern, then password length and verify(), then the flag.
    if (field(kCode)->text().size() != 6) {
        textFieldBool = false;
        return QString::fromUtf8(kCodeLength);
    }
    if (!isMallPhone(field(kAccount)->text())) return QStringLiteral("请输入正确的手机号格式");
    const qsizetype typed = passwordField()->text().size();
    // Length first, as the form says; then the field's own rule, so that what is sent seals.
    if (typed < 6 || typed > 12 || passwordField()->verify() != 0) return QString::fromUtf8(kPasswordRule);
    // Reached with a six-character code; the flag can still be false if no editing has ended since
    // an earlier code-length failure.
    if (!textFieldBool) return QStringLiteral("输入信息有误");
    return {};
}

void VIPAccountHaveViewController::regesterBtnClick() {
    if (const QString problem = entryProblem(); !problem.isEmpty()) return toastResult(problem);
    // A valid form first requests kQueryData; that reply supplies the key and data the password
    // needs before the binding can be sent.
    requestServer(WalvexBuildJsonString::getServicerTimeJsonString(), WalvexCatalogue::kQueryData,
                  WalvexCatalogue::kCodeQueryData);
}

void VIPAccountHaveViewController::login() {
    const WalvexUserEntity& entity = WalvexUserEntity::Instance();
    const auto params = WalvexBuildJsonString::getVIPBindingAccountWithUSRID(
        field(kAccount)->text(), _Pwd, field(kCode)->text(), entity.SHOPLOGINACCOUNT, entity.ACCESSMERCHANTNO);
    // When the builder returns no parameters, the "密码为空" notice is shown and nothing is requested.
    if (!params) return toastResult(QStringLiteral("密码为空"));
    requestServer(*params, WalvexCatalogue::kAuthBind, WalvexCatalogue::kCodeMallBind);
}

void VIPAccountHaveViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    const bool ok = text(reply, "repcd") == QLatin1String(WalvexCatalogue::kSuccess);
    switch (codeType()) {
    case WalvexCatalogue::kCodeMallCode:
        if (!ok) return refuse(reply, text(reply, "repmsg"));
        toastResult(QString::fromUtf8(kCodeSent));
        return countdown_->start();
    case WalvexCatalogue::kCodeQueryData: {
        if (!ok) {
            // This refusal's text may come as RSPMSG; never an empty notice when it does not.
            const QString rspmsg = text(reply, "RSPMSG");
            return refuse(reply, rspmsg.isEmpty() ? text(reply, "repmsg") : rspmsg);
        }
        pf::endEditing(view());
        // The key must be set on the field before getValue runs; its result, built with SYS_DATA,
        // is the password value that login() sends.
        passwordField()->setApplicationPlatformModulus(text(reply, "PUB_KEY"));
        _Pwd = passwordField()->getValue(text(reply, "SYS_DATA"));
        return login();
    }
    case WalvexCatalogue::kCodeMallBind:
        if (!ok) return refuse(reply, text(reply, "repmsg"));
        // A successful binding passes the reply on for the session, the balance and the move to
        // the pay screen.
        return bindingSucceeded(*reply);
    // Replies of any other code type are ignored.
    default: return;
    }
}
