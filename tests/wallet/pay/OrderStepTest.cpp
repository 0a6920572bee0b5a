/*
 * Checks the order step that opens the pay-method chooser: which request each known flag sends,
 * and what the entity keeps from the reply. It also checks that an unknown flag does nothing, how
 * refusals and failures are shown, and that the entry object need not outlive its call.
 */
#include "AlertView.h"
#include "WalvexPayPages.h"
#include "WalvexPaySDK.h"
#include "PayTest.h"
#include "WalvexUserEntity.h"

namespace {

class OrderStepTest : public PayTest {};

TEST_F(OrderStepTest, EveryKnownFlagOpensTheChooserWithTheOrderInTheEntity) {
    // The request is picked without case: ldt and LDT send commonpay/topay, sc sends
    // transferordersforcd, and sl falls to towebpayorder.
    for (const char* flag : {"ldt", "LDT", "sc", "sl"}) {
        SCOPED_TRACE(flag);
        // Requests are cleared each round so that exactly one is counted per order.
        wallet->clearReceived();
        makeOrder(flag, 1234);
        ASSERT_EQ(topClass(), "nonassociationMainViewController");
        const auto& received = wallet->received();
        ASSERT_EQ(received.size(), 1);
        const QString lower = QString::fromLatin1(flag).toLower();
        EXPECT_EQ(received[0].operation, lower == "ldt" ? "commonpay/topay"
                                         : lower == "sc" ? "consumemob/transferordersforcd"
                                                         : "consumemob/towebpayorder");
        const WalvexUserEntity& entity = WalvexUserEntity::Instance();
        EXPECT_EQ(entity.sFlag, flag); // kept as the host gave it
        // The amount stays in fen as text, 1234, and shows as 12.34元.
        EXPECT_EQ(entity.PAYAMOUNT, "1234");
        EXPECT_FALSE(entity.ordNo.isEmpty());
        EXPECT_EQ(entity.ACCESSMERCHANTNO, "888000000000001");
        EXPECT_TRUE(entity.SESSIONID && !entity.SESSIONID->isEmpty());
        EXPECT_EQ(textOnTop("MoneyAmount"), "12.34元");
        EXPECT_EQ(textOnTop("OrderNum"), entity.ordNo);
        // The merchant name follows the exact flag.
        EXPECT_EQ(textOnTop("merchantName"), QString(flag) == "ldt" ? "澜电通" : "澜商城");
        // backBtn closes the module without telling the host anything, as the final check shows.
        ASSERT_TRUE(tapOnTop("backBtn"));
        EXPECT_EQ(module(), nullptr);
    }
    EXPECT_TRUE(payStatus.isEmpty());
}

TEST_F(OrderStepTest, UnknownFlagSendsNothing) {
    makeOrder("alipay");
    EXPECT_TRUE(wallet->received().isEmpty());
    EXPECT_EQ(module(), nullptr);
    EXPECT_TRUE(ui::alerts().isEmpty());
    // The flag is stored even though no request is sent.
    EXPECT_EQ(WalvexUserEntity::Instance().sFlag, "alipay");
}

TEST_F(OrderStepTest, RefusalsAndFailuresShowTheirAlertAndOpenNothing) {
    struct Case {
        const char* name;
        std::function<void()> arm;
        QStringList alerts;
    } cases[] = {
        {"MCA00001", [this] { wallet->setFailure("commonpay/topay", "MCA00001", "订单信息有误"); }, {}},
        {"MCA00002", [this] { wallet->setFailure("commonpay/topay", "MCA00002", "会话超时"); },
         {"警告|操作超时,请重新登录|确定"}},
        {"refused", [this] { wallet->setFailure("commonpay/topay", "MCA20009", "订单已失效"); }, {"订单已失效||确定"}},
        {"not json", [this] { wallet->setFault("commonpay/topay", sd::WalletService::Fault::NotJson); },
         {"|网络异常!|确定"}},
        // This application's own channel tells the customer about a lost connection too.
        {"transport", [this] { wallet->setFault("commonpay/topay", sd::WalletService::Fault::Drop, -1); },
         {"请检查您当前网络||确定"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case arms one fault on commonpay/topay, orders, and checks the alerts; MCA00001
        // shows none at all.
        c.arm();
        makeOrder("ldt");
        EXPECT_EQ(ui::alerts(), c.alerts);
        EXPECT_EQ(module(), nullptr);
        // Alerts and faults are cleared so nothing from one case reaches the next.
        pf::AlertView::dismissAll();
        wallet->clearFaults();
    }
    EXPECT_TRUE(payStatus.isEmpty());
}

TEST_F(OrderStepTest, TheEntryObjectMayGoRightAfterTheCall) {
    {
        // The SDK object is destroyed at the closing brace, before settle() runs, yet the chooser
        // still shows the 500 fen order as 5.00元.
        WalvexPaySDK sdk;
        sdk.sFlag = "ldt";
        sdk.orderxml = WalvexPayPages::demoOrder(500);
        sdk.makeOrder(host);
    }
    settle();
    EXPECT_EQ(topClass(), "nonassociationMainViewController");
    EXPECT_EQ(textOnTop("MoneyAmount"), "5.00元");
}

} // namespace
