/*
 * Covers the mixed pay screen reached over a mall order: its six rows and folding debit and credit
 * lists, and the way balance and card choices exclude each other. It also covers the balance
 * checks, failed and successful payments with the code request each method sends, and deleting a
 * card from a slid line. reachMix builds each run from an order, an optional demo sign-in and a
 * push of the screen onto the module's navigation controller. row, lines and choose find rows and
 * card lines by object name and position, and lastOf reads what the wallet double received.
 */
#include <algorithm>
#include "AlertView.h"
#include "Button.h"
#include "Label.h"
#include "NavigationController.h"
#include "PayTest.h"
#include "SwipeGestureRecognizer.h"
#include "ViewFrame.h"
#include "WalvexBankCellView.h"
#include "WalvexMixPayViewController.h"
#include "WalvexOtherPayPages.h"
#include "WalvexPaySDK.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"

namespace {

// The mixed pay screen over a mall order of the demo shop account, the demo wallet signed in.
class MixPayTest : public PayTest {
protected:
    // Registers the other pay screens and makes the name WalvexBankController build a
    // StandInBankList, so the add-card lines open a screen the tests can inspect.
    void SetUp() override {
        PayTest::SetUp();
        WalvexOtherPayPages::addScreens();
        WalvexScreens::add(QStringLiteral("WalvexBankController"), [] { return new StandInBankList; });
    }
    // Orders fen (1234 shows as 12.34元) on the sc flag for the demo shop account and signs in
    // unless signIn is false. It then pushes the mixed pay screen with no animation. A failed
    // ASSERT here leaves only the helper, so the caller goes on.
    void reachMix(qint64 fen = 1234, bool signIn = true) {
        WalvexPaySDK::makeOrder(WalvexOtherPayPages::mallOrder(fen, sd::WalletService::kDemoShopAccount),
                                QStringLiteral("sc"), host);
        settle();
        if (signIn) {
            ASSERT_FALSE(signInDemo().isEmpty());
        }
        auto* nav = qobject_cast<pf::NavigationController*>(module());
        ASSERT_NE(nav, nullptr);
        nav->pushViewController(WalvexScreens::make(QStringLiteral("WalvexMixPayViewController")), false);
        settle();
        ASSERT_EQ(topClass(), "WalvexMixPayViewController");
    }
    WalvexMixPayViewController* screen() const { return qobject_cast<WalvexMixPayViewController*>(top()); }
    // Index 0 to 5 picks, top to bottom, the order, balance, quick pay money, debit, credit and
    // confirm rows by object name; any other index is outside the list.
    QWidget* row(int index) const {
        return ui::find(QStringList{"WalvexOrderMoneyCell", "WalvexAccountPayCell", "WalvexQuickPayMoneyCell",
                                    "WalvexQuickDebitPayViewCell", "WalvexQuickCreditPayViewCell", "WalvexSurePayCell"}[index],
                        topView());
    }
    void tapRow(int index) {
        ASSERT_TRUE(ui::tap(row(index)));
        settle();
    }
    // Returns only the visible card lines of a row, sorted by their y so that position 0 is the
    // topmost line.
    QList<WalvexBankCellView*> lines(int index) const {
        QList<WalvexBankCellView*> shown;
        for (auto* l : row(index)->findChildren<WalvexBankCellView*>())
            if (pf::isShown(l)) shown << l;
        std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return pf::y(a) < pf::y(b); });
        return shown;
    }
    // Opens the row's list, checks that the line position exists, and taps that line's clickBtn.
    void choose(int index, int position) {
        tapRow(index);
        ASSERT_GT(lines(index).size(), position);
        ASSERT_TRUE(ui::tap(lines(index)[position]->clickBtn));
        settle();
    }
    // Scans every request the wallet received and keeps the data of the last one with that
    // operation; with none, it returns an empty object, whose values read as empty strings.
    QJsonObject lastOf(const QString& operation) const {
        QJsonObject data;
        for (const auto& r : wallet->received())
            if (r.operation == operation) data = r.data;
        return data;
    }
    // Taps the confirm row and requires the custom alert, printing any platform alerts on failure,
    // then gives the password and code.
    void pay() {
        tapRow(5);
        ASSERT_NE(ui::find("WalvexCustomAlertView", topView()), nullptr) << ui::alerts().join("\n").toStdString();
        enterPassword();
        confirmWithCode();
    }
};

