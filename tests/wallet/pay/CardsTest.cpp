/*
 * Drives the quick-pay card list of the wallet pay screen, which SetUp reaches before each test.
 * The section header folds and unfolds the card rows, and choosing a card and choosing the balance
 * undo each other. A swiped row is deleted only after its confirm alert, and a card marked as an
 * old binding is greyed and explains itself in a notice. The helpers read rows through cardRows()
 * and bound cards through the wallet double, so each test checks both what the screen shows and
 * which card ids stay bound to the demo phone.
 */
#include "AlertView.h"
#include "Button.h"
#include "NotificationCenter.h"
#include "PayTest.h"
#include "SwipeGestureRecognizer.h"
#include "ViewFrame.h"
#include "Label.h"
#include "WalvexPayCardCell.h"
#include "NavigationController.h"
#include "TableView.h"
#include "WalvexUserEntity.h"

namespace {

// Every test starts on the pay screen with the card list folded, as the first test's opening check
// shows.
class CardsTest : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        reachPayScreen();
    }
    // Joins each row's card-number label and type label with one space, in row order, so a whole
    // list can be compared in one expectation; a folded list gives an empty list.
    QStringList rowTexts() {
        QStringList texts;
        for (auto* r : cardRows()) texts << ui::text(r->bankNum) + " " + ui::text(r->bankType);
        return texts;
    }
    // Swipes the row left to reveal its delete button, taps it and checks for the one confirm
    // alert. It then presses the alert button at index answer: 0 keeps the card and 1 deletes it,
    // as the delete test shows. A failed ASSERT here leaves only this helper; the calling test
    // runs on.
    void deleteRow(int row, int answer) {
        ASSERT_TRUE(ui::swipe(cardRows()[row], pf::SwipeGestureRecognizer::Left));
        QWidget* button = ui::find("deleteCardBtn", cardRows()[row]);
        ASSERT_TRUE(button && pf::isShown(button));
        ASSERT_TRUE(ui::tap(button));
        ASSERT_EQ(ui::alerts(), QStringList{"提示|您确定要删除银行卡吗？|取消,确定"});
        press(answer);
    }
};

TEST_F(CardsTest, HeaderOpensAndClosesTheListOfQuickPayCards) {
    EXPECT_TRUE(cardRows().isEmpty());
    ASSERT_TRUE(tapOnTop("sectionView"));
    EXPECT_EQ(rowTexts(), (QStringList{"中国工商银行   ( 0123 ) 储蓄卡", "招商银行   ( 7890 ) 信用卡"}));
    EXPECT_NE(ui::find("addCardRow", topView()), nullptr);
    EXPECT_EQ(ui::text(ui::find("addCardLabel", topView())), "+添加快捷卡");
    ASSERT_TRUE(tapOnTop("sectionView"));
    EXPECT_TRUE(cardRows().isEmpty());
    // A card bound elsewhere reopens the list with the new list.
    pf::NotificationCenter::defaultCenter().post("BindCardSuccess");
    settle();
    // Two rows are shown again although the header was left folded.
    EXPECT_EQ(cardRows().size(), 2);
}

TEST_F(CardsTest, ChoosingACardAndTheBalanceExcludeEachOther) {
    chooseCard(0);
    auto* header = qobject_cast<pf::Button*>(ui::find("fontSelectedBtn", topView()));
    auto* balance = qobject_cast<pf::Button*>(ui::find("selectedBtn", topView()));
    EXPECT_TRUE(header->isEnabled() && header->isSelected());
    EXPECT_EQ(textOnTop("bankTailNumberLabel"), "尾号 ( 0123 )");
    // Taking the balance selects its button, disables and deselects the card header, and blanks
    // the tail label.
    ASSERT_TRUE(tapOnTop("selectedBtn"));
    EXPECT_TRUE(balance->isSelected());
    header = qobject_cast<pf::Button*>(ui::find("fontSelectedBtn", topView()));
    EXPECT_FALSE(header->isEnabled() || header->isSelected());
    EXPECT_EQ(textOnTop("bankTailNumberLabel"), "");
    // Opening the list clears the method; confirming then asks for one.
    ASSERT_TRUE(tapOnTop("sectionView"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"请选择一种支付方式||确定"});
}

TEST_F(CardsTest, SwipedCardIsDeletedOnlyWhenConfirmed) {
    ASSERT_TRUE(tapOnTop("sectionView"));
    // Cancel first: both rows and both bound ids remain.
    deleteRow(1, 0);
    EXPECT_EQ(cardRows().size(), 2);
    EXPECT_EQ(wallet->boundCardIds(sd::WalletService::kDemoPhone), (QStringList{"C0001", "C0002"}));
    // Confirm removes the second card, C0002, from the screen and from the wallet.
    deleteRow(1, 1);
    EXPECT_EQ(rowTexts(), QStringList{"中国工商银行   ( 0123 ) 储蓄卡"});
    EXPECT_EQ(wallet->boundCardIds(sd::WalletService::kDemoPhone), QStringList{"C0001"});
}

