#pragma once
#include "TextFieldDelegate.h"
#include "WalvexBaseViewController.h"

namespace pf {
class Button;
}
class WalvexCodeCountdown;

// Registration, phone step: the mobile number, the SMS code sent to it and the user
// service agreement. The number the code was asked for (entity userId) is the number
// checked and registered, whatever the field says later.
class WalvexRegisterViewController : public WalvexBaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "注册";
    explicit WalvexRegisterViewController(QObject* parent = nullptr);

    pf::TextField* phoneNumber = nullptr;
    pf::TextField* verifyField = nullptr;
    pf::Button* countDown = nullptr;
    QWidget* textFieldBGView = nullptr;
    pf::Button* choicebox = nullptr;
    bool protocolBool = true;
    bool CheckMessage = false;
    WalvexCodeCountdown* countdown() const { return countdown_; }

    bool textFieldShouldChangeCharacters(pf::TextField* field, int location, int length,
                                         const QString& replacement) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void toolBarBtnClick() override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;

private:
    void buildPhoneRow(double width);
    void buildAgreementRow();
    void submitNumber();
    void VerifyMessage(const std::optional<QJsonObject>& reply);
    void failure();
    void checkMessageCode();
    void CheckSmsSuc(const std::optional<QJsonObject>& reply);
    void proBtnClick();

    WalvexCodeCountdown* countdown_ = nullptr;
};
