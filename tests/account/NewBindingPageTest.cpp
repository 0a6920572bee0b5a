/*
 * Drives the page that binds a new customer number to the logged-in phone, and checks the alerts
 * it raises and the requests the scripted account service records. The fixture opens the page
 * through the hub and clears the hub log, so each test sees only the navigation its own taps
 * cause. Two kinds of request are checked. One is the check-code GET under b/, whose path carries
 * the number and an MD5 sign. The other is the binding PUT under cons_n/, whose headers carry
 * number, code, phone, session key and sign. A test clock advanced in seconds drives the button's
 * countdown.
 */
#include <QCryptographicHash>
#include <QPointer>
#include "AppDelegate.h"
#include "Button.h"
#include "CustomerNumberTestSupport.h"
#include "ImageView.h"
#include "Layer.h"
#include "QXAccountArtwork.h"
#include "QXCheckCodeCountdown.h"
#include "QXConsBindingViewController.h"
#include "QXNewBindingConsViewController.h"
#include "QXWaitingOverlay.h"
#include "ScrollView.h"
#include "TextField.h"
#include "UrlOpener.h"
#include "View.h"
#include "ViewFrame.h"

using sd::AccountService;

namespace {

// Hex MD5 of the UTF-8 text, used to rebuild the signs the page must send. For example, the
// check-code sign is md5(number + kBindCodeWord).
QString md5(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

class NewBindingPageTest : public CustomerNumberPageTest {
protected:
    void SetUp() override {
        CustomerNumberPageTest::SetUp();
        // Opening goes through the hub, which also logs the identifier. Clearing hubCalls
        // afterwards lets tests compare it against only what their own taps caused.
        page = open<QXNewBindingConsViewController>(QXNewBindingConsViewController::kIdentifier);
        ASSERT_TRUE(page);
        hubCalls.clear();
    }
    // True only when the mark beside the number field exists and its pixels equal the artwork for
    // a valid number. A missing mark counts as not valid.
    bool markShowsValid() const {
        auto* mark = ui::find<pf::ImageView>("img_checkconsno");
        return mark && mark->image().toImage() == QXAccountArtwork::consNoMark(true).toImage();
    }
    // Asks for the check code of the number typed and waits for the alert that reports it.
    void askForCode(const QString& consNo) {
        // After an earlier request the button stays disabled for the countdown. Advancing the full
        // countdown enables it again, so the tap below is not ignored.
        if (!page->validateBtn()->isEnabled()) advance(QXCheckCodeCountdown::kSeconds);
        fill("tf_consno", consNo);
        ASSERT_TRUE(ui::tap("validateBtn"));
        // The request is asynchronous, so the helper polls until the alert raised by the reply
        // appears.
        ASSERT_TRUE(waitUntil([] { return !ui::alerts().isEmpty(); })) << "no answer to the check code";
    }
    // Asks for the code, types what the service sent and submits; waits for the answer.
    void bind(const QString& consNo, const QString& code = QString()) {
        askForCode(consNo);
        closeAlerts();
        // A null code (the default) types the code the service actually issued for this number. A
        // non-null empty string would instead be typed as it is.
        fill("tf_checkcode", code.isNull() ? account->bindCode(consNo) : code);
        tapAndAwait("btn_binding");
    }
    // Requests are filtered by path prefix: check-code GETs live under b/ and binding PUTs under
    // cons_n/.
    QList<sd::Request> codeRequests() const { return service->requestsTo(rest("b/")); }
    QList<sd::Request> bindRequests() const { return service->requestsTo(rest("cons_n/")); }

    QXNewBindingConsViewController* page = nullptr;
};

} // namespace

TEST_F(NewBindingPageTest, BuildsTheNamedControls) {
    for (const char* name : {"view_headerview", "scroll_backscrollview", "backControl", "tf_consno", "img_checkconsno",
                             "btn_showconsfrom", "tf_checkcode", "validateBtn", "btn_binding", "lb_msg1", "lb_msg3"})
        EXPECT_TRUE(ui::find(QString::fromLatin1(name))) << name;
    auto* scroll = ui::find<pf::ScrollView>("scroll_backscrollview");
    // The scroll content is 570 high, two more than the 568-high panel frame checked later.
    EXPECT_EQ(scroll->contentSize(), QSizeF(320, 570));
    for (const char* name : {"btn_showconsfrom", "btn_binding", "validateBtn"}) {
        const pf::Layer* layer = pf::Layer::find(ui::find(QString::fromLatin1(name)));
        ASSERT_TRUE(layer) << name;
        EXPECT_EQ(layer->cornerRadius(), 4) << name;
        EXPECT_TRUE(layer->masksToBounds()) << name;
    }
    EXPECT_EQ(pf::backgroundColor(ui::find("view_headerview")), AppDelegate::App()->getsetColor());
    EXPECT_EQ(ui::text("validateBtn"), QStringLiteral("获取验证码"));
    // No number has been typed yet, so the mark must not show the valid artwork.
    EXPECT_FALSE(markShowsValid());
}

// The number field caps at ten characters, and the mark turns valid only when all ten are digits.
// Filling eleven digits keeps the first ten. Deleting one leaves nine and the mark goes off.
// Typing "a" makes ten characters again, but the mark stays off.
TEST_F(NewBindingPageTest, TheNumberTakesTenCharactersAndIsMarkedWhenTenDigits) {
    fill("tf_consno", QStringLiteral("01012345678"));
    EXPECT_EQ(page->tf_consno()->text(), QStringLiteral("0101234567")) << "the eleventh is refused";
    EXPECT_TRUE(markShowsValid());
    page->tf_consno()->deleteBackward();
    EXPECT_EQ(page->tf_consno()->text(), QStringLiteral("010123456"));
    EXPECT_FALSE(markShowsValid());
    ASSERT_TRUE(ui::type("tf_consno", QStringLiteral("a")));
    EXPECT_FALSE(markShowsValid()) << "ten characters, not ten digits";
    fill("tf_checkcode", QStringLiteral("123456789012")); // the code has no limit
    EXPECT_EQ(page->tf_checkcode()->text(), QStringLiteral("123456789012"));
}

// The tap sends one GET to b/<number>/<md5(number + kBindCodeWord)> with the session key header,
// and the alert quotes the code the service generated. The button then counts down from sixty.
// After 1 s its title shows 59, after 59 s it shows 1 and is still disabled, and at 60 s its first
// title returns and it is enabled.
TEST_F(NewBindingPageTest, TheCheckCodeRequestIsSignedAndTheButtonCountsDown) {
    askForCode(AccountService::kFreeConsNo);
    const QString code = account->bindCode(AccountService::kFreeConsNo);
    ASSERT_FALSE(code.isEmpty()) << "the double refused the request";
    EXPECT_EQ(alertsText(), QStringLiteral("信息提示|短信验证码已发送（演示验证码：%1）|确定").arg(code));
    const QString sign = md5(AccountService::kFreeConsNo + AccountService::kBindCodeWord);
    ASSERT_EQ(codeRequests().size(), 1);
    EXPECT_EQ(codeRequests()[0].path, rest("b/0105550123/" + sign));
    EXPECT_EQ(codeRequests()[0].header("session_key"), sessionKey.toUtf8());
    // No waiting overlay covers the page while the check-code request runs.
    EXPECT_FALSE(QXWaitingOverlay::isShown(page->view())) << "no cover for the check code";

    pf::Button* button = page->validateBtn();
    EXPECT_FALSE(button->isEnabled());
    advance(1);
    EXPECT_EQ(button->currentTitle(), QStringLiteral("59秒后可获取验证码"));
    advance(58);
    EXPECT_EQ(button->currentTitle(), QStringLiteral("1秒后可获取验证码"));
    EXPECT_FALSE(button->isEnabled());
    advance(1);
    EXPECT_EQ(button->currentTitle(), QStringLiteral("获取验证码"));
    EXPECT_TRUE(button->isEnabled());
}

// Only ten ASCII digits go into the request's path and signature.
TEST_F(NewBindingPageTest, ANumberThatIsNotTenDigitsIsNotSentForACode) {
    // Nine digits, with or without a blank, get the first alert. Any other input that is not ten
    // ASCII digits gets the second alert, including letters, full-width digits, '/' and an encoded
    // "%2f". The button stays enabled because no countdown starts.
    const struct { const char* typed; const char* alert; } cases[] = {
        {"010555012", "输入的户号小于10位，请核对后重新输入。"},
        {"0105 55012", "输入的户号小于10位，请核对后重新输入。"}, // nine digits and a blank
        {"abcdefghij", "输入户号有误，请核对后重新输入。"},
        {"01055501２３", "输入户号有误，请核对后重新输入。"}, // full-width digits
        {"0105/55012", "输入户号有误，请核对后重新输入。"},
        {"..%2f..%2f", "输入户号有误，请核对后重新输入。"},
    };
    for (const auto& c : cases) {
        fill("tf_consno", QString::fromUtf8(c.typed));
        ASSERT_TRUE(ui::tap("validateBtn"));
        EXPECT_EQ(alertsText(), QStringLiteral("信息提示|%1|确定").arg(QString::fromUtf8(c.alert))) << c.typed;
        EXPECT_TRUE(page->validateBtn()->isEnabled()) << c.typed;
        closeAlerts();
    }
    // Letting the application settle first means a request sent late would still be recorded
    // before the check that none was made.
    ASSERT_TRUE(awaitApplication());
    EXPECT_TRUE(codeRequests().isEmpty());

    // Blanks are left out of the number asked about.
    page->tf_consno()->setText(QStringLiteral("0105 550123"));
    ASSERT_TRUE(ui::tap("validateBtn"));
    ASSERT_TRUE(waitUntil([] { return !ui::alerts().isEmpty(); }));
    ASSERT_EQ(codeRequests().size(), 1);
    EXPECT_TRUE(codeRequests()[0].path.startsWith(rest("b/0105550123/")));
}

// Submitting checks the number as typed, without removing blanks. A blank, a trailing newline,
// letters or only nine digits all get the same wrong-number alert. A correct number with an empty
// code gets the code prompt. None of these cases sends a PUT.
TEST_F(NewBindingPageTest, ASubmitNeedsTenDigitsAsTypedAndACode) {
    const struct { QString number, code, alert; } cases[] = {
        {QStringLiteral("abcdefghij"), QStringLiteral("123456"), QStringLiteral("输入户号有误，请核对后重新输入。")},
        {QStringLiteral("0105 550123"), QStringLiteral("123456"), QStringLiteral("输入户号有误，请核对后重新输入。")},
        {QStringLiteral("010555012"), QStringLiteral("123456"), QStringLiteral("输入户号有误，请核对后重新输入。")},
        {QStringLiteral("0105550123\n"), QStringLiteral("123456"), QStringLiteral("输入户号有误，请核对后重新输入。")},
        {QStringLiteral("0105550123"), QString(), QStringLiteral("请输入验证码")},
    };
    for (const auto& c : cases) {
        // setText lets the blank and the newline reach the field unfiltered.
        page->tf_consno()->setText(c.number);
        fill("tf_checkcode", c.code);
        ASSERT_TRUE(ui::tap("btn_binding"));
        EXPECT_EQ(alertsText(), "信息提示|" + c.alert + "|确定") << c.number.toStdString();
        closeAlerts();
    }
    ASSERT_TRUE(awaitApplication());
    EXPECT_TRUE(bindRequests().isEmpty());
}

// A full bind with the issued code sends one PUT to cons_n/. Its headers carry the six-character
// code, the number, the demo phone and the session key, and sign = md5(number + code +
// kBindSignWord + sessionKey). After the success alert the hub shows the binding list and the code
// field is cleared.
TEST_F(NewBindingPageTest, ABindingWithTheSentCodeSucceedsAndReturnsToTheList) {
    bind(AccountService::kFreeConsNo);
    ASSERT_EQ(bindRequests().size(), 1);
    const sd::Request r = bindRequests()[0];
    EXPECT_EQ(r.method, "PUT");
    const QString code = QString::fromUtf8(r.header("checkcode"));
    EXPECT_EQ(code.size(), 6);
    EXPECT_EQ(r.header("consno"), "0105550123");
    EXPECT_EQ(r.header("tel"), AccountService::kDemoPhone.toUtf8());
    EXPECT_EQ(r.header("session_key"), sessionKey.toUtf8());
    EXPECT_EQ(QString::fromLatin1(r.header("sign")),
              md5(AccountService::kFreeConsNo + code + AccountService::kBindSignWord + sessionKey));
    // These three headers must be present even though they carry nothing.
    for (const char* empty : {"consname", "certno", "querypwd"}) {
        EXPECT_TRUE(r.hasHeader(empty)) << empty;
        EXPECT_TRUE(r.header(empty).isEmpty()) << empty;
    }
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|操作成功|确定"));
    EXPECT_EQ(hubCalls, QStringList(QXConsBindingViewController::kIdentifier));
    EXPECT_TRUE(page->tf_checkcode()->text().isEmpty());

    // The list page makes its own request when shown; awaitReply waits for it before its data is
    // read.
    auto* list = qobject_cast<QXConsBindingViewController*>(rootPage());
    ASSERT_TRUE(list);
    ASSERT_TRUE(awaitReply(list));
    EXPECT_EQ(account->boundConsNos(AccountService::kDemoPhone).last(), AccountService::kFreeConsNo);
    ASSERT_EQ(list->listData().size(), 3);
    // The new number is the last of the list's three entries, matching the order the service
    // keeps.
    EXPECT_EQ(list->listData()[2].CONSNO(), AccountService::kFreeConsNo);
}

// A blank typed inside the code is removed from the checkcode header, but the sign is computed
// over the code as typed, blank included. The two therefore disagree and the binding is refused
// with the sign-check alert.
TEST_F(NewBindingPageTest, TheCodeIsSentWithoutBlanksAndSignedAsTyped) {
    askForCode(AccountService::kFreeConsNo);
    closeAlerts();
    const QString code = account->bindCode(AccountService::kFreeConsNo);
    // For example, a code 123456 is typed as "123 456".
    const QString typed = code.left(3) + " " + code.mid(3);
    fill("tf_checkcode", typed);
    tapAndAwait("btn_binding");
    ASSERT_EQ(bindRequests().size(), 1);
    EXPECT_EQ(QString::fromUtf8(bindRequests()[0].header("checkcode")), code);
    EXPECT_EQ(QString::fromLatin1(bindRequests()[0].header("sign")),
              md5(AccountService::kFreeConsNo + typed + AccountService::kBindSignWord + sessionKey));
    EXPECT_EQ(alertsText(), QStringLiteral("信息提示|签名校验失败|确定")) << "the service signs what it received";
}

// A wrong code, a number already bound to this phone, and a phone already holding five bindings
// each get their own alert. Scripted replies then cover an expired session, unreadable XML, an
// unknown result and a dropped connection. None of these cases leaves the page, changes the
// session key or asks the hub to navigate.
TEST_F(NewBindingPageTest, EachRefusalOfTheBindingHasItsAlertAndTheSessionStays) {
    bind(AccountService::kFreeConsNo, QStringLiteral("000000"));
    EXPECT_EQ(alertsText(), QStringLiteral("信息提示|验证码不正确|确定"));
    closeAlerts();

    // Binding the postpaid number to the demo phone first makes the next bind a duplicate.
    account->setBound(AccountService::kDemoPhone, {AccountService::kPostpaidConsNo});
    bind(AccountService::kPostpaidConsNo);
    EXPECT_EQ(alertsText(), QStringLiteral("信息提示|当前户号已绑定|确定"));
    closeAlerts();

    // With five numbers bound the service refuses more, and the page shows the generic
    // binding-failure alert.
    bindCustomers(5);
    bind(AccountService::kFreeConsNo);
    EXPECT_EQ(alertsText(), QStringLiteral("信息提示|绑定失败发生未知错误|确定")) << "hasmaxcons";
    closeAlerts();

    const struct { sd::Reply reply; const char* alert; } scripted[] = {
        {sd::Reply::xml(word("sessionisold")), "信息提示|绑定失败发生未知错误|确定"},
        {sd::Reply::xml("not a document"), "信息提示|绑定失败发生未知错误|确定"},
        {sd::Reply::xml("<response><result>parametererror</result></response>"), "信息提示|绑定用户发生未知错误|确定"},
        {sd::Reply::closeConnection(), "信息提示|连接网络失败,请检查网络设置|确定"},
    };
    for (const auto& c : scripted) {
        service->script("PUT", rest("cons_n/"), c.reply); // the network layer may send a PUT twice
        fill("tf_checkcode", QStringLiteral("123456"));
        tapAndAwait("btn_binding");
        // Scripts are cleared after each round so each reply answers only its own case.
        service->clearScripts();
        EXPECT_EQ(alertsText(), QString::fromUtf8(c.alert)) << c.reply.body.constData();
        closeAlerts();
    }
    EXPECT_EQ(rootPage(), page);
    EXPECT_EQ(AppDelegate::App()->sessionKey(), sessionKey);
    EXPECT_TRUE(hubCalls.isEmpty());
}

// A new visit is a new page with the button usable; the old countdown ends with its page.
TEST_F(NewBindingPageTest, TheCountdownEndsWithItsPage) {
    const int timersBefore = clock().pendingTimers();
    askForCode(AccountService::kFreeConsNo);
    closeAlerts();
    EXPECT_EQ(clock().pendingTimers(), timersBefore + 1);
    // Ten seconds in, the countdown is still running.
    advance(10);
    QPointer<QXNewBindingConsViewController> old = page;

    ASSERT_TRUE(ui::tap("btn_headerback"));
    EXPECT_EQ(hubCalls, QStringList(QXConsBindingViewController::kIdentifier));
    auto* list = qobject_cast<QXConsBindingViewController*>(rootPage());
    ASSERT_TRUE(list);
    ASSERT_TRUE(awaitReply(list));
    EXPECT_TRUE(old) << "the hub still holds the page while it is not replaced";
    EXPECT_FALSE(old->validateBtn()->isEnabled()) << "its countdown runs on unseen";

    auto* again = open<QXNewBindingConsViewController>(QXNewBindingConsViewController::kIdentifier);
    ASSERT_TRUE(again);
    EXPECT_NE(again, old.data());
    EXPECT_TRUE(again->validateBtn()->isEnabled());
    // The replaced page is deleted later, so the event loop must run before the QPointer becomes
    // null and the timer count drops back.
    runUntilIdle();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(clock().pendingTimers(), timersBefore);
    // A full minute later the new page's button is still enabled, so the old countdown no longer
    // reaches it.
    advance(60);
    EXPECT_TRUE(again->validateBtn()->isEnabled());
}

// The check-code request ends with the page that asked: its alert never shows over the list.
TEST_F(NewBindingPageTest, TheCheckCodeRequestEndsWhenThePageIsLeft) {
    // A reply delayed by 300 ms lets the test leave the page while the check-code request is still
    // in flight.
    sd::Reply slow = sd::Reply::xml("<response><result>succeed</result><msg>已发送</msg></response>");
    slow.delayMs = 300;
    service->script("GET", rest("b/{consno}/{sign}"), slow);
    fill("tf_consno", AccountService::kFreeConsNo);
    ASSERT_TRUE(ui::tap("validateBtn"));
    // Waiting until the service records the request makes sure it went out before the back tap.
    ASSERT_TRUE(waitUntil([this] { return !codeRequests().isEmpty(); }));
    ASSERT_TRUE(ui::tap("btn_headerback"));
    auto* list = qobject_cast<QXConsBindingViewController*>(rootPage());
    ASSERT_TRUE(list);
    ASSERT_TRUE(awaitReply(list));
    ASSERT_TRUE(awaitApplication()); // the late answer arrived meanwhile
    // Neither the late success alert nor any other alert appears, and the list stays on top.
    EXPECT_EQ(alertsText(), QString());
    EXPECT_EQ(rootPage(), list);
}

// The number-location button slides a full-screen white panel, found by kConsNoFromTag, to x 0. A
// tap on the panel moves it to x 320, just off the right edge of the 320-wide page. Tapping the
// button again brings back the same panel rather than building a new one.
TEST_F(NewBindingPageTest, WhereTheNumberIsFoundSlidesInAndOut) {
    ASSERT_TRUE(ui::tap("btn_showconsfrom"));
    QWidget* panel = ui::find(QXNewBindingConsViewController::kConsNoFromTag);
    ASSERT_TRUE(panel);
    EXPECT_EQ(pf::frame(panel), QRectF(0, 0, 320, 568));
    EXPECT_EQ(pf::backgroundColor(panel), QColor(Qt::white));
    auto* picture = ui::find<pf::ImageView>("img_consnofrom");
    ASSERT_TRUE(picture);
    EXPECT_EQ(pf::frame(picture), QRectF(5, 204, 310, 160));
    EXPECT_FALSE(picture->image().isNull());

    ASSERT_TRUE(ui::tap(panel));
    EXPECT_EQ(pf::frame(panel), QRectF(320, 0, 320, 568));
    ASSERT_TRUE(ui::tap("btn_showconsfrom"));
    EXPECT_EQ(ui::find(QXNewBindingConsViewController::kConsNoFromTag), panel) << "made once";
    EXPECT_EQ(pf::x(panel), 0);
}

// The hotline button opens a tel: URL, and back asks the hub for the binding list.
TEST_F(NewBindingPageTest, TheHotlineIsDialledAndBackLeadsToTheList) {
    ASSERT_TRUE(ui::tap("btn_call"));
    EXPECT_EQ(pf::UrlOpener::opened(), QList<QUrl>{QUrl(QStringLiteral("tel:96789"))});
    ASSERT_TRUE(ui::tap("btn_headerback"));
    EXPECT_EQ(hubCalls, QStringList(QXConsBindingViewController::kIdentifier));
}
