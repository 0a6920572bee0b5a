/*
 * Tests the consumption history page through a signed-in fixture. Each test opens the page with
 * openPage and lets scripted service replies answer its requests. It then checks the customer
 * label, the logged request lines, the waiting overlay and the chart panel. bindWithFeeCustomer
 * adds two customers and rebinds the demo phone to three numbers; every test that uses it calls it
 * before openPage, so the page sees the three numbers when it loads. Parameterised cases answer
 * one request with "sessionisold" and expect the login page and a cleared choice. Other tests
 * cover the chooser, the real-time balance limits, screenshot sharing with a masked number, and
 * the label text helpers.
 */
#include <QImage>
#include "ActivityIndicator.h"
#include "AlertView.h"
#include "AppDelegate.h"
#include "HistoryDemo.h"
#include "HistoryUseEleViewController.h"
#include "Label.h"
#include "PhotoAlbum.h"
#include "QXConsElectricDAO.h"
#include "QXConsHisView.h"
#include "QXQxUser.h"
#include "QXQxUserDAO.h"
#include "QXLineChartView.h"
#include "QXWaitingOverlay.h"
#include "ShareSheet.h"
#include "SignedInPageTest.h"
#include "View.h"
#include "ViewFrame.h"
#include "ViewSnapshot.h"

using sd::AccountService;

