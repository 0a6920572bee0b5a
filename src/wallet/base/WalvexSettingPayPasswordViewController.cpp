/*
 * Registration's last step: it asks for the pay password twice through the shared password step,
 * stores the sealed result as the entity's payPwd, and sends the registration with the stored
 * userId, loginPwd and payPwd. The reply, tagged with kCodeRegister, goes to stepReply. Success
 * pushes a result screen, an expired session leads to the login screen after an alert, and
 * anything else shows the service's message.
 */
#include "WalvexSettingPayPasswordViewController.h"
#include "AlertView.h"
#include "NavigationController.h"
#include "ResultViewController.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexRegisterViewController.h"
#include "WalvexScreenOpener.h"
#include "WalvexUserEntity.h"

WalvexSettingPayPasswordViewController::WalvexSettingPayPasswordViewController(QObject* parent)
    : WalvexPasswordStepViewController(
          {QString::fromUtf8(WalvexRegisterViewController::kTitle), QColor(225, 235, 239),
           QStringLiteral("支付密码由6~12位数字、字母、"), QStringLiteral("请输入支付密码"),
           QStringLiteral("请确认支付密码"), QStringLiteral("firstPW"), QStringLiteral("secondPW"),
           QStringLiteral("下一步"), QStringLiteral("buttonClick"), QStringLiteral("支付密码不能为空"),
           QStringLiteral("支付密码由6-12位字符组成，必须包含字母和数字"), QString::fromUtf8(kNetworkNotice)},
          parent) {}

void WalvexSettingPayPasswordViewController::passwordSealed(const QString& envelope) {
    WalvexUserEntity& entity = WalvexUserEntity::Instance();
    // Stored first, because the request below reads payPwd back from the entity.
    entity.payPwd = envelope;
    const auto params = WalvexBuildJsonString::getRegisterJsonString(entity.userId, QString(), entity.loginPwd,
                                                                     entity.payPwd, QString(), QString(), QString());
    // When getRegisterJsonString gives no value, the step stops with kNoEnvelope and sends
    // nothing.
    if (!params) return toastResult(QString::fromUtf8(kNoEnvelope));
    requestServer(*params, WalvexCatalogue::kRegister, WalvexCatalogue::kCodeRegister);
}

void WalvexSettingPayPasswordViewController::stepReply(const std::optional<QJsonObject>& reply) {
    // Replies with any other code type are ignored.
    if (codeType() != WalvexCatalogue::kCodeRegister) return;
    const QString repcd = reply ? reply->value(QStringLiteral("repcd")).toString() : QString();
    if (repcd == QLatin1String(WalvexCatalogue::kSuccess)) {
        auto* result = new ResultViewController;
        result->resultStr = QStringLiteral("成功");
        // The result screen is deleted when there is no stack to take it, since nothing else holds
        // it.
        if (auto* nav = pf::NavigationController::of(this)) nav->pushViewController(result, true);
        else delete result;
        return;
    }
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) {
        // The registration goes on to a new sign-in above its own screens.
        pf::AlertView::show(QString::fromUtf8(kExpiredTitle), QString::fromUtf8(kExpiredMessage),
                            {QStringLiteral("确定")}, this, [this](int) {
                                // The push uses this screen's own stack; when no login screen was
                                // added, WalvexScreenOpener shows its unavailable alert.
                                WalvexScreenOpener::push(this, QString::fromUtf8(WalvexScreenOpener::kLoginScreen));
                            });
        return;
    }
    // Any other code shows repmsg, or empty text when there was no reply.
    toastResult(reply ? reply->value(QStringLiteral("repmsg")).toString() : QString());
}

void WalvexSettingPayPasswordViewController::stepFailure(const WalvexHttpError&) {
    // Only a failure of the registration request shows the network notice.
    if (codeType() == WalvexCatalogue::kCodeRegister) toastResult(QString::fromUtf8(kNetworkNotice));
}
