/*
 * Tests the password recovery page and the password change page against the scripted account
 * service. Each fixture opens its page through the hub and clears the hub log. The helpers type
 * into named fields, tap confirm and wait for the reply. The tests check that bad input is refused
 * locally before any request, that each server answer maps to its alert, and where the hub sends
 * the user afterwards.
 */
#include "AccountPagesTestSupport.h"
#include "AppDelegate.h"
#include "QXForgetPasswordViewController.h"
#include "QXModifyPasswordViewController.h"
#include "QXWaitingOverlay.h"
#include "TextField.h"
#include "View.h"

using sd::AccountService;

namespace {

// --- password recovery ------------------------------------------------------------------

class PasswordRecoveryPageTest : public AccountPageTest {
protected:
    void SetUp() override {
        AccountPageTest::SetUp();
        page = open<QXForgetPasswordViewController>("id_QXForgetPasswordViewController");
        ASSERT_TRUE(page);
        hubCalls.clear();
    }
    // Fills both fields, taps confirm and waits for the request and its alert.
    void ask(const QString& phone, const QString& cardId) {
        fill("txtUserId", phone);
        fill("txtCardId", cardId);
        tapAndAwait("btn_confirmfound");
    }
    QXForgetPasswordViewController* page = nullptr;
};

// The phone is checked before the identity number, so when both are wrong only the phone alert
// appears. Phones starting 19 or 12 are refused, as are ten- and twelve-digit ones. An identity
// number of fourteen characters, one ending in Z, or one with a leading blank is refused.
TEST_F(PasswordRecoveryPageTest, RefusesTheNumberFirstThenTheIdentityNumber) {
    const struct { const char* phone; const char* cardId; const char* message; } cases[] = {
        {"19800138000", "110101199003071234", "请输入正确的手机号码。"},
        {"12800138000", "110101199003071234", "请输入正确的手机号码。"},
        {"1380013800", "110101199003071234", "请输入正确的手机号码。"},
        {"138001380001", "110101199003071234", "请输入正确的手机号码。"},
        {"1380013800", "123", "请输入正确的手机号码。"}, // both wrong: the number is named
        {"13800138000", "11010119900307", "请输入正确的身份证号码。"},  // 14 characters
        {"13800138000", "1101011990030712Z", "请输入正确的身份证号码。"},
        {"13800138000", " 110101199003071234", "请输入正确的身份证号码。"}, // sent as typed, so checked as typed
    };
    for (const auto& c : cases) {
        fill("txtUserId", QString::fromUtf8(c.phone));
        fill("txtCardId", QString::fromUtf8(c.cardId));
        ASSERT_TRUE(ui::tap("btn_confirmfound"));
        EXPECT_EQ(alertsText(), QStringLiteral("提示信息|%1|确定").arg(QString::fromUtf8(c.message))) << c.phone << " " << c.cardId;
        closeAlerts();
    }
    // Running the loop to idle gives any stray request time to be recorded before checking that
    // none went out.
    runUntilIdle();
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(PasswordRecoveryPageTest, AcceptsIdentityNumbersOfFifteenToEighteenCharacters) {
    // Lengths fifteen to eighteen are accepted, with a final X in either case, and each is sent
    // unchanged in the cardid header.
    for (const char* cardId : {"110101900307123", "1101019003071234", "11010119900307123", "11010119900307123X",
                               "11010119900307123x", "110101189003071234", "110101200003071234"}) {
        ask(AccountService::kDemoPhone, QString::fromLatin1(cardId));
        ASSERT_FALSE(service->requests().isEmpty()) << cardId;
        EXPECT_EQ(service->lastRequest()->header("cardid"), QByteArray(cardId));
        EXPECT_EQ(service->lastRequest()->header("tel"), "13800138000") << alertsText().toStdString();
        closeAlerts();
        // Success leaves for the login page, so the recovery page is opened again for the next
        // round.
        open<QXForgetPasswordViewController>("id_QXForgetPasswordViewController");
    }
}

// After the success alert the hub shows the login page.
TEST_F(PasswordRecoveryPageTest, SuccessReturnsToTheLoginPageUnderTheMessage) {
    ask(AccountService::kDemoPhone, AccountService::kDemoCardId);
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|系统已经将您的密码发送至您的手机，请注意查收！|确定"));
    EXPECT_EQ(hubCalls, QStringList("id_LoginViewController"));
    EXPECT_STREQ(rootPage()->metaObject()->className(), "LoginViewController");
    closeAlerts();
    // The kept page shows the numbers typed before.
    open<QXForgetPasswordViewController>("id_QXForgetPasswordViewController");
    EXPECT_EQ(page->txtUserId()->text(), AccountService::kDemoPhone);
    EXPECT_EQ(page->txtCardId()->text(), AccountService::kDemoCardId);
}

// A service refusal puts its message in the alert. Unreadable, messageless and empty replies get
// the system-error alert. A dropped connection gets the network alert, which has a different
// title. The page stays in every case, and the hub is never asked to navigate.
TEST_F(PasswordRecoveryPageTest, EachOtherAnswerHasItsAlert) {
    const QString path = rest("password");
    const struct { const char* name; const char* phone; std::optional<sd::Reply> reply; QString alert; } cases[] = {
        {"identity does not match", "13800138000", std::nullopt, "提示信息|手机号码与身份证号码不匹配|确定"},
        {"not registered", "13911112222", std::nullopt, "提示信息|该手机号码尚未注册|确定"},
        {"unreadable", "13800138000", sd::Reply::text("not xml"), "提示信息|系统错误，找回密码失败！|确定"},
        {"no message", "13800138000", sd::Reply::xml(word("systemerror")), "提示信息|系统错误，找回密码失败！|确定"},
        {"empty reply", "13800138000", sd::Reply::empty(), "提示信息|系统错误，找回密码失败！|确定"},
        {"transport failure", "13800138000", sd::Reply::closeConnection(), "信息提示|连接网络失败,请检查网络设置|确定"},
    };
    for (const auto& c : cases) {
        if (c.reply) service->script("GET", path, *c.reply);
        ask(QString::fromLatin1(c.phone), QStringLiteral("110101199003071235"));
        EXPECT_EQ(alertsText(), c.alert) << c.name;
        EXPECT_EQ(rootPage(), page) << c.name;
        service->clearScripts();
        closeAlerts();
    }
    EXPECT_TRUE(hubCalls.isEmpty());
}

// --- password change --------------------------------------------------------------------

class PasswordChangePageTest : public AccountPageTest {
protected:
    void SetUp() override {
        AccountPageTest::SetUp();
        // The change page needs a session, so the demo session key is installed before the page
        // opens.
        AppDelegate::App()->setSessionKey(demoSessionKey());
        page = open<QXModifyPasswordViewController>("id_QXModifyPasswordViewController");
        ASSERT_TRUE(page);
        hubCalls.clear();
    }
    void change(const QString& current, const QString& fresh, const QString& confirmation) {
        fill("oldpassword", current);
        fill("newpassword", fresh);
        fill("confirmpassword", confirmation);
        tapAndAwait("Confirm");
    }
    QXModifyPasswordViewController* page = nullptr;
};

// The checks run in order. The current password needs at least three characters: "ab" is refused
// and "abc" passes. The new password must be 6 to 15 long (5 and 16 are refused) and hold both a
// digit and a letter. The confirmation must match exactly, case included. No case sends a request.
TEST_F(PasswordChangePageTest, RefusesInOrder) {
    const struct { const char* current; const char* fresh; const char* confirmation; const char* message; } cases[] = {
        {"ab", "abc123", "abc123", "请输入当前密码。"},
        {"", "x", "y", "请输入当前密码。"}, // every field wrong: only the first check speaks
        {"abc", "ab12c", "ab12c", "新密码长度应在6至15位之间。"},
        {"abc", "abcdefghij12345X", "abcdefghij12345X", "新密码长度应在6至15位之间。"},
        {"abc", "abcdefgh", "abcdefgh", "新密码至少应包含数字、字母。"},
        {"abc", "12345678", "12345678", "新密码至少应包含数字、字母。"},
        {"abc", "abc123", "abc124", "两次输入的密码不一致。"},
        {"abc", "abc123", "ABC123", "两次输入的密码不一致。"},
    };
    // Requests made while opening the page are dropped, so only those caused by the taps are
    // counted.
    service->clearRequests();
    for (const auto& c : cases) {
        fill("oldpassword", QString::fromUtf8(c.current));
        fill("newpassword", QString::fromUtf8(c.fresh));
        fill("confirmpassword", QString::fromUtf8(c.confirmation));
        ASSERT_TRUE(ui::tap("Confirm"));
        EXPECT_EQ(alertsText(), QStringLiteral("提示信息|%1|确定").arg(QString::fromUtf8(c.message))) << c.current << " " << c.fresh;
        closeAlerts();
    }
    runUntilIdle();
    EXPECT_TRUE(service->requests().isEmpty());
}

// A three-character new password is refused locally first. The next one, exactly fifteen
// characters with symbols, is accepted and sent once, enciphered. After the success alert the hub
// goes to the root page.
TEST_F(PasswordChangePageTest, SuccessChangesThePasswordAndReturnsToTheShell) {
    const QString key = AppDelegate::App()->sessionKey();
    service->clearRequests();
    change(AccountService::kDemoPassword, QStringLiteral("a-1"), QStringLiteral("a-1"));
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|新密码长度应在6至15位之间。|确定"));
    closeAlerts();
    change(AccountService::kDemoPassword, QStringLiteral("new-pw#15chars1"), QStringLiteral("new-pw#15chars1"));
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|修改密码成功！|确定"));
    EXPECT_EQ(account->passwordOf(AccountService::kDemoPhone), "new-pw#15chars1");
    ASSERT_EQ(service->requests().size(), 1);
    const sd::Request& r = service->requests().first();
    EXPECT_EQ(r.header("session_key"), key.toUtf8());
    EXPECT_EQ(decipher(r.header("oldpassword")), AccountService::kDemoPassword);
    EXPECT_FALSE(r.header("password").contains("new-pw")) << "never in clear text";
    EXPECT_EQ(hubCalls, QStringList("id_RootViewController"));
}

// Every failure answered by the server keeps the session key and the page, and the stored password
// stays the demo one. A wrong current password and an expired session are answered by the service
// itself; the other cases are scripted.
TEST_F(PasswordChangePageTest, EachOtherAnswerHasItsAlertAndTheSessionStays) {
    const QString key = AppDelegate::App()->sessionKey();
    const struct { const char* name; std::optional<sd::Reply> reply; bool expire; QString alert; } cases[] = {
        {"wrong current password", std::nullopt, false, "提示信息|原密码不正确|确定"},
        {"session expired", std::nullopt, true, "提示信息|登录已过期，请重新登录|确定"},
        {"unreadable", sd::Reply::text("<<<"), false, "提示信息|系统错误，修改密码失败！|确定"},
        {"refusal without message", sd::Reply::xml(word("systemerror")), false, "提示信息|系统错误，修改密码失败！|确定"},
        {"empty reply", sd::Reply::empty(), false, "提示信息|系统错误，修改密码失败！|确定"},
        {"transport failure", sd::Reply::closeConnection(), false, "信息提示|连接网络失败,请检查网络设置|确定"},
    };
    for (const auto& c : cases) {
        if (c.reply) service->script("PUT", rest("cpassword"), *c.reply);
        if (c.expire) account->expireSessions();
        // These inputs pass every local check, so each round does send a request.
        change(QStringLiteral("not-it"), QStringLiteral("abc123"), QStringLiteral("abc123"));
        EXPECT_EQ(alertsText(), c.alert) << c.name;
        EXPECT_EQ(AppDelegate::App()->sessionKey(), key) << c.name;
        EXPECT_EQ(rootPage(), page) << c.name;
        service->clearScripts();
        closeAlerts();
    }
    EXPECT_EQ(account->passwordOf(AccountService::kDemoPhone), AccountService::kDemoPassword);
    EXPECT_TRUE(hubCalls.isEmpty());
}

// The fields are emptied every time the page is shown, not only when it is built: leaving for the
// login page and reopening finds them blank. Back then asks the hub for the root page.
TEST_F(PasswordChangePageTest, EveryShowingStartsWithEmptyFields) {
    fill("oldpassword", QStringLiteral("abc"));
    fill("newpassword", QStringLiteral("abc123"));
    fill("confirmpassword", QStringLiteral("abc123"));
    showPage("id_LoginViewController");
    open<QXModifyPasswordViewController>("id_QXModifyPasswordViewController");
    for (pf::TextField* f : {page->oldpassword(), page->newpassword(), page->confirmpassword()})
        EXPECT_EQ(f->text(), QString()) << f->objectName().toStdString();
    EXPECT_EQ(ui::frame(page->confirmpassword()).width(), 300) << "the confirmation reaches the right edge";
    ASSERT_TRUE(ui::tap("btn_headerback"));
    EXPECT_EQ(hubCalls.last(), "id_RootViewController");
}

} // namespace
