/*
 * Drives the login page against the account double: its layout, the checks made before anything is
 * sent, storing the session after success, reply-word alerts, the check-code row shown after
 * repeated wrong passwords, the waiting overlay, guest entry, hub navigation and session expiry.
 * SetUp opens the page once and keeps the pointer, so later tests can confirm that the same
 * instance comes back. signIn fills both fields, taps and waits for the reply. session() joins six
 * stored values with commas, so a session that was never stored reads ",,,,,".
 */
#include "AccountPagesTestSupport.h"
#include "AppDelegate.h"
#include "LoginViewController.h"
#include "QXPageHub.h"
#include "QXQxUserDAO.h"
#include "QXSessionExpiry.h"
#include "QXUserDefault.h"
#include "QXWaitingOverlay.h"
#include "TextField.h"
#include "Touch.h"
#include "UserDefaults.h"
#include "View.h"

using sd::AccountService;

namespace {

class LoginPageTest : public AccountPageTest {
protected:
    void SetUp() override {
        AccountPageTest::SetUp();
        page = open<LoginViewController>(LoginViewController::kIdentifier);
        ASSERT_TRUE(page);
        // Opening the page went through the hub; clearing hubCalls leaves each test only its own
        // navigation.
        hubCalls.clear();
    }
    void signIn(const QString& number, const QString& password) {
        fill("tf_useraccount", number);
        fill("tf_userpwd", password);
        // Unlike ui::tap, this waits for the reply before returning.
        tapAndAwait("btn_logon");
    }
    static pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
    static bool shown(const char* name) { return pf::isShown(ui::find(QString::fromLatin1(name))); }
    // The session as the four places hold it.
    static QString session() {
        AppDelegate* app = AppDelegate::App();
        // The order is the delegate's key and account, the defaults' key and account, then
        // QXUserDefault's phone and key. A success reads
        // "key-42,13800138000,key-42,13800138000,13800138000,key-42".
        return QStringList{app->sessionKey(), app->currentlogionAccount(),
                           defaults().stringForKey(QXSession::SessionKeyKey),
                           defaults().stringForKey(QXSession::AccountKey),
                           QXUserDefault::sharedQXUserDefault().phone(),
                           QXUserDefault::sharedQXUserDefault().sessionKey()}
            .join(QLatin1Char(','));
    }
    QStringList loginRequests() const {
        QStringList out;
        for (const sd::Request& r : service->requests())
            if (r.path == rest("ulogin")) out << decipher(r.header("id")) + "/" + decipher(r.header("pwd"));
        return out;
    }

