#pragma once
#include <memory>
#include "QXRequestDelegate.h"
#include "TextFieldDelegate.h"
#include "ViewController.h"

class QXAccountHeader;
class QXUserPasswordDAO;
namespace pf {
class Button;
class TextField;
} // namespace pf

// Change of the signed-in account's password: current password, new password (6 to 15
// characters with digits and letters) and its confirmation, sent enciphered with the
// session key. Kept by the navigation hub as "id_QXModifyPasswordViewController"; the
// three fields are emptied every time the page is shown.
class QXModifyPasswordViewController : public pf::ViewController, public QXRequestDelegate,
                                       public pf::TextFieldDelegate {
    Q_OBJECT
public:
    explicit QXModifyPasswordViewController(QObject* parent = nullptr);
    ~QXModifyPasswordViewController() override;

    pf::TextField* oldpassword() const { return oldpassword_; }
    pf::TextField* newpassword() const { return newpassword_; }
    pf::TextField* confirmpassword() const { return confirmpassword_; }

    void submitPass();
    void backgroundTap();
    void backToMain();
    void textFieldDoneEditing(pf::TextField* field);
    static bool CheckPassword(const QString& text);
    static void FailAlertView(const QString& message);

    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

    bool textFieldShouldReturn(pf::TextField* field) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QXUserPasswordDAO* dao_ = nullptr;
    std::unique_ptr<QXAccountHeader> header_;
    pf::TextField* oldpassword_ = nullptr;
    pf::TextField* newpassword_ = nullptr;
    pf::TextField* confirmpassword_ = nullptr;
    pf::Button* Confirm_ = nullptr;
};
