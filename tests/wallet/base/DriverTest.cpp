/*
 * Tests the request layer shared by the wallet screens. It covers how a reply is parsed and handed
 * to a screen, how transport failures, time-outs and expired sessions reach it, how the loading
 * overlay is counted across requests, and that debug logging leaves personal values out. Most
 * tests use a ProbeScreen, which records each callback with its code, reply and failure flag, and
 * wait on it with waitCalls; the call helper returns one request's parsed reply directly. The
 * fixture asserts the overlay has no users before each test, so a request left running by an
 * earlier test shows up in the next.
 */
#include <QPointer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include "AlertView.h"
#include "NavigationController.h"
#include "WalletTest.h"
#include "WalvexAddress.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexLoadingView.h"
#include "WalvexUserEntity.h"

namespace {

using B = WalvexBuildJsonString;
using Fault = sd::WalletService::Fault;

class DriverTest : public WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        // A non-zero count here means an earlier request never released the overlay.
        ASSERT_EQ(WalvexLoadingView::shareLoadingView()->users(), 0);
    }
};

// The header's keys are copied over the data, so the data's own repcd is replaced by the header's.
// The merged object keeps neither header nor data as keys.
TEST_F(DriverTest, ReplyHeaderIsMergedIntoDataAndWins) {
    EXPECT_EQ(B::getServicerTimeJsonString().size(), 1);
    service.script("POST", "/shopmobilepay/rest/othermob/querydata.dom",
                   sd::Reply::json(R"({"header":{"repcd":"MCA00000","repmsg":"ok"},"data":{"repcd":"X","ORDNO":"7"}})"));
    const auto reply = call(B::getServicerTimeJsonString(), WalvexCatalogue::kQueryData);
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, (QJsonObject{{"repcd", "MCA00000"}, {"repmsg", "ok"}, {"ORDNO", "7"}}));
}

