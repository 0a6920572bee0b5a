#include "AlertView.h"
#include "Button.h"
#include "NavigationController.h"
#include "PasswordTextField.h"
#include "PayTest.h"
#include "TextField.h"
#include "WalvexCatalogue.h"
#include "WalvexCustomAlertView.h"
#include "WalvexPayStepViewController.h"
#include "WalvexUserEntity.h"

namespace {

class PayStepTest : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        reachPayScreen();
        ASSERT_TRUE(tapOnTop("selectedBtn"));
    }
    WalvexCustomAlertView* alert() { return qobject_cast<WalvexCustomAlertView*>(ui::find("WalvexCustomAlertView", topView())); }
};

TEST_F(PayStepTest, KeyReplyOpensTheAlertOnlyWithAKey) {
    wallet->setFailure("othermob/querydata", "MCA09999", "系统繁忙");
    ASSERT_TRUE(tapOnTop("tureBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"系统繁忙||确定"});
    EXPECT_EQ(alert(), nullptr);
    press(0);

    wallet->setFailure("othermob/querydata", "MCA00002", "会话超时");
    ASSERT_TRUE(tapOnTop("tureBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"警告|操作超时,请重新登录|确定"});
    EXPECT_EQ(alert(), nullptr);
    press(0);
    EXPECT_EQ(topClass(), "StandInLogin");
}

TEST_F(PayStepTest, TheAlertChecksItsEntriesBeforeTheScreenIsAsked) {
    openConfirmation();
    ASSERT_NE(alert(), nullptr);
    const int sent = int(wallet->received().size());
    ASSERT_TRUE(tapOnTop("alertConfirm"));
    EXPECT_EQ(ui::alerts(), QStringList{"提示|请填写正确的密码！|确定"});
    press(0);
    ASSERT_TRUE(tapOnTop("capBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"提示|请填写正确的密码！|确定"});
    press(0);
    ASSERT_TRUE(typeOnTop("password", "123456"));
    ASSERT_TRUE(tapOnTop("alertConfirm"));
    EXPECT_EQ(ui::alerts(), QStringList{"提示|请填写校验码|确定"});
    press(0);
    EXPECT_EQ(wallet->received().size(), sent);
    // At most six characters of code.
    ASSERT_TRUE(typeOnTop("captcha", "1234567"));
    EXPECT_EQ(alert()->captcha()->text(), "123456");
}

TEST_F(PayStepTest, CountdownRunsSixtySecondsAndBlocksASecondCode) {
    openConfirmation();
    enterPassword();
    EXPECT_TRUE(alert()->countdownRunning());
    advance(1);
    EXPECT_EQ(textOnTop("capBtn"), "59S重新获取");
    const int sent = int(wallet->received().size());
    ASSERT_TRUE(tapOnTop("capBtn"));
    EXPECT_EQ(wallet->received().size(), sent); // no second code while counting
    advance(58);
    EXPECT_EQ(textOnTop("capBtn"), "1S重新获取");
    advance(1);
    EXPECT_EQ(textOnTop("capBtn"), "获取校验码");
    EXPECT_FALSE(alert()->countdownRunning());
    EXPECT_EQ(alert()->messageNum(), 60);
}

TEST_F(PayStepTest, RefusedPaymentKeepsTheAlertOpenWithTheCodeButtonBack) {
    openConfirmation();
    enterPassword("654321");
    confirmWithCode();
    EXPECT_EQ(ui::alerts(), QStringList{"密码错误||确定"});
    press(0);
    ASSERT_NE(alert(), nullptr);
    EXPECT_FALSE(alert()->countdownRunning());
    EXPECT_EQ(textOnTop("capBtn"), "获取校验码");
    EXPECT_EQ(alert()->captcha()->text(), sd::WalletService::kSmsCode);

    // A refused code request says why and gives the button back too.
    wallet->setFailure("phonecodemob/sendphonecode", "MCA10005", "手机号码格式错误");
    ASSERT_TRUE(tapOnTop("capBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"手机号码格式错误||确定"});
    press(0);
    EXPECT_FALSE(alert()->countdownRunning());
}

// Once the payment left, a closed connection may hide a charge: the outcome is open.
TEST_F(PayStepTest, AConnectionLostAfterThePaymentLeftLeavesTheOutcomeOpen) {
    openConfirmation();
    enterPassword();
    wallet->setFault("consumemob/orderpay", sd::WalletService::Fault::Drop, -1);
    confirmWithCode();
    EXPECT_EQ(ui::alerts(), QStringList{"支付结果待确认，请勿重复支付||确定"});
    press(0);
    EXPECT_NE(alert(), nullptr);
    EXPECT_TRUE(alert()->countdownRunning());
    EXPECT_EQ(topClass(), "NonassocialPayMainViewController");
    wallet->clearFaults();
}

// However the second confirmation arrives, one order is paid by one request: the step
// itself refuses a payment while its previous one runs.
TEST_F(PayStepTest, ASecondConfirmationWhileThePaymentRunsSendsNothing) {
    openConfirmation();
    enterPassword();
    ASSERT_TRUE(typeOnTop("captcha", sd::WalletService::kSmsCode));
    auto* step = qobject_cast<WalvexPayStepViewController*>(top());
    ASSERT_TRUE(step);
    const QString digest = alert()->password()->getMeasureValue();
    step->sendPassWordWithLength(6, digest);
    step->sendPassWordWithLength(6, digest);
    settle();
    int payments = 0;
    for (const auto& r : wallet->received()) payments += r.operation == "consumemob/orderpay";
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(topClass(), "WalvexPaySucceedController") << ui::alerts().join("\n").toStdString();
}

// Once sent, a payment reaches its result screen and the host even when its pay screen
// left the stack while it ran. The answer is held until the screen has gone: a late answer
// by real time could come first on a slow machine.
TEST_F(PayStepTest, APaymentReachesItsResultAfterItsScreenLeft) {
    openConfirmation();
    enterPassword();
    ASSERT_TRUE(typeOnTop("captcha", sd::WalletService::kSmsCode));
    service.hold("POST", QStringLiteral("/%1.dom").arg(WalvexCatalogue::kOrderPay), 1);
    ASSERT_TRUE(ui::tap(ui::find("alertConfirm", topView())));
    ASSERT_TRUE(waitUntil([&] { return service.held() == 1; }));
    EXPECT_EQ(wallet->chargesOf(WalvexUserEntity::Instance().ordNo), 1);
    auto* nav = qobject_cast<pf::NavigationController*>(module());
    ASSERT_TRUE(nav);
    nav->popViewController(false);
    ASSERT_TRUE(awaitApplication()); // all but the held payment
    EXPECT_EQ(topClass(), "StandInLogin");
    service.releaseAll();
    settle();
    EXPECT_EQ(topClass(), "WalvexPaySucceedController") << ui::alerts().join("\n").toStdString();
    EXPECT_EQ(payStatus, QStringList{"succeed"});
}

TEST_F(PayStepTest, CancelClosesTheAlertAndConfirmingAgainOpensAFreshOne) {
    openConfirmation();
    ASSERT_TRUE(typeOnTop("password", "123"));
    ASSERT_TRUE(tapOnTop("alertCancel"));
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(ui::find("BGView", topView()), nullptr);
    openConfirmation();
    EXPECT_TRUE(alert()->password()->text().isEmpty());
}

TEST_F(PayStepTest, PasswordTheFieldCannotEncipherIsNotSent) {
    // Shorter than the field's minimum: the digest is there, the enciphered password is not.
    openConfirmation();
    ASSERT_TRUE(typeOnTop("password", "12"));
    const int sent = int(wallet->received().size());
    ASSERT_TRUE(tapOnTop("capBtn"));
    press(0);
    ASSERT_TRUE(typeOnTop("captcha", sd::WalletService::kSmsCode));
    ASSERT_TRUE(tapOnTop("alertConfirm"));
    EXPECT_EQ(ui::alerts(), QStringList{"请检查您的支付密码||确定"});
    for (int i = sent; i < wallet->received().size(); ++i)
        EXPECT_NE(wallet->received()[i].operation, "consumemob/orderpay");
}

} // namespace

// The alert goes as a platform alert does: the second click of a double click on 取消 is
// refused while it goes, so it never reaches 确认支付 beneath (no key request, no alert back).
TEST_F(PayStepTest, ADoubleClickOnCancelReachesNothingBeneath) {
    openConfirmation();
    const auto asked = wallet->received().size();
    EXPECT_TRUE(doubleClickWhileItMoves(ui::find("alertCancel", topView())));
    settle();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(ui::find("BGView", topView()), nullptr);
    EXPECT_EQ(wallet->received().size(), asked);
    EXPECT_EQ(ui::alerts(), QStringList());
}
