#pragma once
#include <memory>
#include "QXRequestDelegate.h"
#include "ViewController.h"

class QXAccountHeader;
class QXUserPasswordDAO;
namespace pf {
class Button;
class TextField;
} // namespace pf

// Recovery of a forgotten password: the account's mobile number and identity number
// go to the password service, which sends the password by SMS. On success the page
// returns to the login page (the success message stays on screen). Kept by the
// navigation hub as "id_QXForgetPasswordViewController"; the fields keep what was typed.
class QXForgetPasswordViewController : public pf::ViewController, public QXRequestDelegate {
    Q_OBJECT
public:
    explicit QXForgetPasswordViewController(QObject* parent = nullptr);
    ~QXForgetPasswordViewController() override;

    pf::TextField* txtUserId() const { return txtUserId_; }
    pf::TextField* txtCardId() const { return txtCardId_; }

    void getBackPasswordBySMS();
    void backgroundTap();
    void backToMain();
    static void FailAlertView(const QString& message);

    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QXUserPasswordDAO* dao_ = nullptr;
    std::unique_ptr<QXAccountHeader> header_;
    pf::TextField* txtUserId_ = nullptr;
    pf::TextField* txtCardId_ = nullptr;
    pf::Button* btn_confirmfound_ = nullptr;
};
