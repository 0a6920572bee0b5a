#pragma once
#include <QPointer>
#include <QStringList>
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "TextFieldDelegate.h"
#include "WalvexBaseViewController.h"

#include "PasswordTextField.h"
#include "Button.h"
#include "Label.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TextField.h"

// The wallet login: the account (the user's mobile number, the last one signed in with
// offered again) and the login password, sent only enciphered for the key and time string
// of a fresh "othermob/querydata". A successful login fills the session entity and goes
// on to the wallet pay screen; the screen stays below it as the module's anchor.
class WalvexLoginController : public WalvexBaseViewController,
                              public pf::TableViewDataSource,
                              public pf::TableViewDelegate,
                              public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr const char* kUsersKey = "users";
    static constexpr const char* kUserNoKey = "USRNO";
    static constexpr double kRowHeight = 50;

    explicit WalvexLoginController(QObject* parent = nullptr);
    ~WalvexLoginController() override;

    bool isWalletLoginScreen() const override { return true; }

    QStringList userList() const { return userList_; }
    double cellHeight() const { return cellHeight_; }
    pf::TextField* phoneNum() const { return phoneNum_; }
    kb::PasswordTextField* passfield() const { return passfield_; }

    // The controls' actions.
    void signIn();
    void loginBtClick();
    void findPassword();
    void memberBtnClick();
    void openUserLists();
    void chooseUser(int index);

    // Table.
    int numberOfRowsInSection(pf::TableView*, int) override { return 3; }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) override;
    void resquestFail(const WalvexHttpError& error) override;
    void toolBarBtnClick() override;

private:
    void buildAccountRow(pf::TableViewCell* cell);
    void buildPasswordRow(pf::TableViewCell* cell);
    void buildActionsRow(pf::TableViewCell* cell);
    void reloadAccountRow();
    void queryDataReply(const QJsonObject& reply);
    void loginReply(const QJsonObject& reply);
    void storeUser(const QString& account);
    // The time-out alert of this screen: dismissing it leaves the screen as it is.
    void showTimeOut();

    QStringList userList_;
    double cellHeight_ = kRowHeight;
    QPointer<pf::Label> loginTitle_;
    QPointer<pf::TableView> loginTab_;
    QPointer<pf::TextField> phoneNum_;
    QPointer<pf::Button> openBtn_;
    QPointer<kb::PasswordTextField> passfield_;
    QPointer<pf::TableViewCell> passwordCell_;
    QPointer<pf::TableViewCell> actionsCell_;
    QString pwd_;
};
