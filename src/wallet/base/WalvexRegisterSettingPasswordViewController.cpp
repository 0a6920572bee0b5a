/*
 * Registration step that asks for the login password twice. The base step builds the screen from
 * the texts passed in and hands the sealed password to passwordSealed, which keeps it on the
 * session entity and moves on to the pay-password step.
 */
#include "WalvexRegisterSettingPasswordViewController.h"
#include "NavigationController.h"
#include "WalvexRegisterViewController.h"
#include "WalvexSettingPayPasswordViewController.h"
#include "WalvexUserEntity.h"

WalvexRegisterSettingPasswordViewController::WalvexRegisterSettingPasswordViewController(QObject* parent)
    : WalvexPasswordStepViewController(
          {QString::fromUtf8(WalvexRegisterViewController::kTitle), QColor(225, 235, 239),
           QStringLiteral("登录密码由6~12位数字、字母、"), QStringLiteral("请输入登录密码"),
           QStringLiteral("请确认登录密码"), QStringLiteral("firstPW"), QStringLiteral("secondPW"),
           QStringLiteral("下一步"), QStringLiteral("submitPassword"), QStringLiteral("登录密码不能为空"),
           QStringLiteral("登录密码由6-12位字符组成，必须包含字母和数字"), QString::fromUtf8(kNetworkNotice)},
          parent) {}

void WalvexRegisterSettingPasswordViewController::passwordSealed(const QString& envelope) {
    // Kept on the entity because the pay-password step reads loginPwd back from it when it sends
    // the registration.
    WalvexUserEntity::Instance().loginPwd = envelope;
    if (auto* nav = pf::NavigationController::of(this))
        nav->pushViewController(new WalvexSettingPayPasswordViewController, true);
}