namespace {

// Fixture shared by every page test here; the parameterised expiry fixture derives from it to
// reuse openPage and bindWithFeeCustomer.
class HistoryPageTest : public SignedInPageTest {
protected:
    // Opens the page by its identifier through the signed-in fixture; callers assert the pointer
    // before use.
    HistoryUseEleViewController* openPage() {
        return open<HistoryUseEleViewController>(HistoryUseEleViewController::kIdentifier);
    }
    // Reads the text of the page's chosen-customer label, which shows the number in brackets
    // followed by the name.
    static QString label() { return ui::text(QStringLiteral("lb_chosedcons")); }
    // True while the waiting overlay is on the page's view; tests expect it gone once replies are
    // settled, failures included.
    static bool overlayShown(HistoryUseEleViewController* page) { return QXWaitingOverlay::isShown(page->view()); }
    // The postpaid demo customer billed monthly (prepay mode "05"), and a third number.
    void bindWithFeeCustomer() {
        // The postpaid number gets prepay mode "05", which makes the page ask his/meter and show
        // fees instead of usage.
        account->addCustomer(AccountService::kPostpaidConsNo, QStringLiteral("王建国"), QStringLiteral("9942101"),
                             QStringLiteral("05"), QStringLiteral("00"));
        // A third customer with mode "01"; it is charted from his/read like the default customer.
        account->addCustomer(QStringLiteral("0101112223"), QStringLiteral("赵六"), QStringLiteral("9942101"),
                             QStringLiteral("01"), QStringLiteral("00"));
        // The order matters to the chooser tests: index 0 is the postpaid number, index 1 the card
        // meter and index 2 the third number.
        account->setBound(AccountService::kDemoPhone,
                          {AccountService::kPostpaidConsNo, AccountService::kCardMeterConsNo, QStringLiteral("0101112223")});
    }

};

// With the default binding, the first bound number is selected, recorded as the app's choice and
// charted from his/read with six month labels in the usage unit.
TEST_F(HistoryPageTest, ShowsTheFirstBoundNumberWithItsDerivedMonths) {
    auto* page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(label(), "[0101234567]王建国");
    EXPECT_EQ(AppDelegate::App()->ChoseConsNo(), AccountService::kPostpaidConsNo);
    // The full request list is streamed on failure so a missing path can be seen among the others.
    EXPECT_TRUE(requestLines().contains("GET his/read/0101234567")) << requestLines().join(", ").toStdString();
    EXPECT_FALSE(overlayShown(page));
    ASSERT_TRUE(page->vHis()->lineChartView());
    // Six x labels, one per charted month column, even when fewer records exist.
    EXPECT_EQ(page->vHis()->lineChartView()->xLabels.size(), 6);
    EXPECT_FALSE(page->vHis()->currentData().isEmpty());
    EXPECT_TRUE(ui::text(QStringLiteral("lbValueDate")).endsWith("月用电量"));
    EXPECT_EQ(ui::text(QStringLiteral("lbOrder")), "度");
}

// Mode "05" switches both the request (his/meter) and the unit shown (the fee unit instead of the
// usage unit).
TEST_F(HistoryPageTest, FeeCustomerGetsTheMonthHistoryAndShowsFees) {
    bindWithFeeCustomer();
    auto* page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(label(), "[0101234567]王建国");
    EXPECT_TRUE(requestLines().contains("GET his/meter/0101234567")) << requestLines().join(", ").toStdString();
    EXPECT_EQ(ui::text(QStringLiteral("lbOrder")), "元");
    EXPECT_TRUE(ui::text(QStringLiteral("lbValueDate")).endsWith("月电费"));
    EXPECT_FALSE(overlayShown(page));
}

// Every request of the page answered "sessionisold" ends the session on the login page
// (each binding request of a showing hears the word, and each hearing ends there).
struct ExpiryCase { const char* chosen; const char* path; };
// Runs LeadsToTheLoginPage once per ExpiryCase, each naming the chosen number and the request path
// that answers "sessionisold".
class HistoryPageExpiryTest : public HistoryPageTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(HistoryPageExpiryTest, LeadsToTheLoginPage) {
    bindWithFeeCustomer();
    // Preselecting the number decides which history request runs: the third number (mode "01")
    // reaches his/read and the postpaid number (mode "05") reaches his/meter.
    AppDelegate::App()->RecordConsno(QString::fromLatin1(GetParam().chosen), QString(), QString());
    // Only the path under test is scripted with the expiry word; the other requests keep their
    // normal replies.
    script("GET", QString::fromLatin1(GetParam().path), sd::Reply::xml(word("sessionisold")));
    auto* page = openPage();
    ASSERT_TRUE(page);
    // At least one, since more than one request of a showing may hear the word and each hearing
    // leads to the login page.
    EXPECT_GE(loginPagesShown, 1) << requestLines().join(", ").toStdString();
    EXPECT_FALSE(overlayShown(page));
    // Expiry also drops the recorded choice and the stored customer result set, so a later sign-in
    // starts without them.
    EXPECT_TRUE(AppDelegate::App()->ChoseConsNo().isEmpty());
    EXPECT_FALSE(QXQxUserDAO().resultConsSet());
}

// One case per request of the page: the customer list ("cons"), the read history and the meter
// history.
INSTANTIATE_TEST_SUITE_P(EachRequest, HistoryPageExpiryTest,
                         ::testing::Values(ExpiryCase{"0101234567", "cons"}, ExpiryCase{"0101112223", "his/read/{consno}"},
                                           ExpiryCase{"0101234567", "his/meter/{consno}"}));

// Five failing replies of the read history: an error word, an empty body, status 500, broken XML
// and a closed connection.
TEST_F(HistoryPageTest, FailuresAndErrorWordsRemoveTheOverlayAndLeaveTheSessionAlone) {
    for (const sd::Reply& reply : {sd::Reply::xml(word("error")), sd::Reply::empty(), sd::Reply::withStatus(500),
                                   sd::Reply::xml("<not-xml"), sd::Reply::closeConnection()}) {
        // Scripts are cleared and the window rebuilt each pass, so one reply's page state cannot
        // leak into the next.
        service->clearScripts();
        script("GET", QStringLiteral("his/read/{consno}"), reply);
        freshWindow();
        auto* page = openPage();
        ASSERT_TRUE(page);
        EXPECT_FALSE(overlayShown(page));
        EXPECT_EQ(label(), "[0101234567]王建国");
        // None of these failures counts as an expired session; only the "sessionisold" word leads
        // to login.
        EXPECT_EQ(loginPagesShown, 0);
        // Alerts raised by the failure are closed so they do not stack across passes.
        pf::AlertView::dismissAll();
    }
}

TEST_F(HistoryPageTest, ChooserSwitchesCustomersButNotToOnesWithoutDataCollection) {
    bindWithFeeCustomer();
    auto* page = openPage();
    ASSERT_TRUE(page);
    // Three entries, from the binding made by bindWithFeeCustomer.
    ASSERT_EQ(page->consArr()->size(), 3);
    // The card meter (prepay mode "03") has no data collection: an alert, the customer stays.
    page->LastChoseCons(1);
    // alertsText joins title, message and button with "|"; the card meter's number and name appear
    // in the message.
    EXPECT_EQ(alertsText(), "提示信息|智能电表用户 [0109876543]王建国 尚未安装采集，无法查询相关的电量电费信息，详情请咨询96789！|确定");
    EXPECT_EQ(page->currCons()->CONSNO(), AccountService::kPostpaidConsNo);
    pf::AlertView::dismissAll();
    // An index outside the list leaves the current customer unchanged and raises no request check
    // here.
    page->LastChoseCons(7); // outside the list
    EXPECT_EQ(page->currCons()->CONSNO(), AccountService::kPostpaidConsNo);
    // Only requests made after the switch are kept, so the his/read check below belongs to the
    // third number.
    clearRequests();
    page->LastChoseCons(2);
    // Lets the switch's requests and replies finish before the label is read.
    settle();
    EXPECT_EQ(label(), "[0101112223]赵六");
    EXPECT_EQ(AppDelegate::App()->ChoseConsNo(), "0101112223");
    EXPECT_TRUE(requestLines().contains("GET his/read/0101112223")) << requestLines().join(", ").toStdString();
    // The bar opens the chooser.
    ASSERT_TRUE(ui::tap(QStringLiteral("btn_changeChosecons")));
    // Tag 98801 marks the chooser view added to the page.
    EXPECT_TRUE(pf::viewWithTag(page->view(), 98801));
}

TEST_F(HistoryPageTest, OneBoundNumberOpensNoChooser) {
    account->setBound(AccountService::kDemoPhone, {AccountService::kPostpaidConsNo});
    auto* page = openPage();
    ASSERT_TRUE(page);
    // Tag 1010 is the chooser tag the panel header reports; with a single bound number neither it
    // nor the bar opens the chooser.
    page->onImageTouchUpInside(1010);
    ASSERT_TRUE(ui::tap(QStringLiteral("btn_changeChosecons")));
    EXPECT_FALSE(pf::viewWithTag(page->view(), 98801));
}

// Tag 1020 starts a real-time balance request (PUT money) and sets requesttype to 99; while it is
// 99 a second tap sends nothing, and choosing the customer again resets it to 0.
TEST_F(HistoryPageTest, RealTimeBalanceStartsOnceUntilTheCustomerIsRequestedAgain) {
    auto* page = openPage();
    ASSERT_TRUE(page);
    clearRequests();
    page->onImageTouchUpInside(1020);
    settle();
    EXPECT_EQ(requestLines("money"), QStringList{"PUT money"});
    EXPECT_EQ(page->requesttype(), 99);
    EXPECT_FALSE(overlayShown(page));
    page->onImageTouchUpInside(1020);
    settle();
    EXPECT_EQ(requestLines("money").size(), 1);
    // Choosing the customer again allows a new start.
    page->LastChoseCons(0);
    settle();
    EXPECT_EQ(page->requesttype(), 0);
    page->onImageTouchUpInside(1020);
    settle();
    EXPECT_EQ(requestLines("money").size(), 2);
}

// The demo's number billed by the month comes with two years of months with fees.
TEST_F(HistoryPageTest, DemoNumberBilledByTheMonthShowsItsFees) {
    // Installs the demo replies, among them a number billed by the month with two years of months.
    sd::installHistoryDemo(*service);
    // Selecting the monthly-billed number before opening makes the page load that customer's meter
    // history.
    AppDelegate::App()->RecordConsno(sd::kMonthlyBilledConsNo, QString(), QString());
    auto* page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currCons()->PREPAYMODE(), "05");
    EXPECT_TRUE(requestLines().contains("GET his/meter/" + sd::kMonthlyBilledConsNo));
    // The chart keeps six entries although the demo supplies more months.
    EXPECT_EQ(page->vHis()->currentData().size(), 6);
    EXPECT_EQ(ui::text(QStringLiteral("lbOrder")), "元");
    EXPECT_GT(ui::text(QStringLiteral("lbValue")).toDouble(), 0);
    const auto& newest = page->vHis()->currentData().first();
    // The newest entry's date has six characters, a year and month without a day.
    EXPECT_EQ(newest.THEDATE().size(), 6);
    EXPECT_FALSE(newest.MONEY_READ_LADDER1().isEmpty());
}

