/*
 * Runs every service call the account pages make against four transport failures and against each
 * call's own reply words. For each run it checks the alert the page shows, checks that the QxUser
 * and USER_CONS_RELA rows are unchanged, and checks that SQLite's integrity check still answers
 * "ok". A Call bundles the HTTP verb, the route, a prepare step that opens and fills the page, and
 * an act step that sends the request. It also holds the expected alerts. run() prepares the page,
 * clears alerts and the request log, scripts the reply, acts, waits until the request is seen and
 * lets the application settle. The one test loops over calls() and then over the failures and
 * words, clearing scripts and alerts after each run.
 */
#include <functional>
#include "CustomerNumberTestSupport.h"
#include "QXCheckCodeCountdown.h"
#include "QXConsBindingViewController.h"
#include "QXNetRequest.h"
#include "QXWaitingOverlay.h"
#include "TableView.h"
#include "Touch.h"

using sd::AccountService;

// Every service call of the account pages against every failure the service can give:
// each gets an alert (or the page's own specified behaviour), no local row is lost and
// the database stays sound.
namespace {

// replyFor turns each of these into a scripted reply; NoAnswer also makes run() advance the clock
// past the request timeout.
enum class Failure { EmptyBody, ErrorPage, Unreadable, NoAnswer };

// Alerts are compared as "title|message|button". This text is shared by the calls whose unanswered
// request ends in the connection alert.
const char* kConnection = "信息提示|连接网络失败,请检查网络设置|确定";

struct Call {
    // Used in SCOPED_TRACE labels and in assertion messages.
    const char* name;
    QByteArray method;
    // Braces mark path parameters; run() waits on the part of the route before the first '{', so
    // any concrete value matches.
    QString route;                    // below the REST base
    std::function<void()> prepare;    // opens the page and fills it
    std::function<void()> act;        // the user's tap that sends the call
    // A missing key also yields an empty QString from value(), so it expects no alert at all.
    QHash<Failure, QString> alerts;   // what each failure shows ("" = the page's silence)
    // Each word is sent as the result element of a response document.
    QList<QPair<QByteArray, QString>> words; // the call's own failure words and their alerts
    // When set, the words are wrapped by loginReply instead of being sent as plain XML.
    bool enciphered = false;          // the reply is enciphered as a whole (login)
};

class FaultMatrixTest : public CustomerNumberPageTest {
protected:
    void SetUp() override {
        CustomerNumberPageTest::SetUp();
        // Three numbers are bound: unbinding presses row 0, and the online-purchase check needs a
        // third row at index 2.
        bindAtService({AccountService::kPostpaidConsNo, AccountService::kCardMeterConsNo, AccountService::kFreeConsNo});
    }
    // The first column tags each row's table, and the ordering makes the before and after lists
    // comparable element by element.
    QStringList localRows() const {
        return sql("select 'user', USER_NO, USER_PHONE, USER_SIGN from QxUser union all "
                   "select 'cons', RELAID, CONSNO, USERNO from USER_CONS_RELA order by 1, 2");
    }
    // The list page with the stored rows, its own list request answered.
    void openList() {
        open<QXConsBindingViewController>(QXConsBindingViewController::kIdentifier);
        // Waiting for the list's own reply keeps that request from reaching a later run after its
        // log has been cleared.
        ASSERT_TRUE(awaitReply(rootPage()));
    }
    pf::TableViewCell* listRow(int index) {
        auto* page = qobject_cast<QXConsBindingViewController*>(rootPage());
        // Returns null when the root page is not the bound-number list.
        return page ? page->tbView()->cellForRowAtIndexPath({0, index}) : nullptr;
    }
    // The first advance re-enables the code button after an earlier run. The check code is read
    // from the double only after it has been requested for this phone.
    void registrationForm(const QString& phone) {
        advance(QXCheckCodeCountdown::kSeconds); // the code button again
        fill("txtPhone", phone);
        tapAndAwait("btn_getcheckcode");
        advance(QXCheckCodeCountdown::kSeconds);
        closeAlerts();
        fill("txtCheckCode", account->registrationCode(phone));
        fill("txtPassword", QStringLiteral("abc12345"));
        fill("txtConfirmPassword", QStringLiteral("abc12345"));
        fill("txtIDCard", QStringLiteral("11010119900307123X"));
    }

