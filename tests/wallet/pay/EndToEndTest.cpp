// The wallet's screens as the application links them (no stand-ins): an order handed to the
// module is paid from the balance after a real sign-in, against the wallet double.
#include "PayTest.h"
#include "QXPageHub.h"
#include "TextField.h"
#include "WalvexLoginPages.h"
#include "WalvexPayPages.h"
#include "WalvexUserEntity.h"

namespace {

class EndToEndTest : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        // The real account and pay screens replace the fixture's stand-ins.
        QXPageHub hub;
        WalvexLoginPages::registerPages(hub);
        WalvexPayPages::addScreens();
    }
};

TEST_F(EndToEndTest, BalancePaymentFromTheOrderStepThroughTheRealSignInToTheSuccessScreen) {
    makeOrder(QStringLiteral("ldt"), 2500);
    ASSERT_EQ(topClass(), "nonassociationMainViewController");
    ASSERT_TRUE(tapOnTop("walletPayRow"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    ASSERT_EQ(topClass(), "WalvexLoginController");

    ASSERT_TRUE(typeOnTop("phoneNum", QString::fromLatin1(sd::WalletService::kDemoPhone)));
    ASSERT_TRUE(typeOnTop("_passfield", QString::fromLatin1(sd::WalletService::kDemoLoginPassword)));
    ASSERT_TRUE(tapOnTop("loginBtn"));
    ASSERT_EQ(topClass(), "NonassocialPayMainViewController") << ui::alerts().join("\n").toStdString();
    EXPECT_TRUE(WalvexUserEntity::Instance().hadLogin);
    EXPECT_EQ(textOnTop("MoneyAmount"), "25.00元");
    EXPECT_EQ(textOnTop("tailLabel"), "520.80元");

    ASSERT_TRUE(tapOnTop("selectedBtn"));
    openConfirmation();
    enterPassword();
    confirmWithCode();
    ASSERT_EQ(topClass(), "WalvexPaySucceedController") << ui::alerts().join("\n").toStdString();
    EXPECT_EQ(textOnTop("vouNUm"), "25.00");
    EXPECT_EQ(payStatus, QStringList{"succeed"});
    const QString order = WalvexUserEntity::Instance().ordNo;
    EXPECT_EQ(wallet->chargesOf(order), 1);
    EXPECT_EQ(wallet->balanceFen(sd::WalletService::kDemoPhone), 52080 - 2500);

    advance(5);
    EXPECT_EQ(module(), nullptr);
    EXPECT_EQ(payStatus, QStringList{"succeed"});
    EXPECT_EQ(wallet->chargesOf(order), 1);
}

} // namespace
