#include "ImageView.h"
#include "PayTest.h"
#include "ViewFrame.h"
#include "WalvexPayCardCell.h"

namespace {

class CardLogosTest : public PayTest {};

TEST_F(CardLogosTest, PayScreenCardRowsShowTheirBanksLogos) {
    reachPayScreen();
    ASSERT_TRUE(tapOnTop("sectionView"));
    const QList<WalvexPayCardCell*> rows = cardRows();
    ASSERT_EQ(rows.size(), 2);
    // The demo account's debit card is of bank 102, its credit card of bank 308.
    EXPECT_TRUE(waitForBankLogo(rows[0]->BankLogo, "102"));
    EXPECT_TRUE(waitForBankLogo(rows[1]->BankLogo, "308"));
}

} // namespace