    QList<Call> calls() {
        const QString unknownLogin = "登录消息提示|未知错误，登录失败。|确定";
        const QString codeFailure = "信息提示|获取验证码失败，请重试！|确定";
        const QString registration = "注册提示|注册失败，请重试！|确定";
        const QString bindFailure = "信息提示|绑定失败发生未知错误|确定";
        const QString unbindFailure = "信息提示|系统错误！|确定";
        const QString recovery = "提示信息|系统错误，找回密码失败！|确定";
        const QString change = "提示信息|系统错误，修改密码失败！|确定";
        // Static, so the counter keeps rising across prepare calls and tests. Each run gets a
        // phone number not used before in this process: the first check-code run fills
        // "13900000001", the next "13900000002".
        static int phones = 0;
        return {
            {"login", "GET", "ulogin",
             [this] {
                 open<pf::ViewController>("id_LoginViewController");
                 fill("tf_useraccount", AccountService::kDemoPhone);
                 fill("tf_userpwd", AccountService::kDemoPassword);
             },
             [] { ASSERT_TRUE(ui::tap("btn_logon")); },
             {{Failure::EmptyBody, unknownLogin}, {Failure::ErrorPage, unknownLogin},
              {Failure::Unreadable, unknownLogin}, {Failure::NoAnswer, kConnection}},
             {{"systemerror", "登录提示|您输入的手机号码不正确或系统错误，登录失败！|确定"},
              {"usernotexist", "登录提示|你输入的登录手机号未注册，登录失败！|确定"}},
             true},
            {"registration check code", "GET", "checkcode_en/{phone}",
             [this] {
                 open<pf::ViewController>("id_QXRegViewController");
                 advance(QXCheckCodeCountdown::kSeconds); // the button again
                 fill("txtPhone", QStringLiteral("1390000%1").arg(++phones, 4, 10, QLatin1Char('0')));
             },
             [] { ASSERT_TRUE(ui::tap("btn_getcheckcode")); },
             {{Failure::EmptyBody, codeFailure}, {Failure::ErrorPage, codeFailure},
              {Failure::Unreadable, codeFailure}, {Failure::NoAnswer, codeFailure}},
             {{"systemerror", codeFailure}, {"parametererror", "信息提示|该手机号码已经注册，请重新输入手机号码！|确定"}}},
            {"registration", "POST", "userreg",
             [this] {
                 open<pf::ViewController>("id_QXRegViewController");
                 registrationForm(QStringLiteral("1391111%1").arg(++phones, 4, 10, QLatin1Char('0')));
             },
             [] { ASSERT_TRUE(ui::tap("btnReg")); },
             {{Failure::EmptyBody, registration}, {Failure::ErrorPage, registration},
              {Failure::Unreadable, registration}, {Failure::NoAnswer, registration}},
             {{"parametererror", registration}, {"systemerror", registration}}},
            {"binding check code", "GET", "b/{consno}/{sign}",
             [this] {
                 open<pf::ViewController>("id_QXNewBindingConsViewController");
                 advance(QXCheckCodeCountdown::kSeconds); // the button again
                 fill("tf_consno", AccountService::kFreeConsNo);
             },
             [] { ASSERT_TRUE(ui::tap("validateBtn")); },
             {{Failure::EmptyBody, "信息提示|短信发送失败！请稍后再试！|确定"},
              {Failure::ErrorPage, "信息提示|未连接到服务器,请稍后再试！|确定"},
              {Failure::Unreadable, "信息提示|短信发送失败！请稍后再试！|确定"},
              {Failure::NoAnswer, "信息提示|未连接到服务器,请稍后再试！|确定"}},
             {{"sessionisold", "信息提示|您的登录已过期，请退出后重新登录！|确定"}}},
            {"binding", "PUT", "cons_n/",
             [this] {
                 open<pf::ViewController>("id_QXNewBindingConsViewController");
                 fill("tf_consno", AccountService::kFreeConsNo);
                 // The binding reply is scripted in run(), so this code is never compared with one
                 // the double issued.
                 fill("tf_checkcode", QStringLiteral("123456"));
             },
             [] { ASSERT_TRUE(ui::tap("btn_binding")); },
             // An error page reads as a document without a word: the refusal without its reason.
             {{Failure::EmptyBody, bindFailure}, {Failure::ErrorPage, "信息提示|绑定用户发生未知错误|确定"},
              {Failure::Unreadable, bindFailure}, {Failure::NoAnswer, kConnection}},
             {{"consnohasbinded", "信息提示|当前户号已绑定|确定"}, {"hasmaxcons", bindFailure}}},
            {"unbinding", "DELETE", "cons/{consno}",
             [this] { openList(); },
             [this] {
                 // Holds row 0 for the long-press time and advances the test clock through the
                 // callback. It then presses the button at index 1 of the alert that follows.
                 ASSERT_TRUE(pf::Touch::hold(listRow(0), QXConsBindingViewController::kLongPressSeconds,
                                             [this](double s) { advance(s); }));
                 ASSERT_TRUE(ui::pressAlert(1));
             },
             // The page's list request went first: its requests show no connection alert.
             {{Failure::EmptyBody, unbindFailure}, {Failure::ErrorPage, unbindFailure},
              {Failure::Unreadable, unbindFailure}, {Failure::NoAnswer, unbindFailure}},
             {{"consnonotexist", "信息提示|您输入的户号不存在或者不是居民用户！|确定"}}},
            {"bound-number list", "GET", "cons",
             [this] { open<pf::ViewController>("id_RootViewController"); }, // away from the list
             [this] { showPage(QXConsBindingViewController::kIdentifier); },
             // Specified: a list that does not come says nothing and leaves the stored rows.
             {{Failure::EmptyBody, ""}, {Failure::ErrorPage, ""}, {Failure::Unreadable, ""}, {Failure::NoAnswer, ""}},
             {{"systemerror", ""}}},
            {"online-purchase check", "GET", "newbusi/buyreq/{consno}",
             [this] { openList(); },
             [this] { ASSERT_TRUE(ui::tap(inCell(listRow(2), "ApplyNetBuyElec"))); },
             {{Failure::EmptyBody, "信息提示|用户申请验证失败(1)|确定"},
              {Failure::ErrorPage, "信息提示|用户申请验证失败(2)|确定"},
              {Failure::Unreadable, "信息提示|用户申请验证失败(1)|确定"}, {Failure::NoAnswer, kConnection}},
             {{"fail", "信息提示|用户申请验证失败(3)|确定"}}},
            {"password recovery", "GET", "password",
             [this] {
                 open<pf::ViewController>("id_QXForgetPasswordViewController");
                 fill("txtUserId", AccountService::kDemoPhone);
                 fill("txtCardId", AccountService::kDemoCardId);
             },
             [] { ASSERT_TRUE(ui::tap("btn_confirmfound")); },
             {{Failure::EmptyBody, recovery}, {Failure::ErrorPage, recovery}, {Failure::Unreadable, recovery},
              {Failure::NoAnswer, kConnection}},
             {{"systemerror", recovery}}},
            {"password change", "PUT", "cpassword",
             [this] {
                 open<pf::ViewController>("id_QXModifyPasswordViewController");
                 fill("oldpassword", AccountService::kDemoPassword);
                 fill("newpassword", QStringLiteral("abc123"));
                 fill("confirmpassword", QStringLiteral("abc123"));
             },
             [] { ASSERT_TRUE(ui::tap("Confirm")); },
             {{Failure::EmptyBody, change}, {Failure::ErrorPage, change}, {Failure::Unreadable, change},
              {Failure::NoAnswer, kConnection}},
             {{"systemerror", change}}},
        };
    }