// Unreadable bodies are not failures: the success handler runs with no reply under the request's
// code, and the overlay is released. The second loop scripts a single reply each for an empty
// body, a top-level array and null data.
TEST_F(DriverTest, EveryUnreadableReplyReachesTheSuccessHandlerAsNothing) {
    struct Case {
        const char* name;
        Fault fault;
    } cases[] = {{"not JSON", Fault::NotJson}, {"not UTF-8", Fault::NonUtf8}, {"no data", Fault::NoData},
                 {"HTTP 500 page", Fault::Http500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wallet->setFault("othermob/querydata", c.fault);
        ProbeScreen screen;
        screen.requestServer(B::getServicerTimeJsonString(), WalvexCatalogue::kQueryData, WalvexCatalogue::kCodeQueryData);
        ASSERT_TRUE(waitCalls(screen, 1));
        EXPECT_FALSE(screen.calls[0].failed);
        EXPECT_FALSE(screen.calls[0].reply);
        EXPECT_EQ(screen.calls[0].code, WalvexCatalogue::kCodeQueryData);
        EXPECT_EQ(WalvexLoadingView::shareLoadingView()->users(), 0);
    }
    for (const QByteArray& body : {QByteArray(), QByteArray("[1,2]"), QByteArray(R"({"data":null})")}) {
        service.script("POST", "/shopmobilepay/rest/othermob/querydata.dom", sd::Reply::json(body), 1);
        EXPECT_FALSE(call(B::getServicerTimeJsonString(), WalvexCatalogue::kQueryData)) << body.constData();
    }
}

// At the transport level an HTTP 500 is a finished download: the success callback gets the status
// and body, and the error callback is not called.
TEST_F(DriverTest, HttpErrorBodyIsDeliveredToTheTransportSuccessCallback) {
    wallet->setFault("othermob/querydata", Fault::Http500);
    QByteArray body;
    int status = 0;
    auto* post = new WalvexHttpPostRequest;
    post->postDownloadFromUrl(WalvexAddress::requestUrl(WalvexCatalogue::kQueryData), B::getServicerTimeJsonString(),
                              [&](WalvexHttpPostRequest* r) { body = r->downloadData(), status = r->statusCode(); },
                              [&](const WalvexHttpError&) { status = -1; });
    ASSERT_TRUE(waitUntil([&] { return status != 0; }));
    EXPECT_EQ(status, 500);
    EXPECT_TRUE(body.contains("Internal Server Error"));
}

// A dropped connection reaches the failure handler once, with a non-empty description.
TEST_F(DriverTest, TransportFailuresReachTheFailureHandlerOnceWithTheirText) {
    wallet->setFault("othermob/querydata", Fault::Drop, -1); // the network layer may try a closed connection again
    ProbeScreen screen;
    screen.requestServer(B::getServicerTimeJsonString(), WalvexCatalogue::kQueryData, WalvexCatalogue::kCodeQueryData);
    ASSERT_TRUE(waitCalls(screen, 1));
    EXPECT_TRUE(screen.calls[0].failed);
    EXPECT_FALSE(screen.calls[0].error.description.isEmpty());
    EXPECT_EQ(WalvexLoadingView::shareLoadingView()->users(), 0);
    wallet->clearFaults();

    // No answer at all: the 60 s time-out of the clock ends it.
    service.script("POST", "/shopmobilepay/rest/othermob/querydata.dom", sd::Reply::noAnswer(), 1);
    ProbeScreen silent;
    silent.requestServer(B::getServicerTimeJsonString(), WalvexCatalogue::kQueryData, 58);
    const auto before = service.requests().size();
    // Waits until the request has reached the service before the clock is advanced.
    ASSERT_TRUE(waitUntil([&] { return service.requests().size() > before; }));
    advance(59);
    EXPECT_TRUE(silent.calls.isEmpty());
    // 59 seconds leave the request pending; two more pass the 60-second limit and end it.
    advance(2);
    ASSERT_TRUE(waitCalls(silent, 1));
    EXPECT_TRUE(silent.calls[0].failed);
    EXPECT_EQ(silent.calls[0].error.description, "The request timed out.");

    // Running the loop to idle shows no second delivery to either screen.
    runUntilIdle();
    EXPECT_EQ(screen.calls.size(), 1);
    EXPECT_EQ(silent.calls.size(), 1);
}

// The first request's answer is held until the second one's has come: an answer late by real
// time could still come first on a slow machine.
TEST_F(DriverTest, OverlappingRequestsAreReadUnderTheirOwnCodesAndTheOverlayStaysForTheLast) {
    // The first matching request is held at the service, so the second one answers first. The
    // overlay counts two users and drops one per answer, and codeType ends as the code of the
    // request answered last.
    service.hold("POST", QStringLiteral("/%1.dom").arg(WalvexCatalogue::kQueryData), 1);
    ProbeScreen screen;
    screen.requestServer(B::getServicerTimeJsonString(), WalvexCatalogue::kQueryData, WalvexCatalogue::kCodeQueryData);
    screen.requestServer(B::detectionThePhoneExistsStatus("13900000000"), WalvexCatalogue::kCheckLoginId,
                         WalvexCatalogue::kCodeCheckLoginId);
    EXPECT_EQ(WalvexLoadingView::shareLoadingView()->users(), 2);
    ASSERT_TRUE(waitCalls(screen, 1));
    EXPECT_EQ(screen.calls[0].code, WalvexCatalogue::kCodeCheckLoginId);
    EXPECT_EQ(screen.calls[0].reply->value("repcd"), "MCA00000");
    EXPECT_EQ(WalvexLoadingView::shareLoadingView()->users(), 1); // the slow one still runs
    ASSERT_TRUE(waitUntil([&] { return service.held() == 1; }));
    service.releaseAll();
    ASSERT_TRUE(waitCalls(screen, 2));
    EXPECT_EQ(screen.calls[1].code, WalvexCatalogue::kCodeQueryData);
    EXPECT_TRUE(screen.calls[1].reply->contains("PUB_KEY"));
    EXPECT_EQ(WalvexLoadingView::shareLoadingView()->users(), 0);
    EXPECT_EQ(screen.codeType(), WalvexCatalogue::kCodeQueryData);
}

// Deleting the screen while its request runs releases its overlay use at once, and the later
// answer finds nothing to call.
TEST_F(DriverTest, ARequestDiesWithItsScreenAndReleasesTheOverlay) {
    auto* screen = new ProbeScreen;
    screen->requestServer(B::getServicerTimeJsonString(), WalvexCatalogue::kQueryData, 58);
    EXPECT_EQ(WalvexLoadingView::shareLoadingView()->users(), 1);
    delete screen;
    EXPECT_EQ(WalvexLoadingView::shareLoadingView()->users(), 0);
    runUntilIdle(); // nothing is left to call
}

// A request with a handler hands its reply to that handler only. The screen's recorded calls and
// codeType stay as the earlier request with code 58 left them.
TEST_F(DriverTest, HandlerFormLeavesTheCodeAndGetsTheReply) {
    ProbeScreen screen;
    screen.requestServer(B::getServicerTimeJsonString(), WalvexCatalogue::kQueryData, 58);
    ASSERT_TRUE(waitCalls(screen, 1));
    std::optional<QJsonObject> got;
    int calls = 0;
    screen.requestServer(B::registerMessageCodeWithMblno("13900000000", "1", ""), WalvexCatalogue::kSendCodeNoSession,
                         [&](const std::optional<QJsonObject>& reply) { got = reply, ++calls; }, nullptr);
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
    EXPECT_EQ(got->value("repcd"), "MCA00000");
    EXPECT_EQ(screen.codeType(), 58);
    EXPECT_EQ(screen.calls.size(), 1);
}

// An expired session is not a failure: the reply arrives with the expiry code and a message.
TEST_F(DriverTest, ExpiredSessionIsAnsweredWithItsCode) {
    wallet->expireSessions();
    const auto reply = call(B::getUpdateAccountMsgJsonString("GONE"), WalvexCatalogue::kQueryUserInfo);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->value("repcd"), WalvexCatalogue::kSessionExpired);
    EXPECT_FALSE(reply->value("repmsg").toString().isEmpty());
    // A failure code chosen for a call reaches the screen with its message.
    wallet->setFailure("hxuserinfomob/checkLoginId", "MCA10009", "系统繁忙");
    const auto busy = call(B::detectionThePhoneExistsStatus("13900000000"), WalvexCatalogue::kCheckLoginId);
    EXPECT_EQ(busy->value("repmsg"), "系统繁忙");
}

