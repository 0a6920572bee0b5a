/*
 * Tests the shared function-page base through RepairPage, a small subclass that builds a title, a
 * back button and a repair button, and records navigation requests instead of acting on them.
 * SetUp registers that page with the hub under the blue skin, shows it and keeps the root as
 * `page`. The tests then check the header's layout and colours and what each button does. They
 * also check that a request puts up one overlay with an activity indicator and that a reply
 * removes it, that the failure alert shows, and that the header takes the current skin's colour
 * when the page is shown again.
 */
#include "ActivityIndicator.h"
#include "AlertView.h"
#include "AppDelegate.h"
#include "AppTestSupport.h"
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "QXBaseTabItemViewController.h"
#include "Touch.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

const QColor kBlue(37, 136, 214);
const QColor kGreen(78, 172, 53);

// A function page as the pages use the base: title, back button, the repair button,
// and a record of the navigation requests it gets.
class RepairPage : public QXBaseTabItemViewController {
public:
    void viewDidLoad() override {
        QXBaseTabItemViewController::viewDidLoad();
        CreateNavTitle(QStringLiteral("故障报修"));
        CreateNavButton(BackButton);
        CreateNavButton(RepairButton);
    }
    // Each request is appended with its code and parameter, so tests can check how many requests
    // came and what they held.
    void NavToPage(int code, const QVariant& param) override { navigations.append({code, param}); }
    QList<QPair<int, QVariant>> navigations;
};

class FunctionPageBaseTest : public AppPagesTest {
protected:
    void SetUp() override {
        AppPagesTest::SetUp();
        prepareHub();
        app()->setCurrentSkin("blue");
        hub().registerPage("id_QXFaultRepairViewController", [] { return new RepairPage; });
        show("id_QXFaultRepairViewController");
        // The static_cast holds because the factory registered just above builds a RepairPage and
        // show makes it the root.
        page = static_cast<RepairPage*>(root());
    }
    // Returns nullptr when no overlay is present, which is how the tests detect that a reply
    // removed it.
    QWidget* overlay() const { return pf::viewWithTag(page->view(), QXBaseTabItemViewController::kOverlayTag); }
    RepairPage* page = nullptr;
};

} // namespace

TEST_F(FunctionPageBaseTest, BuildsTheHeaderAndButtons) {
    EXPECT_EQ(pf::backgroundColor(page->view()), QColor(236, 236, 236));
    QWidget* band = pf::viewWithTag(page->view(), QXBaseTabItemViewController::kHeaderTag);
    EXPECT_EQ(pf::frame(band), QRectF(0, 0, 320, 64));
    EXPECT_EQ(pf::backgroundColor(band), kBlue);
    EXPECT_EQ(ui::frame(ui::find("navTitle")), QRectF(0, 27, 320, 30));
    EXPECT_EQ(ui::text("navTitle"), "故障报修");
    EXPECT_EQ(pf::frame(page->leftButton()), QRectF(0, 0, 64, 64));
    // x = 320 - 64 = 256, which puts the repair button flush with the right edge of the 320-wide
    // screen.
    EXPECT_EQ(pf::frame(page->rightButton()), QRectF(256, 30, 64, 30));
    EXPECT_EQ(page->rightButton()->currentTitle(), "报修");

    ASSERT_TRUE(ui::tap(page->leftButton()));
    EXPECT_TRUE(page->navigations.isEmpty()) << "the base's back button does nothing";
    // The back tap leaves the page as root, so the base does no navigation of its own.
    EXPECT_EQ(root(), page);
    ASSERT_TRUE(ui::tap(page->rightButton()));
    ASSERT_EQ(page->navigations.size(), 1);
    EXPECT_EQ(page->navigations[0].first, -21);
    EXPECT_FALSE(page->navigations[0].second.isValid());
}

TEST_F(FunctionPageBaseTest, OneOverlayPerRequestAndTheReplyTakesItAway) {
    page->BeginRequest();
    page->BeginRequest();
    int overlays = 0;
    // Counting subviews by tag, rather than calling overlay(), shows that the second BeginRequest
    // added no second overlay.
    for (QWidget* v : pf::subviews(page->view())) overlays += pf::tag(v) == QXBaseTabItemViewController::kOverlayTag;
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(pf::frame(overlay()), QRectF(0, 0, 320, 568));
    EXPECT_DOUBLE_EQ(pf::alpha(overlay()), 0.1);
    // 140 = (320 - 40) / 2 and 264 = (568 - 40) / 2, so the indicator is centred on the
    // full-screen overlay.
    EXPECT_EQ(pf::frame(page->activityIndicator()), QRectF(140, 264, 40, 40));
    EXPECT_TRUE(page->activityIndicator()->isAnimating());
    EXPECT_NE(pf::Touch::whyUntouchable(page->rightButton()), "") << "the overlay takes the touches";

    page->FailedRequest("0");
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(ui::alerts().isEmpty()) << "the base's failure shows nothing";
    page->BeginRequest(); // straight after: a new overlay
    ASSERT_NE(overlay(), nullptr);
    page->SuccessRequest("<x/>");
    EXPECT_EQ(overlay(), nullptr);
    // Called with no overlay present, the test only requires that this does not fail.
    page->ViewDidFinishLoad(); // without an overlay: nothing
}

TEST_F(FunctionPageBaseTest, FailAlertAndSkinOnAppearance) {
    page->FailAlertView("服务器繁忙");
    EXPECT_EQ(ui::alerts(), QStringList{"提示信息|服务器繁忙|确定"});
    ui::pressAlert(0);

    registerStandIn("id_RootViewController");
    app()->setCurrentSkin("green");
    show("id_RootViewController");
    // The hub returns the same instance, and the header colour is reapplied from the green skin
    // when the page appears.
    show("id_QXFaultRepairViewController");
    ASSERT_EQ(root(), page) << "kept";
    EXPECT_EQ(pf::backgroundColor(pf::viewWithTag(page->view(), QXBaseTabItemViewController::kHeaderTag)), kGreen);
}