// A stored balance whose remaining and update moments equal the clock's now blocks a new request
// and shows the half-hour alert instead.
TEST_F(HistoryPageTest, RealTimeBalanceWithinHalfAnHourGetsTheCachesAlert) {
    auto* page = openPage();
    ASSERT_TRUE(page);
    QXConsElectric balance;
    balance.setCONS_NO(AccountService::kPostpaidConsNo);
    balance.setREMAINING_RMB(QStringLiteral("128.60"));
    // Fourteen-digit moment, matching the form the balance rows use for REMAINING_DATE and
    // UPDATE_DATE.
    const QString now = clock().now().toString(QStringLiteral("yyyyMMddHHmmss"));
    balance.setREMAINING_DATE(now);
    balance.setUPDATE_DATE(now);
    QXConsElectricDAO().insertObject(balance);
    clearRequests();
    page->onImageTouchUpInside(1020);
    settle();
    // No money request goes out; requesttype still turns to 99 as in the normal start.
    EXPECT_TRUE(requestLines("money").isEmpty());
    EXPECT_EQ(alertsText(), "提示信息|30分钟内只能刷新一次！|确定");
    EXPECT_EQ(page->requesttype(), 99);
    EXPECT_FALSE(overlayShown(page));
}

// Worked cases for the label helpers: a ten-digit number is masked as its first three digits, four
// stars and its last three (1234567890 becomes 123****890). Any other length, an empty number or
// no customer gives dashes; the plain text shows a nine-digit number whole, but "-" for empty or
// absent.
TEST(HistoryPageTexts, CustomerLabelAndItsMaskForScreenshots) {
    QXUserConsRela ten;
    ten.setCONSNO(QStringLiteral("1234567890"));
    ten.setCONSNAME(QStringLiteral("N"));
    QXUserConsRela nine = ten;
    nine.setCONSNO(QStringLiteral("123456789"));
    QXUserConsRela empty = ten;
    empty.setCONSNO(QString());
    // An empty optional stands for no customer chosen.
    struct Case { std::optional<QXUserConsRela> cons; const char* shown; const char* masked; };
    for (const Case& c : {Case{ten, "[1234567890]N", "[123****890]N"}, Case{nine, "[123456789]N", "----------"},
                          Case{empty, "-", "----------"}, Case{std::nullopt, "-", "----------"}}) {
        EXPECT_EQ(HistoryUseEleViewController::consText(c.cons), QString::fromUtf8(c.shown));
        EXPECT_EQ(HistoryUseEleViewController::maskedConsText(c.cons), QString::fromUtf8(c.masked));
    }
}

