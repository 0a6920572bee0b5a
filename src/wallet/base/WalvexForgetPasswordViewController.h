#pragma once
#include "TextFieldDelegate.h"
#include "WalvexBaseViewController.h"

namespace pf {
class Button;
}
class WalvexCodeCountdown;

// Forgotten login password, phone step: an SMS code to the account's number, its check,
// then the new-password step with the check's token. The number whose code was checked is
// the number whose password is reset.
class WalvexForgetPasswordViewController : public WalvexBaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr const char* kNoToken = "校验已失效,请重新获取短信校验码";
    explicit WalvexForgetPasswordViewController(QObject* parent = nullptr);

    pf::TextField* phoneNumber = nullptr;
    pf::TextField* _verify = nullptr;
    pf::Button* _verifyMessage = nullptr;
    WalvexCodeCountdown* countdown() const { return countdown_; }

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;

private:
    void submitNumber();
    void VerifyMessage(const std::optional<QJsonObject>& reply);
    void verifyMessageBtnClick();

    WalvexCodeCountdown* countdown_ = nullptr;
    QString checkedNumber_; // the number of the code check in flight
};
