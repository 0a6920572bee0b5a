/*
 * Drives the registration page against the service double, from the check code through the form to
 * the automatic sign-in. Each test then reads the alerts, the requests the double received, the
 * user table and the page identifiers recorded in hubCalls. SetUp opens the page through the hub
 * and then empties hubCalls, so only the page's own navigation is counted. The tests cover the
 * order of the form checks, the alerts for failed check-code and registration replies, the
 * countdown on the code button, a page kept by the hub and the agreement toggle's layout.
 */
#include <QXmlStreamReader>
#include "AccountPagesTestSupport.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Clock.h"
#include "Label.h"
#include "QXBaseDAO.h"
#include "QXCheckCodeCountdown.h"
#include "QXRegViewController.h"
#include "QXWaitingOverlay.h"
#include "TextField.h"
#include "UserDefaults.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

using sd::AccountService;

namespace {

// Eleven digits starting with 139, so it passes the phone check; ten digits or a leading blank are
// refused.
const QString kNewPhone = QStringLiteral("13912345678");
// Eight characters with both letters and digits, the shortest length accepted: seven characters
// and sixteen characters are both refused below.
const QString kPassword = QStringLiteral("abc12345");
// Eighteen characters ending in X. The cases below refuse fourteen characters, month 23 and a
// trailing Y, and a fifteen-character number is accepted.
const QString kIdCard = QStringLiteral("11010119900307123X");

class RegistrationPageTest : public AccountPageTest {
protected:
    void SetUp() override {
        AccountPageTest::SetUp();
        page = open<QXRegViewController>("id_QXRegViewController");
        ASSERT_TRUE(page);
        // Emptied after opening, so the call that opened the page is not counted as navigation by
        // the page.
        hubCalls.clear();
    }
    // Searched only within this page's view, not the whole window.
    pf::Button* codeButton() const { return ui::find<pf::Button>("btn_getcheckcode", page->view()); }
    // Title and enabled state in one string, so one comparison checks both, e.g. "59秒后可获取验证码 off"
    // one second into the countdown.
    QString codeButtonState() const {
        return QStringLiteral("%1 %2").arg(codeButton()->currentTitle(), codeButton()->isEnabled() ? "on" : "off");
    }
    // Asks the double for a check code for the phone and waits for it.
    void askCode(const QString& phone) {
        fill("txtPhone", phone);
        tapAndAwait("btn_getcheckcode");
    }
    void fillForm(const QString& code, const QString& password, const QString& confirmation, const QString& idCard) {
        fill("txtCheckCode", code);
        fill("txtPassword", password);
        fill("txtConfirmPassword", confirmation);
        fill("txtIDCard", idCard);
    }
    // The registration body as the service deciphers it, element by element.
    QHash<QString, QString> registrationBody() const {
        // Only userreg requests are read. A later request overwrites an earlier one's values under
        // the same element names.
        QHash<QString, QString> values;
        for (const sd::Request& r : service->requests()) {
            if (r.path != rest("userreg")) continue;
            // The body travels enciphered and must be deciphered before it is parsed.
            QXmlStreamReader xml(decipher(r.body).toUtf8());
            // Steps into the root element, so the loop below reads its children as name/text
            // pairs.
            xml.readNextStartElement();
            while (xml.readNextStartElement()) values.insert(xml.name().toString(), xml.readElementText());
        }
        return values;
    }