TEST_F(MixPayTest, RowsAndFoldingCardLists) {
    reachMix();
    EXPECT_EQ(ui::text(ui::find("orderMoney", topView())), "12.34元");
    EXPECT_EQ(ui::text(ui::find("orderID", topView())), WalvexUserEntity::Instance().ordNo);
    EXPECT_EQ(ui::text(ui::find("merchantName", topView())), "澜商城");
    EXPECT_EQ(ui::text(ui::find("AccountPay", topView())), "520.80");
    // Heights before any tap: the order row is 160, the quick pay money row is collapsed to 0 and
    // the folded debit row is 50.
    EXPECT_EQ(ui::frame(row(0)).height(), 160);
    EXPECT_EQ(ui::frame(row(2)).height(), 0);
    EXPECT_EQ(ui::frame(row(3)).height(), 50);
    tapRow(3);
    EXPECT_EQ(ui::frame(row(3)).height(), 150); // one debit card and the add line
    ASSERT_EQ(lines(3).size(), 1);
    EXPECT_EQ(ui::text(lines(3)[0]->cardNo), "(0123)");
    EXPECT_TRUE(waitForBankLogo(lines(3)[0]->bankLogo, "102"));
    EXPECT_EQ(ui::text(ui::find("addCardBtn", row(3))), "+ 添加储蓄卡");
    // Opening the credit list folds the debit list again, so only one list is open at a time, and
    // each open row is 150 high.
    tapRow(4);
    ASSERT_EQ(lines(4).size(), 1);
    EXPECT_TRUE(waitForBankLogo(lines(4)[0]->bankLogo, "308"));
    EXPECT_FALSE(screen()->isListOpen(3));
    EXPECT_TRUE(screen()->isListOpen(4));
    EXPECT_EQ(ui::frame(row(4)).height(), 150);
    EXPECT_EQ(ui::frame(row(3)).height(), 50);
    // The add line opens the add-card screen; the contact-add button the card pay screen.
    ASSERT_TRUE(ui::tap(ui::find("addCardBtn", row(4))));
    settle();
    ASSERT_EQ(topClass(), "StandInBankList");
    EXPECT_EQ(top()->property("bankName").toString(), "信用卡");
    qobject_cast<pf::NavigationController*>(module())->popViewController(false);
    settle();
    ASSERT_TRUE(tapOnTop("superBtn"));
    EXPECT_EQ(topClass(), "WalvexMainPayViewController");
}

TEST_F(MixPayTest, BalanceAndCardExcludeEachOther) {
    reachMix();
    // Confirming with nothing chosen only alerts.
    tapRow(5);
    EXPECT_EQ(ui::alerts(), QStringList{"温馨提示|请先选择支付方式|确定"});
    press(0);
    ASSERT_TRUE(tapOnTop("accountSelect"));
    EXPECT_TRUE(screen()->isBalanceChosen());
    // Each choice clears the others. A debit card drops the balance, and a credit card drops the
    // debit card and blanks debitNum. The balance then drops the credit card and leaves no chosen
    // card identifier.
    choose(3, 0);
    EXPECT_FALSE(screen()->isBalanceChosen());
    EXPECT_TRUE(screen()->isDebitChosen());
    EXPECT_EQ(textOnTop("debitNum"), "(0123)");
    choose(4, 0);
    EXPECT_FALSE(screen()->isDebitChosen());
    EXPECT_EQ(textOnTop("debitNum"), "");
    EXPECT_EQ(textOnTop("creditNum"), "(7890)");
    ASSERT_TRUE(tapOnTop("accountSelect"));
    EXPECT_TRUE(screen()->isBalanceChosen());
    EXPECT_FALSE(screen()->isCreditChosen());
    EXPECT_EQ(screen()->chosenCardIdentifier(), "");
}

TEST_F(MixPayTest, BalanceNeedsAUsableAccountAndTheWholeOrderInFen) {
    reachMix(1234, false); // no wallet login: no pay-account status
    ASSERT_TRUE(tapOnTop("accountSelect"));
    EXPECT_EQ(ui::alerts(), QStringList{"账户状态异常||确定"});
    press(0);
    // Closing the alerts and the module's presented screen clears the first run before the second
    // order.
    pf::AlertView::dismissAll();
    qobject_cast<pf::NavigationController*>(module())->dismissViewController(false);
    settle();
    reachMix(52081); // one fen above the balance
    ASSERT_TRUE(tapOnTop("accountSelect"));
    EXPECT_EQ(ui::alerts(), QStringList{"账户余额不足，请先充值！||确定"});
    press(0);
    // 52081 fen is one more than the 52080 balance shown as 520.80, so the balance stays unchosen.
    EXPECT_FALSE(screen()->isBalanceChosen());
}

