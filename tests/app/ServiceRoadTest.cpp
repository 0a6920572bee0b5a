/*
 * Drives the application as a signed-in customer, from the start page through login and the home
 * page's menu wheel into the service pages, against a service double whose replies can be scripted
 * to fail. The fixture's pause lets the application settle by alternating waits with clock
 * advances, so page transitions and delayed requests have run before anything is checked.
 * signInFromTheStartPage has to run before any page is tapped, and choose fills one picker at a
 * time. One test makes a single photo upload fail and checks that submitting again reuses the
 * application already filed; the other taps the followed-notice tab twice in quick succession and
 * checks that no notice is listed twice.
 */
#include "AccountService.h"
#include "AlertView.h"
#include "AppTestSupport.h"
#include "FailureReply.h"
#include "LoadingViewController.h"
#include "NoticeService.h"
#include "QXBusiAcceotViewController.h"
#include "QXPowerOffViewController.h"
#include "QXWaitingOverlay.h"
#include "ServiceApplicationService.h"
#include "ServiceDouble.h"
#include "TableView.h"
#include "Touch.h"
#include "UserDefaults.h"
#include "View.h"
#include "Window.h"

using sd::AccountService;

// The customer's own road: the start page, the login page, the home page's menu wheel,
// then the service pages against the double switched into a failure.
namespace {

// An ASSERT inside one of these void helpers returns only from that helper, so each test checks
// the page state again afterwards instead of relying on the helper to stop it.
class ServiceRoadTest : public LaunchTest {
protected:
    // As a customer waits: requests end, transitions and the pages' delayed requests run.
    void pause() {
        // Four rounds of half a second give the pages two seconds of clock, each round first
        // letting pending application work finish; the final await catches work started by the
        // last advance.
        for (int round = 0; round < 4; ++round) {
            EXPECT_TRUE(awaitApplication());
            advance(0.5);
        }
        EXPECT_TRUE(awaitApplication());
    }
    void signInFromTheStartPage() {
        pf::UserDefaults::standard().setBool(true, "firstLaunch");
        LoadingViewController* start = launch({});
        ASSERT_TRUE(waitForContent(start));
        // 3.5 seconds of clock let the start page move on before the login fields are typed into.
        advance(3.5);
        pause();
        ASSERT_TRUE(ui::type("tf_useraccount", AccountService::kDemoPhone));
        ASSERT_TRUE(ui::type("tf_userpwd", AccountService::kDemoPassword));
        ASSERT_TRUE(ui::tap("btn_logon"));
        pause();
        advance(5); // the wheel's opening spin
        pause();
        // Any alert left after login means sign-in did not go cleanly; the joined text goes into
        // the failure message.
        ASSERT_TRUE(ui::alerts().isEmpty()) << ui::alerts().join(" / ").toStdString();
    }
    // Null when the root page is of another type, so ASSERT_TRUE(shown<Page>()) checks which page
    // is in front.
    template <class Page> static Page* shown() { return qobject_cast<Page*>(root()); }
    // Tap the field's button, pick the given row, confirm, then settle; the first test passes row
    // 0 for all six pickers, in the order the form lists them.
    void choose(const char* button, int row) {
        ASSERT_TRUE(ui::tap(QString::fromLatin1(button))) << button;
        ASSERT_TRUE(ui::pickRow(row)) << button;
        ASSERT_TRUE(ui::tap(QStringLiteral("btn_picker_ok")));
        pause();
    }
    static QString alertsText() { return ui::alerts().join(QStringLiteral(" / ")); }
};

} // namespace

