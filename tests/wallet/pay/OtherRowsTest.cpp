/*
 * Builds single table cells outside any screen: the order header row, which names the merchant
 * from the entity's flag, and the debit and credit header rows with their arrows and select
 * buttons.
 */
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "QxTest.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexOrderMoneyCell.h"
#include "WalvexQuickCreditPayCell.h"
#include "WalvexQuickDebitPayCell.h"
#include "WalvexPayment.h"
#include "WalvexUserEntity.h"

namespace {

class OtherRowsTest : public QxTest {};

TEST_F(OtherRowsTest, OrderHeaderNamesTheMerchantByChannel) {
    const struct {
        const char* flag;
        const char* merchant;
    } cases[] = {{"ldt", "澜电通"}, {"sc", "澜商城"}, {"LDT", "澜商城"}, {"", "澜商城"}};
    for (const auto& c : cases) {
        WalvexUserEntity::Instance().sFlag = QString::fromUtf8(c.flag);
        WalvexOrderMoneyCell row(pf::TableViewCell::Style::Default, QStringLiteral("OrderMoneyCell"));
        EXPECT_EQ(ui::text(ui::find("merchantName", &row)), QString::fromUtf8(c.merchant)) << c.flag;
        EXPECT_EQ(ui::frame(row.orderMoney), QRectF(135, 50, 152, 20));
    }
    // The singletons are cleared so the flag set here does not reach later tests.
    WalvexUserEntity::Instance().clear();
    WalvexPayment::instance().clear();
}

TEST_F(OtherRowsTest, PayMethodHeaderRowsTurnTheirArrow) {
    WalvexQuickDebitPayCell debit(pf::TableViewCell::Style::Default, QStringLiteral("d"));
    WalvexQuickCreditPayCell credit(pf::TableViewCell::Style::Default, QStringLiteral("c"));
    const QImage down = WalvexLook::image(QStringLiteral("pull_down_btn@2x.png")).toImage();
    const QImage up = WalvexLook::image(QStringLiteral("pull_up_btn@2x.png")).toImage();
    // The two arrow images must differ, or the checks below would prove nothing.
    ASSERT_NE(down, up);
    EXPECT_EQ(debit.arrowImageView->image().toImage(), down);
    debit.changeArrowWithUp(true);
    EXPECT_EQ(debit.arrowImageView->image().toImage(), up);
    debit.changeArrowWithUp(false);
    EXPECT_EQ(debit.arrowImageView->image().toImage(), down);
    // The credit row's button stands outside the row.
    EXPECT_EQ(ui::frame(credit.btnSelect), QRectF(-200, 12, 27, 26));
    EXPECT_EQ(ui::frame(debit.btnSelect), QRectF(20, 12, 27, 26));
}

} // namespace
