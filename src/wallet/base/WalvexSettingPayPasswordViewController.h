#pragma once
#include "WalvexPasswordStepViewController.h"

// Registration, pay-password step: with the sealed pay password (entity payPwd) the
// registration request leaves at once, carrying the number and the sealed login password
// of the earlier steps; success opens the result screen.
class WalvexSettingPayPasswordViewController : public WalvexPasswordStepViewController {
    Q_OBJECT
public:
    static constexpr const char* kExpiredTitle = "温馨提示";
    static constexpr const char* kExpiredMessage = "操作超时，请重新登录";
    explicit WalvexSettingPayPasswordViewController(QObject* parent = nullptr);

protected:
    void passwordSealed(const QString& envelope) override;
    void stepReply(const std::optional<QJsonObject>& reply) override;
    void stepFailure(const WalvexHttpError& error) override;
};