    QXRegViewController* page = nullptr;
};

TEST_F(RegistrationPageTest, RegistersSignsInOnceAndShowsTheLoginPage) {
    askCode(kNewPhone);
    // The label holds the code the double issued for this phone, but it stays hidden.
    EXPECT_EQ(ui::find<pf::Label>("lbCheckCode")->text(), account->registrationCode(kNewPhone));
    EXPECT_FALSE(pf::isShown(ui::find("lbCheckCode"))) << "the code is not for the eye";
    const QString code = account->registrationCode(kNewPhone);
    fillForm(code, kPassword, kPassword, kIdCard);
    fill("txtRecommandTel", QStringLiteral("13700000000"));
    // The automatic login will hand out this key, so the stored QxUser row can be recognised as
    // "reg-key" below.
    account->setNextSessionKey(QStringLiteral("reg-key"));

    ASSERT_TRUE(ui::tap("btnReg"));
    // The hub call to the login page marks the end of the chain; runUntilIdle then lets the
    // remaining queued work finish.
    ASSERT_TRUE(waitUntil([&] { return hubCalls.contains("id_LoginViewController"); }));
    runUntilIdle();

    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|注册成功！|确定"));
    const auto body = registrationBody();
    // 345600 s is 4 × 86400, so the page stamps the request four days behind the test clock,
    // formatted as yyyyMMddHHmmss.
    const QString fourDaysAgo = clock().now().addSecs(-345600).toString(QStringLiteral("yyyyMMddHHmmss"));
    EXPECT_EQ(body.value("id"), kNewPhone);
    EXPECT_EQ(body.value("tel"), kNewPhone);
    EXPECT_EQ(body.value("password"), kPassword);
    EXPECT_EQ(body.value("cardid"), kIdCard);
    EXPECT_EQ(body.value("authcode"), code);
    EXPECT_EQ(body.value("recommandtel"), "13700000000");
    EXPECT_EQ(body.value("timestamp"), fourDaysAgo);
    EXPECT_EQ(account->passwordOf(kNewPhone), kPassword);
    // The automatic login carries an empty check code and no device token.
    const sd::Request* autoLogin = nullptr;
    for (const sd::Request& r : service->requests())
        if (r.path == rest("ulogin")) autoLogin = &r;
    ASSERT_TRUE(autoLogin);
    EXPECT_TRUE(autoLogin->hasHeader("verifycode"));
    EXPECT_EQ(autoLogin->header("verifycode"), "");
    EXPECT_FALSE(autoLogin->hasHeader("token"));
    // The automatic login stores the account row only; the user signs in on the login page.
    EXPECT_EQ(sql("select USER_PHONE, USER_SIGN, USER_EXPRIE_DATE, USER_NAME from QxUser"),
              QStringList(kNewPhone + "|reg-key|20301231|"));
    EXPECT_TRUE(AppDelegate::App()->sessionKey().isNull());
    EXPECT_FALSE(pf::UserDefaults::standard().hasKey(QXSession::SessionKeyKey));
    EXPECT_STREQ(rootPage()->metaObject()->className(), "LoginViewController");
    // After success the page has switched to its automatic-login type.
    EXPECT_EQ(page->type(), QXRegViewController::AutomaticLogin);
}

// Checked in this order; each stops the registration before anything is sent.
TEST_F(RegistrationPageTest, RefusesTheFormInOrder) {
    fill("txtPhone", kNewPhone);
    // A code typed without first asking for one must be refused before any other check runs.
    fillForm(QStringLiteral("123456"), kPassword, kPassword, kIdCard);
    ASSERT_TRUE(ui::tap("btnReg"));
    EXPECT_EQ(alertsText(), QStringLiteral("信息提示|请获先取短信验证码并填写。|确定")) << "a typed code alone is not enough";
    closeAlerts();
    askCode(kNewPhone);
    const QString code = account->registrationCode(kNewPhone);

    // Each row breaks one field while the fields checked before it are valid, so the alert names
    // that field's check.
    const struct { QString phone, code, password, confirmation, idCard; const char* message; } cases[] = {
        {"1391234567", code, kPassword, kPassword, kIdCard, "请填写正确的手机号码。"},
        {" 13912345678", code, kPassword, kPassword, kIdCard, "请填写正确的手机号码。"}, // blanks count here
        {kNewPhone, "", kPassword, kPassword, kIdCard, "请填写获取到的验证码。"},
        {kNewPhone, code, "abc1234", "abc1234", kIdCard, "密码不能少于8位和大于15位。"},
        {kNewPhone, code, "abc1234567890123", "abc1234567890123", kIdCard, "密码不能少于8位和大于15位。"},
        {kNewPhone, code, "12345678", "12345678", kIdCard, "密码至少应包含数字、字母。"},
        {kNewPhone, code, "abcdefghijklmno", "abcdefghijklmno", kIdCard, "密码至少应包含数字、字母。"},
        {kNewPhone, code, kPassword, "abc12346", kIdCard, "两次输入的密码不一致。"},
        {kNewPhone, code, kPassword, kPassword, "11010119900307", "请输入正确的证件号码！"},
        {kNewPhone, code, kPassword, kPassword, "11010119902307123", "请输入正确的证件号码！"}, // month 23
        {kNewPhone, code, kPassword, kPassword, "11010119900307123Y", "请输入正确的证件号码！"},
    };
    // Clears the check-code request from askCode, so the final check sees only what the refused
    // taps sent.
    service->clearRequests();
    for (const auto& c : cases) {
        fill("txtPhone", c.phone);
        fillForm(c.code, c.password, c.confirmation, c.idCard);
        ASSERT_TRUE(ui::tap("btnReg"));
        EXPECT_EQ(alertsText(), QStringLiteral("信息提示|%1|确定").arg(QString::fromUtf8(c.message)))
            << c.phone.toStdString() << " " << c.password.toStdString() << " " << c.idCard.toStdString();
        closeAlerts();
    }
    // Lets any queued request go out before the double's request list is checked for emptiness.
    runUntilIdle();
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(RegistrationPageTest, AcceptsPasswordsWithSignsAndShortIdentityNumbers) {
    askCode(kNewPhone);
    const QString code = account->registrationCode(kNewPhone);
    fill("txtPhone", kNewPhone);
    // Eight characters mixing a letter, a digit and signs, with a fifteen-character identity
    // number; both pass, and the number is sent as typed.
    fillForm(code, QStringLiteral("a1!@#$%^"), QStringLiteral("a1!@#$%^"), QStringLiteral("110101900307123"));
    tapAndAwait("btnReg");
    EXPECT_EQ(registrationBody().value("cardid"), "110101900307123");
}

TEST_F(RegistrationPageTest, CheckCodeRepliesHaveTheirAlerts) {
    const QString codePath = rest("checkcode_en/") + kNewPhone;
    // A successful reply carries an enciphered authcode. In the "service message" case the page
    // shows the deciphered text as the alert instead of a code.
    const auto enciphered = [&](const QString& text) {
        return sd::Reply::xml("<response><result>succeed</result><authcode>" + encipher(text.toUtf8()) +
                              "</authcode></response>");
    };
    // With no reply, the case uses the demo phone, which the double already treats as registered
    // without a script.
    const struct { const char* name; std::optional<sd::Reply> reply; QString alert; } cases[] = {
        {"already registered", std::nullopt, "信息提示|该手机号码已经注册，请重新输入手机号码！|确定"},
        {"systemerror", sd::Reply::xml(word("systemerror")), "信息提示|获取验证码失败，请重试！|确定"},
        {"unreadable", sd::Reply::text("<oops"), "信息提示|获取验证码失败，请重试！|确定"},
        {"service message", enciphered(QStringLiteral("今日获取次数已用完")), "信息提示|今日获取次数已用完|确定"},
        // This request shows no connection alert: the page tells every failure itself.
        {"empty reply", sd::Reply::empty(), "信息提示|获取验证码失败，请重试！|确定"},
        {"transport failure", sd::Reply::closeConnection(), "信息提示|获取验证码失败，请重试！|确定"},
        {"error page", sd::Reply::withStatus(500, "<html><body>Internal Server Error</body></html>"),
         "信息提示|获取验证码失败，请重试！|确定"},
    };
    for (const auto& c : cases) {
        const QString phone = c.reply ? kNewPhone : AccountService::kDemoPhone;
        if (c.reply) service->script("GET", codePath, *c.reply);
        askCode(phone);
        EXPECT_EQ(alertsText(), c.alert) << c.name;
        // The hidden code label stays empty after every failure.
        EXPECT_EQ(ui::find<pf::Label>("lbCheckCode")->text(), QString()) << c.name;
        // The button is disabled with its default title right after the tap, whatever the reply
        // was.
        EXPECT_EQ(codeButtonState(), "获取验证码 off") << c.name << ": the countdown runs whatever came";
        // Drops this case's script, so the next case gets only its own.
        service->clearScripts();
        closeAlerts();
        // Waits out the whole countdown; otherwise the next case's tap would do nothing.
        advance(QXCheckCodeCountdown::kSeconds);
    }
}

TEST_F(RegistrationPageTest, RegistrationRepliesHaveTheirAlerts) {
    // The check code went first without the connection alert: the page tells every failure.
    const struct { const char* name; sd::Reply registration; } cases[] = {
        {"wrong code", sd::Reply::xml(word("parametererror"))},
        {"unreadable", sd::Reply::text("garbage")},
        {"transport failure", sd::Reply::closeConnection()},
        {"empty reply", sd::Reply::empty()},
        {"error page", sd::Reply::withStatus(500, "<html><body>Internal Server Error</body></html>")},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A different phone for each case: 13912345600, 13912345601, and so on.
        const QString phone = QStringLiteral("1391234560%1").arg(n++);
        askCode(phone);
        // Waits out the countdown so the next case can ask for a code again.
        advance(QXCheckCodeCountdown::kSeconds);
        service->script("POST", rest("userreg"), c.registration);
        fillForm(account->registrationCode(phone), kPassword, kPassword, kIdCard);
        tapAndAwait("btnReg");
        // Exactly one alert per failure, whatever kind of failure the reply was.
        EXPECT_EQ(ui::alerts(), QStringList("注册提示|注册失败，请重试！|确定")) << c.name;
        EXPECT_EQ(sql("select count(*) from QxUser"), QStringList("0")) << c.name;
        EXPECT_EQ(rootPage(), page) << c.name;
        service->clearScripts();
        closeAlerts();
    }
    // No failed registration navigates anywhere.
    EXPECT_TRUE(hubCalls.isEmpty());
}

// The account exists once registration succeeded: a failed automatic sign-in leads to the
// login page instead of leaving the form for a second registration.
TEST_F(RegistrationPageTest, AFailedAutomaticSignInLeadsToTheLoginPage) {
    const struct { const char* name; sd::Reply login; } cases[] = {
        {"systemerror", loginReply(word("systemerror"))},
        {"refused", loginReply(word("usernotexist"))},
        {"unreadable", sd::Reply::text("garbage")},
        {"empty reply", sd::Reply::empty()},
        {"transport failure", sd::Reply::closeConnection()},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case opens the page again, because the previous case ended on the login page.
        page = open<QXRegViewController>("id_QXRegViewController");
        ASSERT_TRUE(page);
        hubCalls.clear();
        const QString phone = QStringLiteral("1391234561%1").arg(n++);
        askCode(phone);
        advance(QXCheckCodeCountdown::kSeconds);
        service->script("GET", rest("ulogin"), c.login);
        fillForm(account->registrationCode(phone), kPassword, kPassword, kIdCard);
        tapAndAwait("btnReg");
        // The success alert comes first, then the alert that the automatic login failed.
        EXPECT_EQ(ui::alerts(), QStringList({"提示信息|注册成功！|确定", "登录消息提示|系统错误，自动登录失败，请手动登录。|确定"}))
            << c.name;
        // No user row is stored when the login fails, but the double still holds the account's
        // password.
        EXPECT_EQ(sql("select count(*) from QxUser"), QStringList("0")) << c.name;
        EXPECT_EQ(hubCalls, QStringList("id_LoginViewController")) << c.name;
        EXPECT_FALSE(account->passwordOf(phone).isEmpty()) << c.name << ": the account exists";
        service->clearScripts();
        closeAlerts();
    }
}

TEST_F(RegistrationPageTest, TheCheckCodeButtonCountsDownSixtySeconds) {
    askCode(kNewPhone);
    // One tap has sent exactly one check-code request.
    EXPECT_EQ(service->requestsTo(rest("checkcode_en/")).size(), 1);
    EXPECT_EQ(codeButtonState(), "获取验证码 off");
    advance(1);
    EXPECT_EQ(codeButtonState(), "59秒后可获取验证码 off");
    // Called directly while the button is disabled; the request count at the end shows that
    // nothing was sent.
    page->getCheckCode(); // nothing happens while the button is disabled
    advance(58);
    EXPECT_EQ(codeButtonState(), "1秒后可获取验证码 off");
    // At sixty seconds the default title returns and the button is enabled again.
    advance(1);
    EXPECT_EQ(codeButtonState(), "获取验证码 on");
    // One more second changes nothing, so the countdown has stopped.
    advance(1);
    EXPECT_EQ(codeButtonState(), "获取验证码 on");
    runUntilIdle();
    EXPECT_EQ(service->requestsTo(rest("checkcode_en/")).size(), 1);
    askCode(kNewPhone); // a new code may be asked for now
    EXPECT_EQ(service->requestsTo(rest("checkcode_en/")).size(), 2);
}

TEST_F(RegistrationPageTest, ABadNumberGetsNoCodeAndNoCountdown) {
    // Ten digits starting with 12, and a number with blanks; both are refused before any request
    // is sent.
    for (const QString& phone : {QStringLiteral("1291234567"), QStringLiteral("139 1234 5678")}) {
        fill("txtPhone", phone);
        ASSERT_TRUE(ui::tap("btn_getcheckcode"));
        EXPECT_EQ(alertsText(), QStringLiteral("信息提示|请填写正确的手机号码。|确定")) << phone.toStdString();
        // No countdown starts on a refused number, so the button stays enabled.
        EXPECT_EQ(codeButtonState(), "获取验证码 on");
        closeAlerts();
    }
    runUntilIdle();
    EXPECT_TRUE(service->requests().isEmpty());
}

// The hub keeps the page: its countdown goes on while it is away, so no second SMS early.
TEST_F(RegistrationPageTest, TheCountdownGoesOnWhileThePageIsAway) {
    askCode(kNewPhone);
    advance(10);
    EXPECT_EQ(codeButtonState(), "50秒后可获取验证码 off");
    ASSERT_TRUE(ui::tap("header_btn_return"));
    EXPECT_STREQ(rootPage()->metaObject()->className(), "LoginViewController");
    advance(5);
    // The hub hands back the kept page: 60 − 10 − 5 leaves 45 seconds.
    open<QXRegViewController>("id_QXRegViewController");
    EXPECT_EQ(codeButtonState(), "45秒后可获取验证码 off");
    EXPECT_EQ(ui::text("txtPhone"), kNewPhone) << "the kept page keeps what was typed";
    advance(45);
    EXPECT_EQ(codeButtonState(), "获取验证码 on");
}

TEST_F(RegistrationPageTest, ALateTickNeverReachesAPageThatIsGone) {
    // Made directly, not through the hub, so no one else holds the page once it is deleted.
    auto* standalone = new QXRegViewController;
    pf::Window window;
    window.setRootViewController(standalone);
    window.show();
    ui::find<pf::TextField>("txtPhone", standalone->view())->setText(kNewPhone);
    standalone->getCheckCode();
    advance(1);
    EXPECT_EQ(ui::find<pf::Button>("btn_getcheckcode", standalone->view())->currentTitle(), "59秒后可获取验证码");
    // Detached from the window before deletion, so the window no longer points at the page.
    window.setRootViewController(nullptr);
    delete standalone;
    advance(QXCheckCodeCountdown::kSeconds); // would tick into the deleted page
    // No timer is left pending after the page is gone.
    EXPECT_EQ(clock().secondsToNextTimer(), -1);
}

TEST_F(RegistrationPageTest, TheAgreementToggleHidesTheRegisterButton) {
    auto* label = ui::find<pf::Label>("lb_iagree");
    auto* link = ui::find("btn_regprotocol");
    ASSERT_TRUE(ui::tap("btn_changeselect"));
    // One tap turns the agreement off: the label reads "我不同意" and the register button is hidden.
    EXPECT_FALSE(page->isIagreethedeal());
    EXPECT_EQ(label->text(), "我不同意");
    EXPECT_FALSE(pf::isShown(ui::find("btnReg")));
    // The link sits right after the label, and both are centred vertically on the checkbox image.
    EXPECT_DOUBLE_EQ(pf::x(link), pf::x(label) + pf::width(label));
    EXPECT_DOUBLE_EQ(pf::centerY(link), pf::centerY(ui::find("img_agreeornot")));
    EXPECT_DOUBLE_EQ(pf::centerY(label), pf::centerY(ui::find("img_agreeornot")));
    ASSERT_TRUE(ui::tap("btn_changeselect"));
    EXPECT_EQ(label->text(), "我同意");
    EXPECT_TRUE(pf::isShown(ui::find("btnReg")));
    // After the label text changes back, the link still follows the label's new width.
    EXPECT_DOUBLE_EQ(pf::x(link), pf::x(label) + pf::width(label));
}

TEST_F(RegistrationPageTest, TheAgreementAndBackKeepWhatWasTyped) {
    fill("txtPhone", kNewPhone);
    fill("txtPassword", kPassword);
    ASSERT_TRUE(ui::tap("btn_regprotocol"));
    EXPECT_STREQ(rootPage()->metaObject()->className(), "QXAgreementViewController");
    // Waits for the agreement page's request before going back.
    ASSERT_TRUE(awaitReply(rootPage()));
    ASSERT_TRUE(ui::tap("btn_header_return"));
    // Going back returns the same page instance, so the typed phone and password survive.
    EXPECT_EQ(rootPage(), page);
    EXPECT_EQ(ui::text("txtPhone"), kNewPhone);
    EXPECT_EQ(ui::find<pf::TextField>("txtPassword")->text(), kPassword);
    // The hub was asked for the agreement page and then for this page again.
    EXPECT_EQ(hubCalls, QStringList({"id_QXAgreementViewController", "id_QXRegViewController"}));
}

} // namespace
