#pragma once
#include "TextFieldDelegate.h"
#include "VIPMemberBaseViewController.h"

namespace pf {
class Button;
class ScrollView;
}
namespace kb {
class PasswordTextField;
}

// Mall member, create and bind: a new wallet account (number, name, login and pay
// passwords, SMS code) bound at once to the order's mall account. Ending the number's
// editing asks whether it already has an account; that check may overlap the code or key
// request, and each reply is read as the reply of its own request.
class VIPRegisterViewController : public VIPMemberBaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    enum Tag { kPhone = 300, kName, kLoginPwd, kLoginPwdAgain, kPayPwd, kPayPwdAgain, kCode };
    explicit VIPRegisterViewController(QObject* parent = nullptr);

    static bool agreementAccepted();
    bool textFieldBool = false;

    bool textFieldShouldChangeCharacters(pf::TextField* field, int location, int length,
                                         const QString& replacement) override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void toolBarBtnClick() override;
    void fieldDidEndEditing(pf::TextField* field) override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;

private:
    void createUI();
    void buildForm(QWidget* panel);
    void buildAgreement(double y);
    pf::TextField* field(int tag) const;
    kb::PasswordTextField* secureField(int tag) const;
    void messageBtnClick();
    void regesterBtnClick();
    QString entryProblem();
    void regesiterRequestWithPUB_KEY(const QString& key, const QString& time);
    void acceptBtnClick(pf::Button* box);

    pf::ScrollView* scrollView = nullptr;
};
