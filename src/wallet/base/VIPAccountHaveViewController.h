#pragma once
#include "VIPMemberBaseViewController.h"

namespace kb {
class PasswordTextField;
}

// Mall member, bind an existing wallet account: the account's number, its login password
// and an SMS code bind it to the order's mall account.
class VIPAccountHaveViewController : public VIPMemberBaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    enum Tag { kAccount = 400, kPassword, kCode };
    explicit VIPAccountHaveViewController(QObject* parent = nullptr);

    bool textFieldBool = true;

    bool textFieldShouldChangeCharacters(pf::TextField* field, int location, int length,
                                         const QString& replacement) override;

protected:
    void viewDidLoad() override;
    void fieldDidEndEditing(pf::TextField* field) override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;

private:
    void createUI();
    pf::TextField* field(int tag);
    kb::PasswordTextField* passwordField();
    void messageBtnClick();
    void regesterBtnClick();
    QString entryProblem();
    void login();

    QString _Pwd;
};