// The screenshot carries the masked number; the label shows it whole again right after.
TEST_F(HistoryPageTest, SharesAScreenshotWithTheNumberMaskedAndKeepsItInTheAlbum) {
    auto* page = openPage();
    ASSERT_TRUE(page);
    // Tapping share masks the label for the capture and restores it at once, which the next line
    // checks.
    ASSERT_TRUE(ui::tap(QStringLiteral("btn_share")));
    EXPECT_EQ(label(), "[0101234567]王建国");
    ASSERT_EQ(pf::ShareSheet::shared().size(), 1);
    const pf::ShareSheet::Content shared = pf::ShareSheet::shared().first();
    EXPECT_EQ(shared.title, "慧用电");
    EXPECT_TRUE(shared.text.isEmpty());
    ASSERT_EQ(shared.images.size(), 1);
    const QImage shot = shared.images.first();
    // The capture covers the whole 320 by 568 page.
    EXPECT_EQ(shot.size(), QSize(320, 568));
    // The same capture is saved to the album; comparing after conversion to one pixel format keeps
    // format differences out of the equality.
    ASSERT_EQ(pf::PhotoAlbum::photos().size(), 1);
    const QImage saved(pf::PhotoAlbum::photos().first());
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32), shot.convertToFormat(QImage::Format_ARGB32));
    // Only the customer label differs from the page as it shows now.
    pf::AlertView::dismissAll();
    // Alerts are dismissed first so the fresh snapshot shows the page alone, like the capture.
    const QImage now = pf::snapshot(page->view()).convertToFormat(QImage::Format_ARGB32);
    const QImage then = shot.convertToFormat(QImage::Format_ARGB32);
    // The label's frame is moved down 64 before use, so differing pixels are classed against where
    // the label lies in the image.
    const QRect labelRect = pf::frame(ui::find(QStringLiteral("lb_chosedcons"))).translated(0, 64).toAlignedRect();
    int inside = 0, outside = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (now.pixel(x, y) != then.pixel(x, y)) ++(labelRect.contains(x, y) ? inside : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// For each share outcome: code 201 from mail or text messaging shows that platform's fixed reasons
// with an OK button. Any other failure (code 202, or 201 from the microblog) shows the reported
// description instead.
TEST_F(HistoryPageTest, ShareOutcomesShowTheirAlertsAndStopTheSpinner) {
    using S = pf::ShareSheet::State;
    using P = pf::ShareSheet::Platform;
    struct Case { S state; P platform; int code; const char* description; const char* alert; };
    const Case cases[] = {
        {S::Success, P::InstantMessenger, 0, "", "分享成功||确定"},
        {S::Cancel, P::Messaging, 0, "", "分享已取消||确定"},
        {S::Failure, P::Mail, 201, "x", "分享失败|失败原因可能是：1、邮件应用没有设置帐号；2、设备不支持邮件应用；|OK"},
        {S::Failure, P::TextMessage, 201,
         "x", "分享失败|失败原因可能是：1、短信应用没有设置帐号；2、设备不支持短信应用；3、短信应用在iOS 7以上才能发送带附件的短信。|OK"},
        {S::Failure, P::Mail, 202, "网络不可用", "分享失败|网络不可用|OK"},
        {S::Failure, P::Microblog, 201, "授权失败", "分享失败|授权失败|OK"},
    };
    auto* page = openPage();
    ASSERT_TRUE(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert);
        // The outcome is set before sharing so the sheet answers with it synchronously.
        pf::ShareSheet::setOutcome({c.state, c.platform, c.code, QString::fromUtf8(c.description)});
        page->sharemyhistoryelectric();
        EXPECT_EQ(alertsText(), QString::fromUtf8(c.alert));
        auto* spinner = ui::find<pf::ActivityIndicator>(QStringLiteral("loadingView"));
        ASSERT_TRUE(spinner);
        // Whatever the outcome, the loading spinner stops and the panel view is hidden again.
        EXPECT_FALSE(spinner->isAnimating());
        EXPECT_FALSE(pf::isShown(ui::find(QStringLiteral("panelView"))));
        pf::AlertView::dismissAll();
    }
}

// An empty session key sends the page to login before any history request is made.
TEST_F(HistoryPageTest, WithoutSessionKeyTheLoginPageIsShown) {
    AppDelegate::App()->setSessionKey(QString());
    openPage();
    EXPECT_GE(loginPagesShown, 1);
    EXPECT_TRUE(requestLines("his").isEmpty());
}

} // namespace