    LoginViewController* page = nullptr;
};

TEST_F(LoginPageTest, BuildsTheNamedControlsAtTheirFrames) {
    const struct { const char* name; QRectF frame; } expected[] = {
        {"view_header", {0, 0, 320, 64}},         {"lb_header", {0, 17, 320, 30}},
        {"lb_useraccount", {20, 108, 50, 30}},    {"tf_useraccount", {75, 108, 220, 30}},
        {"view_line1", {20, 148, 280, 1}},        {"lb_userpwd", {20, 163, 50, 30}},
        {"tf_userpwd", {75, 163, 220, 30}},       {"view_line2", {20, 203, 280, 1}},
        {"lb_checkcode", {20, 218, 74, 30}},      {"tf_checkcode", {99, 218, 90, 30}},
        {"lb_checkcodemsg", {194, 218, 111, 30}}, {"view_line3", {20, 258, 280, 1}},
        {"view_backpanel", {0, 218, 320, 100}},   {"btn_logon", {20, 10, 280, 40}},
        {"btn_register", {20, 60, 50, 30}},       {"btn_forgetpwd", {200, 60, 100, 30}},
    };
    for (const auto& e : expected) EXPECT_EQ(ui::frame(ui::find(QString::fromLatin1(e.name))), e.frame) << e.name;
    // The check-code row already has its frames but starts hidden, with view_backpanel lying over
    // it at y 218.
    for (const char* name : {"lb_checkcode", "tf_checkcode", "lb_checkcodemsg", "view_line3"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("btn_passanger"));
    EXPECT_TRUE(ui::find("control_backview"));
    EXPECT_EQ(pf::backgroundColor(ui::find("view_header")), QColor(37, 136, 214));
}

// Checked in this order, each stopping the login before anything is sent.
TEST_F(LoginPageTest, RefusesABadNumberThenAnEmptyPassword) {
    // Local refusals use an "OK" button, unlike the reply alerts' "确定". The last case passes the
    // number check because blanks are removed, then fails on the empty password.
    const struct { const char* number; const char* password; const char* message; } cases[] = {
        {"12800138000", "demo1234", "请输入正确手机号！"},  // second digit 2
        {"19800138000", "demo1234", "请输入正确手机号！"},  // second digit 9
        {"1380013800", "demo1234", "请输入正确手机号！"},   // 10 digits
        {"138001380001", "demo1234", "请输入正确手机号！"}, // 12 digits
        {"1380013800a", "", "请输入正确手机号！"},          // the number is checked first
        {"138 0013 8000", "", "请输入密码"},                // blanks do not count
    };
    for (const auto& c : cases) {
        fill("tf_useraccount", QString::fromUtf8(c.number));
        fill("tf_userpwd", QString::fromUtf8(c.password));
        ASSERT_TRUE(ui::tap("btn_logon"));
        EXPECT_EQ(ui::alerts(), QStringList(QStringLiteral("登录消息提示|%1|OK").arg(QString::fromUtf8(c.message))))
            << c.number;
        closeAlerts();
    }
    // Lets queued work finish, so any request sent late would still be counted.
    runUntilIdle();
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(LoginPageTest, SuccessStoresTheSessionEverywhereAndAsksForTheShell) {
    // A previous user's data goes.
    QXQxUserDAO previous;
    QXQxUser old;
    old.setUSER_PHONE(QStringLiteral("13900001111"));
    // A row left by another user. The single QxUser row expected later shows it was replaced, not
    // kept beside the new one.
    ASSERT_TRUE(previous.insertObject(old));
    // The stored device token must come back as the request's token header.
    defaults().setString(QStringLiteral("<token>"), QXSession::DeviceTokenKey);
    // Fixes the key the double hands out, so the stored values can be compared exactly.
    account->setNextSessionKey(QStringLiteral("key-42"));

    signIn(QStringLiteral("138 0013 8000"), AccountService::kDemoPassword);

    EXPECT_EQ(alertsText(), QString());
    EXPECT_EQ(loginRequests(), QStringList("13800138000/demo1234")); // sent without the blanks
    EXPECT_EQ(service->lastRequest()->header("token"), "<token>");
    EXPECT_TRUE(service->lastRequest()->hasHeader("verifycode")); // the hidden, empty check code
    EXPECT_EQ(service->lastRequest()->header("verifycode"), "");
    // The account is the number as sent, wherever it is kept.
    EXPECT_EQ(session(), "key-42,13800138000,key-42,13800138000,13800138000,key-42");
    EXPECT_EQ(sql("select USER_PHONE, USER_SIGN, USER_EXPRIE_DATE from QxUser"),
              QStringList("13800138000|key-42|20301231"));
    EXPECT_EQ(hubCalls, QStringList("id_RootViewController"));
    EXPECT_EQ(hubTransitions.last(), "push fromLeft 0.4");
}

// Signing in shows activity without a gap: the spinner is still on the page when the
// next page takes its place (it slides away with the page's picture), and the kept page
// comes back later without it.
TEST_F(LoginPageTest, TheSpinnerStaysUntilTheNextPageIsShown) {
    QList<bool> spinnerAtChange;
    // Connected with page as context. It records whether the overlay is showing at the moment the
    // hub is asked to change view; exactly one change is expected, while the overlay is still
    // shown.
    QObject::connect(&AppDelegate::App()->hub(), &QXPageHub::viewChangeRequested, page,
                     [&] { spinnerAtChange << QXWaitingOverlay::isShown(page->view()); });
    signIn(sd::AccountService::kDemoPhone, AccountService::kDemoPassword);
    EXPECT_EQ(spinnerAtChange, QList<bool>{true});
    EXPECT_FALSE(QXWaitingOverlay::isShown(page->view()));
}

TEST_F(LoginPageTest, EachReplyWordHasItsAlertAndLeavesTheSessionAlone) {
    const QString loginTitle = QStringLiteral("登录提示");
    // The last two cases, a succeed word and a body that is not a document, end in the same
    // unknown-error alert.
    const struct { QByteArray reply; QString alert; } cases[] = {
        {word("systemerror"), loginTitle + "|您输入的手机号码不正确或系统错误，登录失败！|确定"},
        {word("passwordisnotright"), loginTitle + "|您输入的密码或验证码不正确，登录失败，请重新输入！|确定"},
        {word("parametererror"), loginTitle + "|您输入的密码或验证码不正确，登录失败，请重新输入！|确定"},
        {word("usernotexist"), loginTitle + "|你输入的登录手机号未注册，登录失败！|确定"},
        {word("lockedwithmaxerrorlogin"),
         loginTitle + "|由于你输入密码错误次数太多，系统已经锁定帐户，系统将会在两小后完成解锁。|确定"},
        {word("succeed"), QStringLiteral("登录消息提示|未知错误，登录失败。|确定")},
        {"not a document", QStringLiteral("登录消息提示|未知错误，登录失败。|确定")},
    };
    for (const auto& c : cases) {
        // Scripted again for every case, so each sign-in gets that case's reply.
        service->script("GET", rest("ulogin"), loginReply(c.reply), 1);
        signIn(AccountService::kDemoPhone, AccountService::kDemoPassword);
        EXPECT_EQ(alertsText(), c.alert) << c.reply.constData();
        EXPECT_EQ(session(), ",,,,,") << c.reply.constData();
        // A single refused attempt does not reveal the check-code row.
        EXPECT_FALSE(shown("tf_checkcode")) << c.reply.constData();
        closeAlerts();
    }
    EXPECT_TRUE(hubCalls.isEmpty());
    EXPECT_EQ(sql("select count(*) from QxUser"), QStringList("0"));
}

TEST_F(LoginPageTest, TheServicesCheckQuestionShowsItsRowUntilTheLoginSucceeds) {
    // After one wrong password the row stays hidden and the panel stays at y 218.
    signIn(AccountService::kDemoPhone, QStringLiteral("wrong-1"));
    EXPECT_FALSE(shown("lb_checkcodemsg")) << "the word alone brings no row";
    EXPECT_EQ(ui::frame(ui::find("view_backpanel")).y(), 218);
    closeAlerts();

    for (int attempt = 2; attempt <= 3; ++attempt) {
        // On the third attempt a wrong check-code answer is typed as well, and it is refused like
        // the password.
        if (attempt == 3) fill("tf_checkcode", QStringLiteral("0")); // a wrong answer counts as well
        signIn(AccountService::kDemoPhone, QStringLiteral("wrong-%1").arg(attempt));
        EXPECT_EQ(alertsText(), QStringLiteral("登录提示|您输入的密码或验证码不正确，登录失败，请重新输入！|确定"));
        for (const char* name : {"lb_checkcode", "tf_checkcode", "lb_checkcodemsg", "view_line3"})
            EXPECT_TRUE(shown(name)) << name << " after attempt " << attempt;
        EXPECT_TRUE(ui::text("lb_checkcodemsg").endsWith("=?")) << ui::text("lb_checkcodemsg").toStdString();
        EXPECT_EQ(page->tf_userpwd()->text(), QString());
        EXPECT_EQ(page->tf_checkcode()->text(), QString());
        // With the row shown the panel moves 50 below its start, from 218 to 268.
        EXPECT_EQ(ui::frame(ui::find("view_backpanel")).y(), 268);
        EXPECT_TRUE(page->didmovecheckcode());
        closeAlerts();
    }

    // The double's expected answer to the question shown; it must arrive in the verifycode header.
    const QString answer = account->verifyAnswer(AccountService::kDemoPhone);
    fill("tf_checkcode", answer);
    signIn(AccountService::kDemoPhone, AccountService::kDemoPassword);
    EXPECT_EQ(service->lastRequest()->header("verifycode"), answer.toUtf8());
    EXPECT_EQ(alertsText(), QString());
    // After success the row is hidden again and the panel returns to 218.
    EXPECT_FALSE(page->didmovecheckcode());
    EXPECT_FALSE(shown("lb_checkcodemsg"));
    EXPECT_EQ(ui::frame(ui::find("view_backpanel")).y(), 218);
    EXPECT_EQ(hubCalls, QStringList("id_RootViewController"));
}

TEST_F(LoginPageTest, LeavingAndComingBackEmptiesThePasswordsAndHidesTheRow) {
    signIn(AccountService::kDemoPhone, QStringLiteral("wrong-1"));
    closeAlerts();
    signIn(AccountService::kDemoPhone, QStringLiteral("wrong-2"));
    closeAlerts();
    fill("tf_userpwd", QStringLiteral("typed"));
    fill("tf_checkcode", QStringLiteral("7"));

    // Leaving and reopening gives back the kept page: the account stays, while the password, the
    // check code and the row are reset.
    open<pf::ViewController>("id_QXForgetPasswordViewController");
    open<LoginViewController>(LoginViewController::kIdentifier);

    EXPECT_EQ(page->tf_useraccount()->text(), AccountService::kDemoPhone);
    EXPECT_EQ(page->tf_userpwd()->text(), QString());
    EXPECT_EQ(page->tf_checkcode()->text(), QString());
    EXPECT_FALSE(shown("lb_checkcodemsg"));
    EXPECT_EQ(ui::frame(ui::find("view_backpanel")).y(), 218);
}

TEST_F(LoginPageTest, ATransportFailureOnlyShowsTheConnectionAlert) {
    // The connection closes without any reply; only the connection alert may appear, the overlay
    // must be gone and nothing is stored or navigated.
    service->script("GET", rest("ulogin"), sd::Reply::closeConnection());
    signIn(AccountService::kDemoPhone, AccountService::kDemoPassword);
    EXPECT_EQ(ui::alerts(), QStringList("信息提示|连接网络失败,请检查网络设置|确定"));
    EXPECT_FALSE(QXWaitingOverlay::isShown(page->view()));
    EXPECT_EQ(session(), ",,,,,");
    EXPECT_TRUE(hubCalls.isEmpty());
}

TEST_F(LoginPageTest, TheWaitingOverlayCoversThePageWhileTheLoginRuns) {
    // The request stays unanswered, so the overlay can be inspected while the login is still
    // running.
    service->script("GET", rest("ulogin"), sd::Reply::noAnswer(), 1);
    fill("tf_useraccount", AccountService::kDemoPhone);
    fill("tf_userpwd", AccountService::kDemoPassword);
    ASSERT_TRUE(ui::tap("btn_logon"));
    QWidget* overlay = ui::find(QXWaitingOverlay::kTag, page->view());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(ui::frame(overlay), QRectF(0, 0, 320, 568));
    EXPECT_DOUBLE_EQ(pf::alpha(overlay), 0.5);
    // A non-empty reason means btn_logon cannot be touched under the overlay.
    EXPECT_FALSE(pf::Touch::whyUntouchable(ui::find("btn_logon")).isEmpty()) << "a second login cannot start";
}

// The guest marker lives in memory only: a session stored earlier survives a restart.
TEST_F(LoginPageTest, GuestEntrySetsOnlyTheMemoryKey) {
    // Values stored as if by an earlier session.
    defaults().setString(QStringLiteral("stored-key"), QXSession::SessionKeyKey);
    defaults().setString(AccountService::kDemoPhone, QXSession::AccountKey);
    ASSERT_TRUE(ui::tap("btn_passanger"));
    // Only the delegate's key becomes "passengerlogin"; the stored key and account stay and the
    // remaining places stay empty.
    EXPECT_EQ(session(), "passengerlogin,,stored-key,13800138000,,");
    EXPECT_EQ(hubCalls, QStringList("id_RootViewController"));
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(LoginPageTest, LeadsToRegistrationAndRecoveryThroughTheHub) {
    ASSERT_TRUE(ui::tap("btn_register"));
    EXPECT_STREQ(rootPage()->metaObject()->className(), "QXRegViewController");
    open<LoginViewController>(LoginViewController::kIdentifier);
    ASSERT_TRUE(ui::tap("btn_forgetpwd"));
    EXPECT_STREQ(rootPage()->metaObject()->className(), "QXForgetPasswordViewController");
    // The hub receives every navigation in order, including the reopening of the login page
    // between the two taps.
    EXPECT_EQ(hubCalls, QStringList({"id_QXRegViewController", "id_LoginViewController",
                                     "id_QXForgetPasswordViewController"}));
}

TEST_F(LoginPageTest, TheEndOfASessionShowsTheKeptLoginPage) {
    fill("tf_useraccount", AccountService::kDemoPhone);
    fill("tf_userpwd", QStringLiteral("typed"));
    open<pf::ViewController>("id_QXModifyPasswordViewController");
    // Text is set on the kept page while another page is shown; expiry must clear it.
    page->tf_userpwd()->setText(QStringLiteral("left behind"));
    QXSessionExpiry::expireLocally();
    EXPECT_EQ(rootPage(), page);
    EXPECT_EQ(page->tf_userpwd()->text(), QString());
    EXPECT_EQ(page->tf_useraccount()->text(), AccountService::kDemoPhone);
    // After expiry the delegate still refers to the same kept login page instance.
    EXPECT_EQ(AppDelegate::App()->loginviewcontroller(), page);
}

} // namespace