// A photograph that did not reach the service, then 提交 again: the photograph goes to the
// application already filed, and the customer's list holds one application.
TEST_F(ServiceRoadTest, ARetriedPhotoUploadFilesNoSecondApplication) {
    signInFromTheStartPage();
    ASSERT_TRUE(ui::tap("netpoint"));
    pause();
    ASSERT_TRUE(ui::tap("btn_busiapply"));
    pause();
    ASSERT_TRUE(ui::tap("btn_apply"));
    pause();
    ASSERT_TRUE(shown<QXBusiAcceotViewController>());
    for (const char* button : {"btn_busitype", "btn_constype", "btn_certtype", "btn_city", "btn_county", "btn_township"})
        choose(button, 0);
    for (const auto& [field, text] : {std::pair{"txtContactName", "王芳"}, {"txtelec_addr", "南池子大街12号"},
                                      {"txtCertNo", "110101199001011234"}})
        ASSERT_TRUE(ui::type(QString::fromLatin1(field), QString::fromUtf8(text)));
    ASSERT_TRUE(ui::tap("productImage"));
    // Alert button index 1 is the camera choice; the picture it yields is the one later found
    // filed with the application.
    ASSERT_TRUE(ui::pressAlert(1)); // 拍照
    pause();

    const QString applications = AccountService::kRestPath + "business/accept";
    // Only the picture upload is scripted to answer with an error page; the test then expects the
    // first submit to report the failed photo and the second submit to succeed.
    service->script("POST", AccountService::kRestPath + "business/pic/{id}", sd::failureReply(sd::Failure::ErrorPage), 1);
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    pause();
    // The first submit files the application but loses the picture, so the alert reports both
    // outcomes at once.
    EXPECT_EQ(alertsText(), "提示信息|申请已提交，证件照片上传失败！|确定");
    ASSERT_TRUE(ui::pressAlert(0));
    ASSERT_TRUE(ui::tap("btn_lastsubmit"));
    pause();
    EXPECT_EQ(alertsText(), "提示信息|提交成功，请返回！|确定");
    ASSERT_TRUE(ui::pressAlert(0));

    // Counts PUTs to the applications path across every request the double has seen; a retry that
    // filed the application again would make this 2.
    const auto saves = std::count_if(service->requests().begin(), service->requests().end(),
                                     [&](const sd::Request& r) { return r.method == "PUT" && r.path == applications; });
    EXPECT_EQ(saves, 1);
    auto* busi = service->findChild<sd::ServiceApplicationService*>();
    ASSERT_TRUE(busi);
    const auto& filed = busi->applications(AccountService::kDemoPhone);
    ASSERT_EQ(filed.size(), 1);
    // The filed picture has to decode as a 400 by 400 JPEG, which shows the retried upload carried
    // the whole photograph.
    EXPECT_EQ(QImage::fromData(filed.first().picture, "JPEG").size(), QSize(400, 400));
    // Two uploads reached the filed application's id, the failed one and the retry, so both were
    // addressed to the same application.
    EXPECT_EQ(service->requestsTo(AccountService::kRestPath + "business/pic/" + filed.first().bussid).size(), 2);
}

// "我的关注" tapped twice before its request goes: each followed notice is listed once.
TEST_F(ServiceRoadTest, TwoQuickTapsOnTheFollowedTabListEachNoticeOnce) {
    auto* notices = service->findChild<sd::NoticeService*>();
    ASSERT_TRUE(notices);
    // The followed notices are stored at the double before sign-in, so the very first request for
    // the followed tab already returns both of them.
    notices->follow(AccountService::kDemoPhone, "1004");
    notices->follow(AccountService::kDemoPhone, "1002");
    signInFromTheStartPage();
    ASSERT_TRUE(ui::tap("poweroffnotice"));
    pause();
    auto* page = shown<QXPowerOffViewController>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(ui::tap("btn_poweroffinform"));
    pause();
    ASSERT_TRUE(ui::tap("btn_myattention"));
    // No pause between the two taps, so the second one lands before the first request is answered;
    // if both answers were appended, the checks below would see each notice twice.
    ASSERT_TRUE(ui::tap("btn_myattention"));
    pause();
    QStringList shownIds;
    for (const auto& entry : page->powerOffDistrictList()) shownIds << entry.value("poweroff_id");
    // The expected order is the order the notices were followed in.
    EXPECT_EQ(shownIds, QStringList({"1004", "1002"}));
    EXPECT_EQ(page->powerOffTableView()->numberOfRowsInSection(0), 2);
    // Both the page's data list and the table are checked, because either one could hold duplicate
    // rows on its own.
    EXPECT_EQ(page->powerOffTableView()->visibleCells().size(), 2);
    EXPECT_TRUE(alertsText().isEmpty());
}
