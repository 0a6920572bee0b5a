/*
 * Drives the wallet's login screen through the test harness. Each test pushes a fresh
 * WalvexLoginController, fills the account field and the secure password field by object name,
 * taps the login button, lets pending work settle and reads back the first alert. The assertions
 * then inspect the shared WalvexUserEntity singleton, the saved user defaults, the navigation
 * stack and the requests recorded by the scripted wallet service. A login is two requests: a key
 * query (othermob/querydata) and then the password login. Several tests fault one of the two to
 * check that each failure path leaves the user signed out, or on the login screen.
 */
#include <QJsonDocument>
#include "WalvexScreenOpener.h"
#include "AlertView.h"
#include "Button.h"
#include "PasswordTextField.h"
#include "TextField.h"
#include "Touch.h"
#include "UserDefaults.h"
#include "View.h"
#include "WalletScreenTest.h"
#include "WalvexLoginController.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"

namespace {

// The helpers build on each other and share one order: showLogin must come first, because fill and
// loginWith look fields up by name on the screen that is on top.
class LoginScreenTest : public WalletScreenTest {
protected:
    // push places the controller on the harness's navigation stack. Tests keep the returned
    // pointer to compare it with top() or to read its cellHeight.
    WalvexLoginController* showLogin() {
        auto* login = new WalvexLoginController;
        push(login);
        return login;
    }
    // An empty password leaves the secure field untouched, which is how the missing-password case
    // types nothing. An ASSERT_TRUE failing here returns from this helper only, and the calling
    // test goes on.
    void fill(const QString& account, const QString& password) {
        auto* field = ui::find<pf::TextField>("phoneNum");
        ASSERT_TRUE(field);
        field->setText(account);
        if (!password.isEmpty()) { ASSERT_TRUE(ui::type("_passfield", password)); }
    }
    // Returns the first alert's text, or an empty string through QList::value when no alert is
    // shown. Alert texts are three parts joined by '|', so a plain notice reads as the message, an
    // empty part and the confirm button.
    QString loginWith(const QString& account, const QString& password) {
        fill(account, password);
        EXPECT_TRUE(tapNamed("loginBtn"));
        settle();
        return ui::alerts().value(0);
    }
};

// The cases are ordered so that each one passes every earlier check and fails exactly one more. A
// test can only reach the password-length check by supplying a valid eleven-digit account and a
// non-empty password.
TEST_F(LoginScreenTest, ChecksRunInOrderAndSendNothingUntilAllPass) {
    showLogin();
    struct Case { const char* account; const char* password; const char* notice; } cases[] = {
        {"", "", "请输入手机号"},
        {"1380013800", "wallet88", "手机号输入有误"},
        {"13800138000", "", "请输入登录密码"},
        {"13800138000", "12345", "密码长度必须6~12位"},
    };
    for (const Case& c : cases) {
        // The secure field is cleared before each case so that a password typed in one case does
        // not carry into the next.
        ui::find<kb::PasswordTextField>("_passfield")->clear();
        EXPECT_EQ(loginWith(c.account, c.password), QString(c.notice) + "||确定") << c.notice;
        pf::AlertView::dismissAll();
    }
    // Zero key queries shows that every local check runs before any request leaves.
    EXPECT_EQ(callsOf("othermob/querydata"), 0);
    // Any eleven characters pass the account check; a thirteenth password key is ignored.
    ui::find<kb::PasswordTextField>("_passfield")->clear();
    fill("1380013800a", "abcdefghijklm");
    EXPECT_EQ(ui::find<kb::PasswordTextField>("_passfield")->text().size(), 12);
}

// A full successful sign-in with the demo account. It checks the entity fields copied from the
// reply, the sealed password sent to the service, and the single account remembered afterwards.
TEST_F(LoginScreenTest, TypedAccountSignsInFillsTheSessionAndOpensThePayScreen) {
    addStandIns({"NonassocialPayMainViewController"});
    auto& entity = WalvexUserEntity::Instance();
    showLogin();
    EXPECT_TRUE(ui::text("phoneNum").isEmpty());
    // An empty string means no alert was shown at all.
    EXPECT_EQ(loginWith(sd::WalletService::kDemoPhone, sd::WalletService::kDemoLoginPassword), "");

    ASSERT_EQ(top()->objectName(), "NonassocialPayMainViewController");
    EXPECT_TRUE(entity.hadLogin);
    EXPECT_EQ(entity.SESSIONID.value_or(""), wallet->sessionOf(sd::WalletService::kDemoPhone));
    EXPECT_EQ(entity.drwBal, "520.80");
    EXPECT_EQ(entity.userNm, sd::WalletService::kDemoName);
    EXPECT_EQ(entity.userId, sd::WalletService::kDemoPhone);
    EXPECT_EQ(entity.idCard, sd::WalletService::kDemoCertNo);
    EXPECT_EQ(entity.relFlg, "1");
    EXPECT_EQ(entity.LOG_ACC_STS, "2");
    // The service opened the password: it left the field only sealed for its key.
    const QJsonObject login = lastData("hxuserinfomob/logpwdlogin");
    EXPECT_EQ(login.value("USRID").toString(), sd::WalletService::kDemoPhone);
    EXPECT_EQ(login.value("REG_EMAIL").toString(), "");
    EXPECT_EQ(wallet->openPassword(login.value("LOGPSW").toString()).value_or(""), "wallet88");
    EXPECT_FALSE(login.value("LOGPSW").toString().contains("wallet88"));

    // One saved account, no user number.
    pf::UserDefaults::reset();
    auto& defaults = pf::UserDefaults::standard();
    EXPECT_FALSE(defaults.hasKey("USRNO"));
    const QVariantList users = defaults.objectForKey("users").toList();
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users.first().toMap().value("user").toString(), sd::WalletService::kDemoPhone);
}