    // Sends the call against the scripted reply and waits for what the page shows.
    void run(const Call& call, const sd::Reply& reply, bool noAnswer) {
        // The page is prepared before the request log is cleared. Otherwise the list request sent
        // by openList would satisfy the wait for the bound-number list call at once.
        call.prepare();
        closeAlerts();
        service->clearRequests();
        // Only requests with this method and route get the scripted reply; other requests reach
        // the double as usual.
        service->script(call.method, rest(call.route), reply);
        call.act();
        // For "b/{consno}/{sign}" the prefix is rest("b/"); for "cons" it is the whole route.
        const QString prefix = rest(call.route.section('{', 0, 0));
        ASSERT_TRUE(waitUntil([&] { return !service->requestsTo(prefix).isEmpty(); })) << call.name << ": not sent";
        // Moves the clock past the request timeout so the unanswered request fails and the page
        // reacts.
        if (noAnswer) advance(QXNetRequest::kPostTimeout);
        ASSERT_TRUE(awaitApplication()) << call.name;
    }
};

const char* failureName(Failure f) {
    switch (f) {
    case Failure::EmptyBody: return "empty body";
    case Failure::ErrorPage: return "HTTP 500 page";
    case Failure::Unreadable: return "unreadable reply";
    case Failure::NoAnswer: return "no answer";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

sd::Reply replyFor(Failure f) {
    switch (f) {
    case Failure::EmptyBody: return sd::Reply::empty();
    // A status 500 reply whose body is an HTML page rather than the expected document.
    case Failure::ErrorPage: return sd::Reply::withStatus(500, "<html><body><h1>500 Internal Server Error</h1></body></html>");
    // The body is not an XML document.
    case Failure::Unreadable: return sd::Reply::text("\x01\x02 not a reply <<");
    case Failure::NoAnswer: return sd::Reply::noAnswer();
    }
    return {};
}

} // namespace

TEST_F(FaultMatrixTest, EveryCallAnswersEveryFailureAndLosesNothing) {
    // Loads the bound numbers, so localRows() has rows whose loss can be detected.
    openList(); // the stored rows as the list brings them
    for (const Call& call : calls()) {
        for (Failure f : {Failure::EmptyBody, Failure::ErrorPage, Failure::Unreadable, Failure::NoAnswer}) {
            SCOPED_TRACE(std::string(call.name) + " / " + failureName(f));
            const QStringList before = localRows();
            // Without stored rows, the unchanged-rows check below would pass whatever the page
            // did.
            ASSERT_FALSE(before.isEmpty());
            run(call, replyFor(f), f == Failure::NoAnswer);
            EXPECT_EQ(alertsText(), call.alerts.value(f));
            EXPECT_EQ(localRows(), before) << "no local row lost";
            // SQLite answers with the single row "ok" when the database file is sound.
            EXPECT_EQ(sql("PRAGMA integrity_check"), QStringList("ok"));
            // Drops the scripted failure so the next run's prepare, such as openList's list
            // request, gets a normal reply.
            service->clearScripts();
            closeAlerts();
        }
        for (const auto& [word, alert] : call.words) {
            SCOPED_TRACE(std::string(call.name) + " / " + word.constData());
            const QStringList before = localRows();
            // For example, "<response><result>systemerror</result></response>".
            const QByteArray xml = "<response><result>" + word + "</result></response>";
            run(call, call.enciphered ? loginReply(xml) : sd::Reply::xml(xml), false);
            EXPECT_EQ(alertsText(), alert);
            EXPECT_EQ(localRows(), before) << "no local row lost";
            EXPECT_EQ(sql("PRAGMA integrity_check"), QStringList("ok"));
            service->clearScripts();
            closeAlerts();
        }
    }
}
