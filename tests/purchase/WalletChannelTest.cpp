// The purchase screen's wallet channel with the wallet module the application links: the
// signed order is handed to the module, paid from the wallet balance after a real sign-in,
// and the purchase shows its own success.
#include <QRegularExpression>
#include "AppDelegate.h"
#include "Button.h"
#include "NotificationCenter.h"
#include "CardWritingService.h"
#include "PurchaseService.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "WalletPurchaseTestSupport.h"
#include "WalletService.h"
#include "WalvexUserEntity.h"
#include "Window.h"

namespace {

class WalletChannel : public WalletPurchaseTest {
protected:
    // On the wallet module's first screen: signs the demo wallet account in and pays the
    // order of `amount` from the balance, up to the module's success screen.
    void payFromTheBalance(const QString& amount) {
        ASSERT_EQ(topClass(), "nonassociationMainViewController") << alertsText().toStdString();
        ASSERT_TRUE(tapOnTop("walletPayRow"));
        ASSERT_TRUE(tapOnTop("tureBtn"));
        ASSERT_EQ(topClass(), "WalvexLoginController");
        ASSERT_TRUE(typeOnTop("phoneNum", QString::fromLatin1(sd::WalletService::kDemoPhone)));
        ASSERT_TRUE(typeOnTop("_passfield", QString::fromLatin1(sd::WalletService::kDemoLoginPassword)));
        ASSERT_TRUE(tapOnTop("loginBtn"));
        ASSERT_EQ(topClass(), "NonassocialPayMainViewController") << alertsText().toStdString();
        EXPECT_EQ(ui::text(onTop("MoneyAmount")), amount);

        ASSERT_TRUE(tapOnTop("selectedBtn"));
        ASSERT_TRUE(tapOnTop("tureBtn"));
        ASSERT_TRUE(onTop("WalvexCustomAlertView")) << alertsText().toStdString();
        ASSERT_TRUE(typeOnTop("password", QString::fromLatin1(sd::WalletService::kDemoPayPassword)));
        ASSERT_TRUE(tapOnTop("capBtn"));
        pressAlert(0);
        ASSERT_TRUE(typeOnTop("captcha", QString::fromLatin1(sd::WalletService::kSmsCode)));
        ASSERT_TRUE(tapOnTop("alertConfirm"));
        ASSERT_EQ(topClass(), "WalvexPaySucceedController") << alertsText().toStdString();
    }
};

} // namespace

TEST_F(WalletChannel, APurchasePaidFromTheWalletBalanceEndsInThePurchasesSuccess) {
    int told = 0;
    pf::NotificationCenter::defaultCenter().addObserver(AppDelegate::App()->window(), QStringLiteral("payStatus"),
                                                        [&told](const pf::Notification&) { ++told; });
    auto* page = open<QXBuyWapViewController>(QXBuyWapViewController::kIdentifier,
                                              QStringList{kPostpaid, "994210101", "13800138000", "00", "01", "王建国"});
    ASSERT_TRUE(page);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(ui::tap(QXBuyWapViewController::kWalletTag));
    ASSERT_TRUE(settle());
    typeAmount(QStringLiteral("20"));
    ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
    ASSERT_TRUE(settle());
    settleWallet();

    ASSERT_NO_FATAL_FAILURE(payFromTheBalance(QStringLiteral("20.00元")));
    const QString order = WalvexUserEntity::Instance().ordNo;
    EXPECT_EQ(wallet->chargesOf(order), 1);
    EXPECT_EQ(wallet->balanceFen(sd::WalletService::kDemoPhone), 52080 - 2000);

    // The module closes itself; the purchase screen shows its success once.
    advance(5);
    settleWallet();
    EXPECT_EQ(rootPage(), page);
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ui::text(QStringLiteral("successText")), QStringLiteral("澜易付购电成功"));
    EXPECT_FALSE(ui::find<pf::Button>(QStringLiteral("btnPay"))->isEnabled());
    EXPECT_EQ(wallet->chargesOf(order), 1);
}

// A card-meter purchase: the card is read on the purchase screen, the purchase is paid from
// the wallet, and the card panel the success opens finds the payment at the card-writing
// service (the wallet service tells the utility of every paid order) and writes it once.
TEST_F(WalletChannel, ACardMeterPurchasePaidFromTheWalletIsWrittenOntoTheCardOnce) {
    auto* buy = open<QXBuyViewController>(QXBuyViewController::kIdentifier);
    ASSERT_TRUE(settle());
    buy->didSelectRowAtIndexPath(nullptr, {0, 1});
    ASSERT_TRUE(ui::tap(QStringLiteral("btnCheck")));
    ASSERT_TRUE(runUntil([] { return !ui::alerts().isEmpty(); }));
    ASSERT_TRUE(ui::pressAlert(1));
    ASSERT_TRUE(runUntil([] { return qobject_cast<QXBuyWapViewController*>(rootPage()) != nullptr; }));
    auto* page = qobject_cast<QXBuyWapViewController*>(rootPage());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(ui::tap(QXBuyWapViewController::kWalletTag));
    ASSERT_TRUE(settle());
    typeAmount(QStringLiteral("30"));
    ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
    ASSERT_TRUE(settle());
    settleWallet();
    ASSERT_NO_FATAL_FAILURE(payFromTheBalance(QStringLiteral("30.00元")));
    advance(5);
    settleWallet();
    ASSERT_EQ(rootPage(), page);
    ASSERT_EQ(purchases->charges().size(), 1) << "the utility knows of the payment";
    EXPECT_EQ(ui::text(QStringLiteral("successText")), QStringLiteral("澜易付购电成功"));

    ASSERT_TRUE(ui::tap(QStringLiteral("btnSuccessOk")));
    ASSERT_TRUE(run("btnReadCard"));
    EXPECT_TRUE(ui::text(QStringLiteral("tvLog")).contains(QStringLiteral("购电金额：30.00元")))
        << ui::text(QStringLiteral("tvLog")).toStdString();
    closeAlerts();
    ASSERT_TRUE(run("btnWriteCard"));
    EXPECT_TRUE(alertsText().contains(QStringLiteral("写购电卡成功，请插表完成充值！"))) << alertsText().toStdString();
    // 50.00 yuan and three purchases on the card before; now 30.00 yuan, the fourth.
    EXPECT_EQ(reader->card().file(0x82).toHex().toUpper(), QByteArray("00000BB800000004"));
    EXPECT_EQ(cards->issued(kCardMeter).size(), 1);
    EXPECT_TRUE(cards->pending(kCardMeter).isEmpty());

    EXPECT_EQ(cards->records().filter(QRegularExpression(QStringLiteral("^\\d{10}\\|52\\|"))).size(), 1);
    EXPECT_EQ(purchases->charges().size(), 1);
}