// One saved account prefills the account field. Opening the list doubles the row height from 50 to
// 100 and marks openBtn selected. Choosing the entry closes the list again. Both steps overwrite
// whatever was typed with the saved account.
TEST_F(LoginScreenTest, SavedAccountFillsTheFieldAndTheListOpensAndCloses) {
    pf::UserDefaults::standard().setObject(QVariantList{QVariantMap{{"user", "13900139000"}}}, "users");
    auto* login = showLogin();
    EXPECT_EQ(ui::text("phoneNum"), "13900139000");
    EXPECT_EQ(login->cellHeight(), 50);

    ui::find<pf::TextField>("phoneNum")->setText("13711112222");
    ASSERT_TRUE(ui::tap("openBtn"));
    EXPECT_EQ(login->cellHeight(), 100);
    EXPECT_TRUE(ui::find<pf::Button>("openBtn")->isSelected());
    EXPECT_EQ(ui::text("phoneNum"), "13900139000"); // the list puts the saved account back
    ui::find<pf::TextField>("phoneNum")->setText("13711112222");
    ASSERT_TRUE(ui::tap("chooseUser0"));
    EXPECT_EQ(login->cellHeight(), 50);
    EXPECT_FALSE(ui::find<pf::Button>("openBtn")->isSelected());
    EXPECT_EQ(ui::text("phoneNum"), "13900139000");
}

// Tapping openBtn twice rebuilds the account row. The eight characters of 'wallet88' are still in
// the secure field afterwards, so the password does not go with the rebuild.
TEST_F(LoginScreenTest, ReloadingTheAccountRowKeepsTheTypedPassword) {
    showLogin();
    ASSERT_TRUE(ui::type("_passfield", "wallet88"));
    ASSERT_TRUE(ui::tap("openBtn"));
    ASSERT_TRUE(ui::tap("openBtn"));
    EXPECT_EQ(ui::find<kb::PasswordTextField>("_passfield")->text().size(), 8);
}

// hadLogin is set true first, so the test proves that a refusal clears it rather than finding it
// false from the start. No account is saved to defaults on a refusal.
TEST_F(LoginScreenTest, RefusalsShowTheServiceMessageAndLeaveTheUserSignedOut) {
    auto& entity = WalvexUserEntity::Instance();
    showLogin();
    entity.hadLogin = true;
    EXPECT_EQ(loginWith(sd::WalletService::kDemoPhone, "wrongpass"), "密码错误||确定");
    EXPECT_FALSE(entity.hadLogin);
    EXPECT_EQ(top()->metaObject()->className(), QString("WalvexLoginController"));
    EXPECT_TRUE(pf::UserDefaults::standard().objectForKey("users").toList().isEmpty());
}

// A session timeout on either request produces the titled timeout warning. The screen stays as it
// is, with the stack still holding two controllers.
TEST_F(LoginScreenTest, ExpiredSessionOnEitherRequestShowsTheTimeOutAndStays) {
    auto* login = showLogin();
    for (const char* operation : {"othermob/querydata", "hxuserinfomob/logpwdlogin"}) {
        // hadLogin is set again on each pass, but the final check after the loop covers only the
        // last operation.
        WalvexUserEntity::Instance().hadLogin = true;
        wallet->setFailure(operation, "MCA00002", "会话超时");
        EXPECT_EQ(loginWith(sd::WalletService::kDemoPhone, sd::WalletService::kDemoLoginPassword),
                  "警告|操作超时,请重新登录|确定")
            << operation;
        takeAlert();
        EXPECT_EQ(top(), login);
        EXPECT_EQ(nav->viewControllers().size(), 2);
        ui::find<kb::PasswordTextField>("_passfield")->clear();
    }
    EXPECT_FALSE(WalvexUserEntity::Instance().hadLogin);
}

