#pragma once
#include <QPointer>
#include <functional>
#include "QXQxUser.h"
#include "QXRequestDelegate.h"
#include "TextFieldDelegate.h"
#include "ViewController.h"

class QXQxUserDAO;
namespace pf {
class Button;
class Label;
class LineView;
class TextField;
class View;
} // namespace pf

// The sign-in page of the personal edition: mobile number and password (and, after the
// service asked for one, the answer to its check question), guest entry, and the ways
// to registration and password recovery. A successful login wipes the previous user's
// local data, stores the new session in the session state, the account table, the
// enterprise session and the user defaults, and opens the shell.
//
// Kept by the navigation hub as "id_LoginViewController". Pages that end a session
// empty tf_userpwd() and tf_checkcode() before they show it.
class LoginViewController : public pf::ViewController, public QXRequestDelegate, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    explicit LoginViewController(QObject* parent = nullptr);
    ~LoginViewController() override;

    static constexpr const char* kIdentifier = "id_LoginViewController";

    pf::TextField* tf_useraccount() const { return tf_useraccount_; }
    pf::TextField* tf_userpwd() const { return tf_userpwd_; }
    pf::TextField* tf_checkcode() const { return tf_checkcode_; }
    bool didmovecheckcode() const { return didmovecheckcode_; }
    const QXQxUser& user() const { return user_; }

    // Actions of the controls.
    void loginOn();
    void registerNewAccount();
    void forgetpasswor();
    void pasengerLogon();
    void resignKeyboard();

    // Selecting the shell's first tab belongs to the shell; it installs this so that a
    // login always lands on the home tab.
    static void setSelectFirstTab(std::function<void()> select);

    // Request listener.
    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    void ViewDidFinishLoad();

    bool textFieldShouldReturn(pf::TextField* field) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void buildViews();
    void initView();
    void setCheckCodeRowShown(bool shown);
    void showCheckCodeRow(const QString& base64Hint);
    void loginSucceeded(const QStringList& fields);
    static void loginAlert(const QString& title, const QString& message, const QString& button);

    QXQxUser user_;
    QPointer<QXQxUserDAO> dao_;
    bool didmovecheckcode_ = false;

    pf::Button* control_backview_ = nullptr;
    pf::View* view_header_ = nullptr;
    pf::Label* lb_header_ = nullptr;
    pf::Label* lb_useraccount_ = nullptr;
    pf::TextField* tf_useraccount_ = nullptr;
    pf::LineView* view_line1_ = nullptr;
    pf::Label* lb_userpwd_ = nullptr;
    pf::TextField* tf_userpwd_ = nullptr;
    pf::LineView* view_line2_ = nullptr;
    pf::Label* lb_checkcode_ = nullptr;
    pf::TextField* tf_checkcode_ = nullptr;
    pf::Label* lb_checkcodemsg_ = nullptr;
    pf::LineView* view_line3_ = nullptr;
    pf::View* view_backpanel_ = nullptr;
    pf::Button* btn_logon_ = nullptr;
    pf::Button* btn_register_ = nullptr;
    pf::Button* btn_forgetpwd_ = nullptr;
    pf::Button* btn_passanger_ = nullptr;
};