// The text becomes the alert's title, even when empty, with an empty message and a single button.
TEST_F(DriverTest, ToastShowsTheTextAsTitleWithOneButton) {
    ProbeScreen screen;
    screen.toastResult("");
    ASSERT_TRUE(pf::AlertView::topmost());
    EXPECT_EQ(pf::AlertView::topmost()->title(), "");
    EXPECT_EQ(pf::AlertView::topmost()->message(), "");
    EXPECT_EQ(pf::AlertView::topmost()->buttons(), QStringList{"确定"});
}

class LoginProbe : public ProbeScreen {
public:
    bool isWalletLoginScreen() const override { return true; }
};

// judgeReply returns true only for MCA00000, with no alert. Any other code shows the service's
// message as the title, and no reply shows an empty title; neither moves the stack. The expiry
// code shows a fixed warning whose button pops back to the nearest screen whose
// isWalletLoginScreen is true, leaving root and login.
TEST_F(DriverTest, ReplyConventionReturnsToTheLoginScreenOnAnExpiredSession) {
    auto* root = new ProbeScreen;
    pf::NavigationController nav(root);
    auto* login = new LoginProbe;
    auto* middle = new ProbeScreen;
    auto* top = new ProbeScreen;
    for (pf::ViewController* page : {static_cast<pf::ViewController*>(login), static_cast<pf::ViewController*>(middle),
                                     static_cast<pf::ViewController*>(top)})
        nav.pushViewController(page, false);

    EXPECT_TRUE(top->judgeReply(QJsonObject{{"repcd", "MCA00000"}}));
    EXPECT_TRUE(pf::AlertView::visibleAlerts().isEmpty());

    EXPECT_FALSE(top->judgeReply(QJsonObject{{"repcd", "MCA10009"}, {"repmsg", "系统繁忙"}}));
    ASSERT_TRUE(pf::AlertView::topmost());
    EXPECT_EQ(pf::AlertView::topmost()->title(), "系统繁忙");
    pf::AlertView::topmost()->press(0);
    EXPECT_FALSE(top->judgeReply(std::nullopt));
    EXPECT_EQ(pf::AlertView::topmost()->title(), "");
    pf::AlertView::topmost()->press(0);
    EXPECT_EQ(nav.topViewController(), top);

    EXPECT_FALSE(top->judgeReply(QJsonObject{{"repcd", "MCA00002"}, {"repmsg", "会话超时"}}));
    ASSERT_TRUE(pf::AlertView::topmost());
    EXPECT_EQ(pf::AlertView::topmost()->title(), "警告");
    EXPECT_EQ(pf::AlertView::topmost()->message(), "操作超时,请重新登录");
    EXPECT_EQ(pf::AlertView::topmost()->buttons(), QStringList{"确定"});
    pf::AlertView::topmost()->press(0);
    runUntilIdle();
    EXPECT_EQ(nav.topViewController(), login);
    EXPECT_EQ(nav.viewControllers().size(), 2);

    // On the login screen itself the alert leaves the stack as it is.
    login->judgeReply(QJsonObject{{"repcd", "MCA00002"}});
    pf::AlertView::topmost()->press(0);
    EXPECT_EQ(nav.topViewController(), login);
}

