/*
 * Final step of the forgotten-password flow. The base step collects and seals the new password,
 * then calls passwordSealed. That sends the reset with the token handed over by the code-check
 * screen. A successful reply shows a notice whose dismissal returns to the login screen.
 */
#include "WalvexForgetPasswordResetingController.h"
#include "AlertView.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexForgetPasswordViewController.h"
#include "WalvexUserEntity.h"

WalvexForgetPasswordResetingController::WalvexForgetPasswordResetingController(QObject* parent)
    : WalvexPasswordStepViewController(
          {QStringLiteral("重置登录密码"), QColor(235, 241, 245), QStringLiteral("登录密码由6~12位数字、字母、符号组成"),
           QStringLiteral("请输入新登录密码"), QStringLiteral("请确认新登录密码"), QStringLiteral("password"),
           QStringLiteral("passwordRepeat"), QStringLiteral("确认"), QStringLiteral("resettingLoginPassword"),
           QStringLiteral("登录密码不能为空"), QStringLiteral("登录密码由6-12位字符组成，必须包含字母和数字"), QString()},
          parent) {}

void WalvexForgetPasswordResetingController::passwordSealed(const QString& envelope) {
    // A reset without the check's token is never sent, so it fails here before any request is
    // built.
    if (TOKEN.isEmpty()) return toastResult(QString::fromUtf8(WalvexForgetPasswordViewController::kNoToken));
    // ID_NO goes empty. MBL_NO is the entity's userId, which the code-check screen set to the
    // number the token was issued for.
    const auto params = WalvexBuildJsonString::getResetLoginPwdMsgJsonString(
        QString(), envelope, WalvexUserEntity::Instance().userId, TOKEN);
    // The builder returns nothing when the envelope or the token is empty.
    if (!params) return toastResult(QString::fromUtf8(kNoEnvelope));
    requestServer(*params, WalvexCatalogue::kResetLoginPwd,
                  [this](const std::optional<QJsonObject>& reply) { updateLoginPwdBack(reply); },
                  [this](const WalvexHttpError&) { toastResult(QStringLiteral("请检查网路")); });
}

void WalvexForgetPasswordResetingController::updateLoginPwdBack(const std::optional<QJsonObject>& reply) {
    // judgeReply decides whether the reply counts as success; on failure nothing more happens.
    if (!judgeReply(reply)) return;
    // Any button of the alert pops back to the login screen.
    pf::AlertView::show(QString::fromUtf8(kDone), QString(), {QStringLiteral("确定")}, this,
                        [this](int) { popToLoginScreen(); });
}
