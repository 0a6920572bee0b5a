/*
 * Tests the result screens and list rows on their own, without going through the payment flow.
 * showResult builds a minimal module by hand: a blank page inside a navigation controller
 * presented over host, with the screen under test pushed on top. The fixture's module(), top() and
 * payStatus listener therefore work as they do after a real payment. The row test builds the
 * header and cells directly and checks their frames and texts against fixed numbers.
 */
#include "BtnTableViewCell.h"
#include "Button.h"
#include "Label.h"
#include "NavigationController.h"
#include "PayTest.h"
#include "Screen.h"
#include "ViewFrame.h"
#include "WalvexPayFailedViewController.h"
#include "WalvexPaySucceedController.h"
#include "WalvexUserEntity.h"
#include "WalxevSectionView.h"
#include "normalTableViewCell.h"

namespace {

class ScreensTest : public PayTest {
protected:
    // The result screen as the module's second screen, over the host.
    void showResult(pf::ViewController* screen) {
        auto* below = new pf::ViewController;
        auto* nav = new pf::NavigationController(below, host);
        // Presented and pushed without animation, then settled, so the screen has appeared, and
        // posted its status, by the return.
        host->presentViewController(nav, false);
        nav->pushViewController(screen, false);
        settle();
    }
};

// Each case feeds amountText a raw string. Empty and non-numeric text give 0.00, whole numbers
// gain two decimals, and 0.015 rounds to 0.02 at the second place.
TEST_F(ScreensTest, SucceedScreenAmountIsTheDecimalTextWithTwoPlaces) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"12.5", "12.50"}, {"12.34", "12.34"}, {"", "0.00"}, {"abc", "0.00"}, {"7", "7.00"}, {"0.015", "0.02"},
        {"99999999.99", "99999999.99"},
    };
    for (const Case& c : cases) EXPECT_EQ(WalvexPaySucceedController::amountText(c.in), c.out) << c.in;
}

// With the LDT flag and a logged-in user, the status must be posted when the screen first appears
// and not again when it reappears after a pushed page is popped.
TEST_F(ScreensTest, ResultIsPostedOnceAndTheModuleClosesOnce) {
    WalvexUserEntity::Instance().sFlag = "LDT";
    WalvexUserEntity::Instance().hadLogin = true;
    auto* screen = new WalvexPaySucceedController;
    screen->messageStr = WalvexPaySucceedController::kProcessing;
    screen->payNumStr = "12.5";
    showResult(screen);
    EXPECT_EQ(payStatus, QStringList{"succeed"});
    EXPECT_EQ(textOnTop("payNum"), "澜商城"); // only the exact flag names this application
    EXPECT_EQ(textOnTop("vouNUm"), "12.50");
    EXPECT_EQ(textOnTop("headline"), "订单处理中...........");
    // Shown again (a page pushed over it and gone): no second answer.
    auto* nav = qobject_cast<pf::NavigationController*>(module());
    nav->pushViewController(new pf::ViewController, false);
    nav->popViewController(false);
    settle();
    EXPECT_EQ(payStatus, QStringList{"succeed"});
    // At 4.9 seconds the screen is still up, so doneBtn closes the module by hand; hadLogin going
    // false shows that the closing ran.
    advance(4.9);
    ASSERT_TRUE(tapOnTop("doneBtn"));
    EXPECT_EQ(module(), nullptr);
    EXPECT_FALSE(WalvexUserEntity::Instance().hadLogin);
    // hadLogin is set again only as a marker: if a timer closed the module a second time, it would
    // be cleared again.
    WalvexUserEntity::Instance().hadLogin = true;
    advance(10); // no later tick closes anything again
    EXPECT_TRUE(WalvexUserEntity::Instance().hadLogin);
    EXPECT_EQ(payStatus, QStringList{"succeed"});
}

// The failed screen posts fail when it appears, and with no tap the module closes by itself after
// five seconds.
TEST_F(ScreensTest, FailedScreenShowsTheReasonAndSerial) {
    auto* screen = new WalvexPayFailedViewController;
    screen->failStr = "银行扣款失败";
    screen->payNo = "888000000000001";
    showResult(screen);
    EXPECT_EQ(payStatus, QStringList{"fail"});
    EXPECT_EQ(textOnTop("headline"), "支付失败");
    EXPECT_EQ(textOnTop("payNum"), "银行扣款失败");
    EXPECT_EQ(textOnTop("vouNUm"), "888000000000001");
    advance(5);
    EXPECT_EQ(module(), nullptr);
}

TEST_F(ScreensTest, RowsLayOutFromTheScreenWidth) {
    // A 10-by-10 frame comes out 320 by 50, so the header's size does not follow the frame it is
    // given.
    WalxevSectionView header(QRectF(5, 5, 10, 10), {}, {}, host);
    EXPECT_EQ(pf::size(&header), QSizeF(320, 50));
    EXPECT_FALSE(header.fontSelectedBtn->isEnabled());

    normalTableViewCell row(pf::TableViewCell::Style::Default, "normal", host, {}, -1);
    EXPECT_EQ(pf::width(row.mainLabel), 220);
    EXPECT_EQ(pf::centerX(row.mainLabel), 170);
    EXPECT_EQ(pf::centerX(row.statusBtn), 285);
    EXPECT_EQ(pf::tag(row.statusBtn), -1);

    // With btn "1", the add label names the card kind, or quick card when bank is empty; btn "0"
    // shows the confirm bar instead.
    struct Case { const char* btn; const char* bank; const char* shown; } cases[] = {
        {"1", "储蓄卡", "+添加储蓄卡"}, {"1", "信用卡", "+添加信用卡"}, {"1", "", "+添加快捷卡"}, {"0", "", "确认提交"},
    };
    for (const Case& c : cases) {
        BtnTableViewCell cell(pf::TableViewCell::Style::Default, "add", c.btn, c.bank);
        QWidget* label = ui::find(QString(c.btn) == "1" ? "addCardLabel" : "confirmBar", &cell);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(ui::text(label), c.shown);
    }
}

} // namespace