// capture appends only while a test points g_log at a list. The handler is process-wide, so the
// pointer is reset after the previous handler is back.
QStringList* g_log = nullptr;
void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (g_log) g_log->append(message);
}

// With the wallet debug category on, a login's log names the dictionary, the endpoint and the
// reply code. It contains none of the session id, phone, name, certificate number, DRW_BAL value
// or the first 12 characters of the sealed password.
TEST_F(DriverTest, DebugLineNamesTheExchangeButNoPersonalValue) {
    const QString sealed = sealedPassword(sd::WalletService::kDemoLoginPassword);
    ASSERT_FALSE(sealed.isEmpty());
    QStringList log;
    g_log = &log;
    QLoggingCategory::setFilterRules("qx.wallet.debug=true");
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    const auto reply = call(*B::getLoginJsonString(sd::WalletService::kDemoPhone, "", sealed), WalvexCatalogue::kLogin);
    // Restored right after the call, so later output is not captured into a list that goes out of
    // scope.
    qInstallMessageHandler(previous);
    g_log = nullptr;
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->value("repcd"), "MCA00000");
    const QString all = log.join('\n');
    EXPECT_TRUE(all.contains("dict:")) << all.toStdString();
    EXPECT_TRUE(all.contains("hxuserinfomob/logpwdlogin"));
    EXPECT_TRUE(all.contains("MCA00000"));
    for (const QString& secret : {reply->value("SESSIONID").toString(), QString(sd::WalletService::kDemoPhone),
                                  QString(sd::WalletService::kDemoName), QString(sd::WalletService::kDemoCertNo),
                                  reply->value("DRW_BAL").toString(), sealed.left(12)})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

} // namespace

#include "ScrollView.h"
#include "Window.h"
#include "ViewFrame.h"
#include "TextField.h"
#include "View.h"

namespace {

// Makes two protected members of the base screen callable from the test.
class ToolbarScreen : public ProbeScreen {
public:
    using WalvexBaseViewController::setToolBarWithTargetTextField;
    using WalvexBaseViewController::toolBarBtnClick;
};

// setToolBarWithTargetTextField gives the field an accessory bar that stays hidden until editing
// starts. Done resigns the field and hides the bar, and toolBarBtnClick also resigns a field
// nested in a scroll view. The bar belongs to its field, so deleting the field deletes the bar,
// which the QPointer sees as null.
TEST_F(DriverTest, KeyboardToolbarClosesTheEditingFieldWhereverItLies) {
    ToolbarScreen screen;
    pf::Window window;
    window.setRootViewController(&screen);
    window.makeKeyAndVisible();
    auto* direct = new pf::TextField(QRectF(0, 20, 320, 40), screen.view());
    auto* scroll = new pf::ScrollView(QRectF(0, 80, 320, 200), screen.view());
    auto* nested = new pf::TextField(QRectF(0, 0, 320, 40), scroll);
    screen.setToolBarWithTargetTextField(direct);
    QPointer<QWidget> bar = direct->inputAccessoryView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->objectName(), "keyboardToolbar");
    EXPECT_FALSE(pf::isShown(bar));

    // Editing lays the bar along the window's bottom edge, as wide as the screen.
    direct->becomeFirstResponder();
    EXPECT_TRUE(pf::isShown(bar));
    // Full width, 40 high, its bottom on the window's 568 edge.
    EXPECT_EQ(ui::frame(bar), QRectF(0, 568 - 40, 320, 40));
    EXPECT_TRUE(ui::tap(pf::viewWithName(bar, "keyboardToolbarDone")));
    EXPECT_FALSE(direct->isFirstResponder());
    EXPECT_FALSE(pf::isShown(bar));

    // A field inside a scroll view or panel is found too.
    nested->becomeFirstResponder();
    screen.toolBarBtnClick();
    EXPECT_FALSE(nested->isFirstResponder());

    delete direct;
    EXPECT_FALSE(bar) << "the bar goes with its field";
}

} // namespace
