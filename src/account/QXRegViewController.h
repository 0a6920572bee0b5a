#pragma once
#include <memory>
#include "QXQxUser.h"
#include "QXRequestDelegate.h"
#include "TextFieldDelegate.h"
#include "ViewController.h"

class QXAccountHeader;
class QXCheckCodeCountdown;
class QXQxUserDAO;
namespace pf {
class Button;
class ImageView;
class Label;
class LineView;
class TextField;
} // namespace pf

// Registration of a personal account: mobile number with its SMS check code (asking
// again is possible 60 s later), password of 8 to 15 characters with digits and letters,
// its confirmation, identity-card number and optionally a recommender's number, and the
// agreement toggle. On success it signs the new account in to store its row, then shows
// the login page.
//
// Kept by the navigation hub as "id_QXRegViewController": what was typed survives a visit
// to the agreement page.
class QXRegViewController : public pf::ViewController, public QXRequestDelegate, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    // What the page waits for.
    enum Awaiting { CheckCode = 0, Registration = 1, AutomaticLogin = 2 };

    explicit QXRegViewController(QObject* parent = nullptr);
    ~QXRegViewController() override;

    int type() const { return type_; }
    bool isIagreethedeal() const { return isIagreethedeal_; }
    const QXQxUser& user() const { return user_; }

    // Actions of the controls.
    void getCheckCode();
    void regBtn();
    void AgreedealOrNot();
    void seeregdealdetails();
    void backToLastViewController();
    void backwhentap();

    static bool CheckPassword(const QString& text);
    static void FailAlertView(const QString& message);

    // Request listener.
    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    void ViewDidFinishLoad();

    bool textFieldShouldReturn(pf::TextField* field) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void buildViews();
    void buildAgreementToggle(double y);
    void layoutToggle();
    void checkCodeReply(const QString& text);
    void registrationReply(const QString& text);
    void automaticLoginReply(const QString& text);
    void automaticLoginFailed();

    QXQxUserDAO* dao_ = nullptr;
    QXQxUser user_;
    int type_ = CheckCode;
    bool isIagreethedeal_ = true;
    QXCheckCodeCountdown* countdown_ = nullptr;
    std::unique_ptr<QXAccountHeader> header_;

    pf::TextField* txtPhone_ = nullptr;
    pf::Button* btn_getcheckcode_ = nullptr;
    pf::TextField* txtCheckCode_ = nullptr;
    pf::Label* lbCheckCode_ = nullptr;
    pf::TextField* txtPassword_ = nullptr;
    pf::TextField* txtConfirmPassword_ = nullptr;
    pf::TextField* txtIDCard_ = nullptr;
    pf::TextField* txtName_ = nullptr;
    pf::TextField* txtRecommandTel_ = nullptr;
    pf::Button* btn_changeselect_ = nullptr;
    pf::ImageView* img_agreeornot_ = nullptr;
    pf::Label* lb_iagree_ = nullptr;
    pf::Button* btn_regprotocol_ = nullptr;
    pf::Button* btnReg_ = nullptr;
};