TEST_F(CardsTest, OldBindingCardIsGreyedAndExplainsItself) {
    // Only C0001, the first row, is marked; that row's topView overlay is shown while the other
    // row's stays hidden.
    wallet->markOldBinding(sd::WalletService::kDemoPhone, "C0001");
    ASSERT_TRUE(tapOnTop("sectionView"));
    ASSERT_EQ(cardRows().size(), 2);
    EXPECT_TRUE(pf::isShown(cardRows()[0]->topView));
    EXPECT_FALSE(pf::isShown(cardRows()[1]->topView));
    ASSERT_TRUE(ui::tap(cardRows()[0]));
    settle();
    QWidget* notice = ui::find("bankAlertView", topView());
    ASSERT_TRUE(notice && pf::isShown(notice));
    EXPECT_EQ(pf::size(notice), QSizeF(280, 180));
    // The notice is 280 by 180 and centred at x 160, y 568 / 2 - 64 = 220.
    EXPECT_EQ(pf::center(notice), QPointF(160, 568 / 2.0 - 64));
    EXPECT_TRUE(ui::text(ui::find("bankAlertMessage", notice)).startsWith("  您是网页端认证2.0绑定银行卡用户"));
    // The whole text is seen, down to its last words: it shrinks to fit its box.
    auto* message = qobject_cast<pf::Label*>(ui::find("bankAlertMessage", notice));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->text().endsWith("或登录澜钱包网页端进行银行卡升级操作。"));
    // A label as wide as the message but 10000 tall needs no more height than the message has, so
    // the full text fits; the font may shrink, but not below 10 pixels.
    EXPECT_LE(message->sizeThatFits(QSizeF(pf::width(message), 10000)).height(), pf::height(message));
    EXPECT_GE(message->font().pixelSize(), 10);
    // Tapping the greyed row does not choose its card, so the header button stays disabled.
    EXPECT_TRUE(qobject_cast<pf::Button*>(ui::find("fontSelectedBtn", topView()))->isEnabled() == false);
    ASSERT_TRUE(tapOnTop("bankAlertButton"));
    runUntilIdle();
    EXPECT_EQ(ui::find("bankAlertView", topView()), nullptr);
    // It can still be deleted, as the notice advises.
    deleteRow(0, 1);
    // Deleting row 0 drops C0001 and leaves C0002 bound.
    EXPECT_EQ(wallet->boundCardIds(sd::WalletService::kDemoPhone), QStringList{"C0002"});
}

// The notice goes as a platform alert does: the second click of a double click on its button
// is refused while it goes and reaches nothing beneath.
TEST_F(CardsTest, ADoubleClickOnTheOldBindingNoticeReachesNothingBeneath) {
    wallet->markOldBinding(sd::WalletService::kDemoPhone, "C0001");
    ASSERT_TRUE(tapOnTop("sectionView"));
    ASSERT_TRUE(ui::tap(cardRows()[0]));
    settle();
    ASSERT_NE(ui::find("bankAlertView", topView()), nullptr);
    // The screen class and the request count are taken before the double click, so any navigation
    // or request it caused shows up as a change.
    const QString screen = topClass();
    const auto asked = wallet->received().size();
    // doubleClickWhileItMoves must report that it clicked; the checks after it prove the second
    // click reached nothing: same screen, no new request, no alert.
    EXPECT_TRUE(doubleClickWhileItMoves(ui::find("bankAlertButton", topView())));
    settle();
    EXPECT_EQ(ui::find("bankAlertView", topView()), nullptr);
    EXPECT_EQ(topClass(), screen);
    EXPECT_EQ(wallet->received().size(), asked);
    EXPECT_EQ(ui::alerts(), QStringList());
}

TEST_F(CardsTest, AddCardRowOpensTheBankListForBinding) {
    ASSERT_TRUE(tapOnTop("sectionView"));
    ASSERT_TRUE(tapOnTop("addCardRow"));
    // The add row pushes StandInBankList, titled through its titleOfBank property.
    ASSERT_EQ(topClass(), "StandInBankList");
    EXPECT_EQ(top()->property("titleOfBank").toString(), "添加银行卡");
}

} // namespace

namespace {

TEST_F(CardsTest, UserInfoWithoutASessionLeavesTheSessionAsItIs) {
    // Enough cards that the balance row scrolls out of sight; then the screen keeps the
    // user's details from the reply in the entity.
    for (int i = 0; i < 8; ++i) wallet->addCard(sd::WalletService::kDemoPhone, QStringLiteral("62220200000000%1").arg(i));
    ASSERT_TRUE(tapOnTop("sectionView"));
    auto* table = qobject_cast<pf::TableView*>(ui::find("uniteTableView", topView()));
    ASSERT_NE(table, nullptr);
    // Scrolling to the end leaves row 1 of section 0 without a cell, which the next ASSERT proves
    // before the user details are touched.
    table->setContentOffset(QPointF(0, table->maximumOffset().y()));
    runUntilIdle();
    ASSERT_EQ(table->cellForRowAtIndexPath({0, 1}), nullptr);
    WalvexUserEntity& entity = WalvexUserEntity::Instance();
    // Saves the session, blanks the name and makes the next user-info reply lack SESSIONID and
    // CERTNO, with idCard set to a mark value.
    const QString session = *entity.SESSIONID;
    entity.userNm.clear();
    wallet->omitFromNextUserInfo("SESSIONID");
    wallet->omitFromNextUserInfo("CERTNO");
    entity.idCard = "kept";
    ASSERT_TRUE(tapOnTop("addCardRow")); // the pay screen shows again when the bank list closes
    qobject_cast<pf::NavigationController*>(module())->popViewController(false);
    settle();
    ASSERT_EQ(topClass(), "NonassocialPayMainViewController");
    // Fields missing from the reply keep their entity values, the session and idCard alike, while
    // those present, the name and the balance, are refreshed.
    EXPECT_EQ(entity.SESSIONID, session);
    EXPECT_EQ(entity.idCard, "kept");
    EXPECT_EQ(entity.userNm, sd::WalletService::kDemoName);
    EXPECT_EQ(entity.drwBal, "520.80");
}

} // namespace