// A dropped connection yields the network notice. A reply that is not JSON yields an alert with an
// empty message, and the user is still not marked signed in.
TEST_F(LoginScreenTest, TransportFailureAndUnreadableReply) {
    showLogin();
    // Every attempt dropped (the network stack resends a request once on a closed connection).
    wallet->setFault("othermob/querydata", sd::WalletService::Fault::Drop, -1);
    EXPECT_EQ(loginWith(sd::WalletService::kDemoPhone, sd::WalletService::kDemoLoginPassword), "请检查您当前网络||确定");
    takeAlert();
    wallet->clearFaults();
    wallet->setFault("hxuserinfomob/logpwdlogin", sd::WalletService::Fault::NotJson);
    ui::find<kb::PasswordTextField>("_passfield")->clear();
    EXPECT_EQ(loginWith(sd::WalletService::kDemoPhone, sd::WalletService::kDemoLoginPassword), "||确定");
    EXPECT_FALSE(WalvexUserEntity::Instance().hadLogin);
}

// A PUB_KEY that is not hex cannot seal the password. The screen then reports an empty password,
// and the login request is never sent.
TEST_F(LoginScreenTest, UnusableKeyGivesNoEnvelopeAndNothingIsSent) {
    showLogin();
    service.script("POST", "/shopmobilepay/rest/othermob/querydata.dom",
                   sd::Reply::json(R"({"header":{"repcd":"MCA00000","repmsg":""},"data":{"PUB_KEY":"not hex","SYS_DATA":"1"}})"));
    EXPECT_EQ(loginWith(sd::WalletService::kDemoPhone, sd::WalletService::kDemoLoginPassword), "密码为空||确定");
    EXPECT_EQ(callsOf("hxuserinfomob/logpwdlogin"), 0);
}

TEST_F(LoginScreenTest, MissingPayScreenIsToldAndTheLoginStays) {
    // A factory returning nullptr makes the screen opener fail. The opener's kUnavailable text is
    // shown, the login controller stays on top, and hadLogin stays true because the sign-in itself
    // had already succeeded.
    WalvexScreens::add("NonassocialPayMainViewController", [] { return nullptr; }); // that part not built in
    showLogin();
    EXPECT_EQ(loginWith(sd::WalletService::kDemoPhone, sd::WalletService::kDemoLoginPassword), QString(WalvexScreenOpener::kUnavailable) + "||确定");
    EXPECT_EQ(top()->metaObject()->className(), QString("WalvexLoginController"));
    EXPECT_TRUE(WalvexUserEntity::Instance().hadLogin);
}

// The member button is hidden only for the exact lower-case flag "ldt"; "LDT" and an empty flag
// both show it. closeStack removes each login screen, so the next pass pushes a fresh one that
// reads the new flag.
TEST_F(LoginScreenTest, MallMemberButtonOnlyOutsideThisApplicationsChannel) {
    for (const char* flag : {"ldt", "LDT", ""}) {
        WalvexUserEntity::Instance().sFlag = flag;
        showLogin();
        EXPECT_EQ(pf::isHidden(ui::find("memberBtn")), QString(flag) == "ldt") << flag;
        closeStack();
    }
}

// A touch at (160, 10) on the login view switches the account field to the number pad. Rebuilding
// the row through openBtn creates a new field with the default keyboard, so the setting does not
// survive a reload.
TEST_F(LoginScreenTest, TouchOutsideTheTableSwitchesTheAccountFieldToTheNumberPad) {
    auto* login = showLogin();
    auto* field = ui::find<pf::TextField>("phoneNum");
    EXPECT_EQ(field->keyboardType(), pf::TextField::KeyboardType::Default);
    ASSERT_TRUE(pf::Touch::tapAt(login->view(), QPointF(160, 10)));
    EXPECT_EQ(ui::find<pf::TextField>("phoneNum")->keyboardType(), pf::TextField::KeyboardType::NumberPad);
    ASSERT_TRUE(ui::tap("openBtn")); // the row built again
    EXPECT_EQ(ui::find<pf::TextField>("phoneNum")->keyboardType(), pf::TextField::KeyboardType::Default);
}

} // namespace