TEST_F(MixPayTest, BalanceAndCardPayments) {
    reachMix();
    ASSERT_TRUE(tapOnTop("accountSelect"));
    // Outcome 03 ends the balance payment on the failure screen.
    wallet->setPayOutcome("03");
    pay();
    ASSERT_EQ(topClass(), "WalvexPayFailedViewController");
    EXPECT_EQ(textOnTop("payNum"), "银行扣款失败");
    EXPECT_EQ(textOnTop("vouNUm"), "888000000000001");
    QJsonObject code = lastOf("phonecodemob/sendphonecode");
    // The balance code request carries USETYP 2 and no MBL_NO; the card code request below carries
    // USETYP 3 and the card's CARDID, which the quickpay request repeats.
    EXPECT_EQ(code.value("USETYP").toString(), "2");
    EXPECT_EQ(code.value("MBL_NO").toString(), "");
    advance(5);
    reachMix();
    choose(4, 0);
    pay();
    ASSERT_EQ(topClass(), "WalvexPaySucceedController");
    code = lastOf("phonecodemob/sendphonecode");
    EXPECT_EQ(code.value("USETYP").toString(), "3");
    EXPECT_EQ(code.value("CARDID").toString(), "C0002");
    EXPECT_EQ(lastOf("consumemob/quickpay").value("CARDID").toString(), "C0002");
    EXPECT_EQ(textOnTop("oderId"), WalvexUserEntity::Instance().ordNo);
    EXPECT_EQ(textOnTop("payNo"), "888000000000001");
    // The host is told once per payment, in order.
    EXPECT_EQ(payStatus, (QStringList{"fail", "succeed"}));
}

TEST_F(MixPayTest, RefusedPaymentClosesTheAlert) {
    reachMix();
    ASSERT_TRUE(tapOnTop("accountSelect"));
    tapRow(5);
    enterPassword();
    // 000000 is refused as a wrong code, and pressing that alert also removes the custom alert.
    confirmWithCode("000000");
    EXPECT_EQ(ui::alerts(), QStringList{"短信校验码错误||确定"});
    press(0);
    EXPECT_EQ(ui::find("WalvexCustomAlertView", topView()), nullptr);
    // The next confirm opens a new alert.
    tapRow(5);
    EXPECT_NE(ui::find("WalvexCustomAlertView", topView()), nullptr);
}

TEST_F(MixPayTest, RowButtonThatEmptiedTheCardRecordNeverSendsAnUnbuildableRequest) {
    reachMix();
    choose(4, 0);
    // The debit row's button empties the chosen record while the credit card stays shown.
    ASSERT_TRUE(tapOnTop("debitSelect"));
    EXPECT_TRUE(screen()->isCreditChosen());
    // Requests are cleared so the final check sees only what the confirm sent.
    wallet->clearReceived();
    tapRow(5);
    EXPECT_EQ(ui::alerts(), QStringList{"请选择一种支付方式||确定"});
    press(0);
    EXPECT_TRUE(wallet->received().isEmpty());
}

TEST_F(MixPayTest, CardLineSlidesAsideAndItsCardIsDeletedWhenConfirmed) {
    reachMix();
    tapRow(3);
    WalvexBankCellView* line = lines(3)[0];
    // Swipes move the line by 60. Right does nothing and left slides it to x - 60. A second left
    // brings it back to x with LeftFrist cleared, and a third left slides it aside again.
    const double x = pf::x(line);
    ASSERT_TRUE(ui::swipe(line, pf::SwipeGestureRecognizer::Right));
    EXPECT_EQ(pf::x(line), x);
    ASSERT_TRUE(ui::swipe(line, pf::SwipeGestureRecognizer::Left));
    EXPECT_EQ(pf::x(line), x - 60);
    ASSERT_TRUE(ui::swipe(line, pf::SwipeGestureRecognizer::Left));
    EXPECT_EQ(pf::x(line), x);
    EXPECT_FALSE(line->LeftFrist);
    ASSERT_TRUE(ui::swipe(line, pf::SwipeGestureRecognizer::Left));
    advance(0.5); // the slide
    ASSERT_TRUE(ui::tap(ui::find("deleButton", row(3))));
    // Cancel removes the DeleteBgView and keeps the one debit card.
    ASSERT_TRUE(tapOnTop("deleteCancel"));
    EXPECT_EQ(ui::find("DeleteBgView", topView()), nullptr);
    EXPECT_EQ(screen()->cards(3).size(), 1);
    // The line still stands aside.
    ASSERT_TRUE(ui::tap(ui::find("deleButton", row(3))));
    // Confirm empties the debit list on screen and in the wallet, leaving only C0002 bound.
    ASSERT_TRUE(tapOnTop("deleteConfirm"));
    EXPECT_TRUE(screen()->cards(3).isEmpty());
    EXPECT_EQ(wallet->boundCardIds(sd::WalletService::kDemoPhone), QStringList{"C0002"});
    EXPECT_TRUE(lines(3).isEmpty());
}

} // namespace
