#pragma once
#include "WalvexPasswordStepViewController.h"

// Registration, login-password step: the sealed login password goes to the session entity
// (loginPwd) and the pay-password step follows.
class WalvexRegisterSettingPasswordViewController : public WalvexPasswordStepViewController {
    Q_OBJECT
public:
    explicit WalvexRegisterSettingPasswordViewController(QObject* parent = nullptr);

protected:
    void passwordSealed(const QString& envelope) override;
};
