#pragma once
#include "WalvexPasswordStepViewController.h"

// Forgotten login password, new-password step: the sealed new password, the number of the
// checked code (entity userId) and the check's TOKEN reset the login password; once the
// success notice is dismissed the flow returns to the wallet login screen.
class WalvexForgetPasswordResetingController : public WalvexPasswordStepViewController {
    Q_OBJECT
    Q_PROPERTY(QString TOKEN MEMBER TOKEN)
public:
    static constexpr const char* kDone = "重置密码成功";
    explicit WalvexForgetPasswordResetingController(QObject* parent = nullptr);

    QString TOKEN;

protected:
    void passwordSealed(const QString& envelope) override;

private:
    void updateLoginPwdBack(const std::optional<QJsonObject>& reply);
};
