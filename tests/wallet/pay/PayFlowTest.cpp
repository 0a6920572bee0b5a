/*
 * Runs payments on the wallet pay screen end to end against the wallet double. These cover balance
 * and quick card payments, the code that must belong to the chosen card, and the order states that
 * pick the result screen. They also cover an unknown state, a second payment from the same screen,
 * an expired session, the balance compared with the order in fen, and the method chooser. Each
 * test reads the screen by object name, the requests the double received, and payStatus, the list
 * of outcomes the host was told.
 */
#include "AlertView.h"
#include "Button.h"
#include "NavigationController.h"
#include "PayTest.h"
#include "ViewFrame.h"
#include "WalvexCustomAlertView.h"
#include "WalvexUserEntity.h"

namespace {

class PayFlowTest : public PayTest {};

TEST_F(PayFlowTest, BalancePaymentEndsOnTheSuccessScreenAndTellsTheHostOnce) {
    // The order is 1234 fen against the 52080 fen demo balance, which shows as 520.80元.
    reachPayScreen(1234);
    EXPECT_EQ(textOnTop("tailLabel"), "520.80元");
    EXPECT_EQ(textOnTop("MoneyAmount"), "12.34元");
    ASSERT_TRUE(tapOnTop("selectedBtn"));
    openConfirmation();
    enterPassword();
    confirmWithCode();
    ASSERT_EQ(topClass(), "WalvexPaySucceedController");
    EXPECT_EQ(textOnTop("headline"), "支付成功");
    EXPECT_EQ(textOnTop("vouNUm"), "12.34");
    EXPECT_EQ(textOnTop("oderId"), WalvexUserEntity::Instance().ordNo);
    EXPECT_TRUE(textOnTop("payNo").startsWith("P"));
    EXPECT_EQ(textOnTop("payNum"), "澜电通");
    EXPECT_EQ(payStatus, QStringList{"succeed"});
    // The double's balance falls by the order, 52080 - 1234 = 50846, with one charge for the
    // order.
    EXPECT_EQ(wallet->balanceFen(sd::WalletService::kDemoPhone), 52080 - 1234);
    EXPECT_EQ(wallet->chargesOf(WalvexUserEntity::Instance().ordNo), 1);

    // What the service received: the session of the sign-in, the order, the sealed password, the code.
    const auto& last = wallet->received().last();
    EXPECT_EQ(last.operation, "consumemob/orderpay");
    EXPECT_EQ(last.data.value("MSGPSW").toString(), sd::WalletService::kSmsCode);
    // PAY_PWD arrives sealed, so the double opens it to compare it with the demo pay password.
    EXPECT_EQ(wallet->openPassword(last.data.value("PAY_PWD").toString()), QByteArray("123456"));

    // The module stays open through 4.9 seconds; the last 0.1 closes it and clears the sign-in,
    // and ten more seconds tell the host nothing new.
    advance(4.9);
    EXPECT_NE(module(), nullptr);
    advance(0.1);
    EXPECT_EQ(module(), nullptr); // closed at the fifth tick
    EXPECT_FALSE(WalvexUserEntity::Instance().hadLogin);
    advance(10);
    EXPECT_EQ(payStatus, QStringList{"succeed"});
}

TEST_F(PayFlowTest, QuickPaymentWithItsCardsCodeShowsTheOrderAndMerchantNumbers) {
    reachPayScreen();
    chooseCard(1);
    EXPECT_EQ(textOnTop("bankTailNumberLabel"), "尾号 ( 7890 )"); // tail of the credit card
    openConfirmation();
    enterPassword();
    const auto& code = wallet->received().last();
    EXPECT_EQ(code.data.value("CARDID").toString(), "C0002");
    // The code request for a card names its CARDID with USETYP 5, and the payment sent after
    // confirm names the same card.
    EXPECT_EQ(code.data.value("USETYP").toString(), "5");
    confirmWithCode();
    ASSERT_EQ(topClass(), "WalvexPaySucceedController");
    const WalvexUserEntity& entity = WalvexUserEntity::Instance();
    EXPECT_EQ(textOnTop("oderId"), entity.ordNo);
    EXPECT_EQ(textOnTop("payNo"), "888000000000001");
    // The entity keeps order status 02 and a payment transaction number from the reply.
    EXPECT_EQ(entity.orderStatus, "02");
    EXPECT_FALSE(entity.PAYTXNO.isEmpty());
    EXPECT_EQ(wallet->received().last().data.value("CARDID").toString(), "C0002");
    EXPECT_EQ(payStatus, QStringList{"succeed"});
}

TEST_F(PayFlowTest, QuickPaymentNeedsACodeAskedForTheSameCard) {
    reachPayScreen();
    chooseCard(0);
    openConfirmation();
    // The false argument leaves the code unasked, so confirm only alerts.
    enterPassword(QString::fromLatin1(sd::WalletService::kDemoPayPassword), false);
    confirmWithCode();
    EXPECT_EQ(ui::alerts(), QStringList{"请点击按钮获取校验码!||确定"});
    press(0);

    // A code asked for card 0 is no code for card 1.
    ASSERT_TRUE(tapOnTop("capBtn"));
    press(0);
    ASSERT_TRUE(tapOnTop("alertCancel"));
    chooseCard(1);
    openConfirmation();
    enterPassword(QString::fromLatin1(sd::WalletService::kDemoPayPassword), false);
    // The request count taken before confirm proves that card 1 sends no payment with card 0's
    // code.
    const int sent = int(wallet->received().size());
    confirmWithCode();
    EXPECT_EQ(ui::alerts(), QStringList{"请点击按钮获取校验码!||确定"});
    press(0);
    EXPECT_EQ(wallet->received().size(), sent);

    // Card 0 again: its code carries over into a new alert.
    ASSERT_TRUE(tapOnTop("alertCancel"));
    chooseCard(0);
    openConfirmation();
    enterPassword(QString::fromLatin1(sd::WalletService::kDemoPayPassword), false);
    confirmWithCode();
    EXPECT_EQ(topClass(), "WalvexPaySucceedController");
}

TEST_F(PayFlowTest, OrderStatesOfTheServiceLeadToTheirScreens) {
    struct Case {
        const char* status;
        const char* screen;
        const char* headline;
        const char* told;
    } cases[] = {
        {"04", "WalvexPaySucceedController", "订单处理中...........", "succeed"},
        {"03", "WalvexPayFailedViewController", "支付失败", "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // payStatus is cleared each round so each case sees only its own outcome.
        payStatus.clear();
        reachPayScreen();
        wallet->setPayOutcome(c.status);
        ASSERT_TRUE(tapOnTop("selectedBtn"));
        openConfirmation();
        enterPassword();
        confirmWithCode();
        ASSERT_EQ(topClass(), c.screen);
        EXPECT_EQ(textOnTop("headline"), c.headline);
        if (QString(c.status) == "03") { EXPECT_EQ(textOnTop("payNum"), "银行扣款失败"); }
        EXPECT_EQ(payStatus, QStringList{c.told});
        // doneBtn closes the module and tells the host nothing further.
        ASSERT_TRUE(tapOnTop("doneBtn"));
        EXPECT_EQ(module(), nullptr);
        EXPECT_EQ(payStatus, QStringList{c.told});
    }
}

TEST_F(PayFlowTest, AnAnswerWithoutAKnownStateSaysSoAndThePayButtonStaysForAnotherTry) {
    reachPayScreen();
    wallet->setPayOutcome("99");
    ASSERT_TRUE(tapOnTop("selectedBtn"));
    openConfirmation();
    enterPassword();
    confirmWithCode();
    // An unknown state keeps the pay screen, with the custom alert closed and the host told
    // pending.
    EXPECT_EQ(topClass(), "NonassocialPayMainViewController");
    EXPECT_EQ(ui::find("WalvexCustomAlertView", topView()), nullptr);
    EXPECT_EQ(ui::alerts(), QStringList{"支付结果待确认，请勿重复支付||确定"});
    EXPECT_EQ(payStatus, QStringList{"pending"}); // the host hears that the outcome is open
}

TEST_F(PayFlowTest, APaidOrderIsNotPaidAgainFromTheSameScreen) {
    reachPayScreen();
    ASSERT_TRUE(tapOnTop("selectedBtn"));
    openConfirmation();
    enterPassword();
    confirmWithCode();
    ASSERT_EQ(topClass(), "WalvexPaySucceedController");
    // Back on the pay screen beneath, the confirm button no longer pays.
    auto* nav = qobject_cast<pf::NavigationController*>(module());
    // Popping the success screen returns to the pay screen, whose confirm button is now disabled.
    nav->popViewController(false);
    settle();
    ASSERT_EQ(topClass(), "NonassocialPayMainViewController");
    auto* confirm = qobject_cast<pf::Button*>(ui::find("tureBtn", topView()));
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled());
}

TEST_F(PayFlowTest, SessionTimeOutReturnsToTheWalletLogin) {
    reachPayScreen();
    ASSERT_TRUE(tapOnTop("selectedBtn"));
    openConfirmation();
    enterPassword();
    // Sessions expire after the password and before the code, so the timeout is met on confirming.
    wallet->expireSessions();
    confirmWithCode();
    EXPECT_EQ(ui::alerts(), QStringList{"警告|操作超时,请重新登录|确定"});
    press(0);
    // Pressing the timeout alert leaves the module on StandInLogin.
    EXPECT_EQ(topClass(), "StandInLogin");
}

TEST_F(PayFlowTest, BalanceIsComparedWithTheOrderInFen) {
    struct Case {
        qint64 order, balance;
        bool chosen;
    } cases[] = {{1234, 1230, false}, {1230, 1230, true}, {1250, 1299, true}, {1300, 1299, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        wallet->setBalanceFen(sd::WalletService::kDemoPhone, c.balance);
        reachPayScreen(c.order);
        ASSERT_TRUE(tapOnTop("selectedBtn"));
        auto* check = qobject_cast<pf::Button*>(ui::find("selectedBtn", topView()));
        EXPECT_EQ(check->isSelected(), c.chosen);
        EXPECT_EQ(ui::alerts(), c.chosen ? QStringList() : QStringList{"账户余额不足!||确定"});
        // Each round closes its alerts and its module and resets hadLogin before the next order.
        pf::AlertView::dismissAll();
        module()->dismissViewController(false);
        WalvexUserEntity::Instance().hadLogin = false;
        settle();
    }
}

TEST_F(PayFlowTest, ChooserGuidesTheChoiceAndClosesWithoutAnAnswer) {
    makeOrder();
    // Tapping bankPayRow twice leaves no method marked, so confirm alerts.
    ASSERT_TRUE(tapOnTop("bankPayRow"));
    ASSERT_TRUE(tapOnTop("bankPayRow"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"请选择一种支付方式！||确定"});
    press(0);
    ASSERT_TRUE(tapOnTop("bankPayRow"));
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    // With the wallet row tapped last, exactly two marks exist and only the one tagged -2 is
    // selected.
    auto marks = topView()->findChildren<pf::Button*>("statusBtn");
    ASSERT_EQ(marks.size(), 2);
    for (pf::Button* mark : marks) EXPECT_EQ(mark->isSelected(), pf::tag(mark) == -2);
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    ASSERT_TRUE(tapOnTop("bankPayRow"));
    // Bank row then confirm opens StandInBankList with the title and the 12.34 amount as
    // properties.
    ASSERT_TRUE(tapOnTop("tureBtn"));
    ASSERT_EQ(topClass(), "StandInBankList");
    EXPECT_EQ(top()->property("titleOfBank").toString(), "银行卡支付");
    EXPECT_EQ(top()->property("payMoneyNum").toString(), "12.34");
    qobject_cast<pf::NavigationController*>(module())->popViewController(false);
    settle();

    // Signed in once, "其他支付方式" and back to the wallet go straight to the pay screen.
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    ASSERT_TRUE(tapOnTop("standInLogin"));
    ASSERT_TRUE(tapOnTop("otherBtn"));
    ASSERT_EQ(topClass(), "nonassociationMainViewController");
    ASSERT_TRUE(tapOnTop("tureBtn"));
    EXPECT_EQ(topClass(), "NonassocialPayMainViewController");
    ASSERT_TRUE(tapOnTop("otherBtn"));

    // backBtn closes the module, clears the sign-in and tells the host nothing.
    ASSERT_TRUE(tapOnTop("backBtn"));
    EXPECT_EQ(module(), nullptr);
    EXPECT_FALSE(WalvexUserEntity::Instance().hadLogin);
    EXPECT_TRUE(payStatus.isEmpty());
}

} // namespace
