#include <algorithm>
#include "AlertView.h"
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationController.h"
#include "PayTest.h"
#include "Screen.h"
#include "SwipeGestureRecognizer.h"
#include "ViewFrame.h"
#include "WalvexMainPayViewController.h"
#include "WalvexOtherPayPages.h"
#include "WalvexPayCardCell.h"
#include "WalvexPaySDK.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"

namespace {

// The card pay screen over a mall order of the demo shop account (bound to the demo wallet).
class CardPayTest : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        WalvexOtherPayPages::addScreens();
        WalvexScreens::add(QStringLiteral("WalvexBankController"), [] { return new StandInBankList; });
    }
    // The default 1234 fen shows as "12.34元".
    void reachCardPay(qint64 fen = 1234) {
        WalvexPaySDK::makeOrder(WalvexOtherPayPages::mallOrder(fen, sd::WalletService::kDemoShopAccount),
                                QStringLiteral("sc"), host);
        settle();
        WalvexUserEntity::Instance().userId = sd::WalletService::kDemoPhone; // as the wallet login keeps it
        // The module must be a navigation controller. An ASSERT here only returns from this
        // helper, so the calling test keeps running after a fatal failure.
        auto* nav = qobject_cast<pf::NavigationController*>(module());
        ASSERT_NE(nav, nullptr);
        nav->pushViewController(WalvexScreens::make(QStringLiteral("WalvexMainPayViewController")), false);
        settle();
        ASSERT_EQ(topClass(), "WalvexMainPayViewController");
    }
    // Null whenever the top screen is not the main pay screen.
    WalvexMainPayViewController* screen() const { return qobject_cast<WalvexMainPayViewController*>(top()); }
    QStringList rowTexts() const {
        QStringList texts;
        // The bankNum label texts of the visible rows, in display order.
        for (auto* r : cardRows()) texts << ui::text(r->bankNum);
        return texts;
    }
    void tapHeader(bool debit) {
        // The cast gives both branches of the conditional one type.
        ASSERT_TRUE(ui::tap(debit ? static_cast<QWidget*>(screen()->debitHeader()) : screen()->creditHeader()));
        settle();
    }
    void tapRow(QWidget* row) {
        ASSERT_TRUE(ui::tap(row));
        settle();
    }
    void choose(bool debit, int row) {
        tapHeader(debit);
        // Guards the index before the row is tapped.
        ASSERT_GT(cardRows().size(), row);
        tapRow(cardRows()[row]);
    }
    void swipeDelete(int row, int answer) {
        // A left swipe reveals the row's delete button; the confirm alert offers cancel (0) and
        // confirm (1), and `answer` picks one.
        ASSERT_TRUE(ui::swipe(cardRows()[row], pf::SwipeGestureRecognizer::Left));
        ASSERT_TRUE(ui::tap(ui::find("deleteCardBtn", cardRows()[row])));
        ASSERT_EQ(ui::alerts(), QStringList{"提示|您确定要删除银行卡吗？|取消,确定"});
        press(answer);
    }
    QJsonObject lastOf(const QString& operation) const {
        // The scan runs forward, overwriting on each match, so the last matching call wins, just
        // as lastData finds it.
        QJsonObject data;
        for (const auto& r : wallet->received())
            if (r.operation == operation) data = r.data;
        return data;
    }
    int countOf(const QString& operation) const {
        return int(std::count_if(wallet->received().begin(), wallet->received().end(),
                                 [&](const auto& r) { return r.operation == operation; }));
    }
    void pay() {
        // Commit must raise the custom alert; if it does not, the failure message lists the alerts
        // shown instead.
        ASSERT_TRUE(tapOnTop("commitRow"));
        ASSERT_NE(ui::find("WalvexCustomAlertView", topView()), nullptr) << ui::alerts().join("\n").toStdString();
        enterPassword();
        confirmWithCode();
    }
};

TEST_F(CardPayTest, RowsHeadersAndFoldingLists) {
    reachCardPay();
    // Headers span the full screen width and are 50 high, with the select button centred at
    // (30,25) and the arrow 20 from the right edge.
    const double w = pf::Screen::bounds().width();
    EXPECT_EQ(textOnTop("MoneyAmount"), "12.34元");
    // 520.80 yuan is the demo balance of 52080 fen.
    EXPECT_EQ(textOnTop("tailLabel"), "520.80元");
    EXPECT_EQ(textOnTop("middleLabel"), "账户余额:");
    EXPECT_EQ(ui::text(ui::find("addCardLabel", topView())), "");
    // Both headers: title, empty tail, an unselected, disabled button, unturned arrow.
    for (showBankView* header : {screen()->debitHeader(), screen()->creditHeader()}) {
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(ui::frame(header).size(), QSizeF(w, 50));
        EXPECT_EQ(ui::frame(header->fontSelectedBtn).center(), QPointF(30, 25));
        EXPECT_EQ(ui::frame(header->arrowsImageVIew).center(), QPointF(w - 20, 25));
        EXPECT_FALSE(header->fontSelectedBtn->isSelected() || header->fontSelectedBtn->isEnabled());
        EXPECT_FALSE(header->isArrowTurned());
    }
    EXPECT_EQ(ui::text(ui::find("titleLabel", screen()->debitHeader())), "储蓄卡支付");
    EXPECT_EQ(ui::text(ui::find("titleLabel", screen()->creditHeader())), "信用卡支付");
    // Only the credit header's button carries tag -200.
    EXPECT_EQ(pf::tag(screen()->creditHeader()->fontSelectedBtn), -200);
    // The cards come after the user information, split by kind.
    ASSERT_EQ(screen()->debitCards().size(), 1);
    ASSERT_EQ(screen()->creditCards().size(), 1);
    // Both lists start folded, so no card rows show.
    EXPECT_TRUE(cardRows().isEmpty());
    tapHeader(true);
    // The open debit list shows the bank name with the last four digits "0123", plus an add row.
    EXPECT_EQ(rowTexts(), QStringList{"中国工商银行   ( 0123 )"});
    EXPECT_EQ(ui::text(ui::find("addCardLabel", ui::find("addDebitRow", topView()))), "+添加储蓄卡");
    EXPECT_TRUE(screen()->debitHeader()->isArrowTurned());
    // Opening the credit list closes the debit one.
    tapHeader(false);
    ASSERT_EQ(topClass(), "WalvexMainPayViewController");
    EXPECT_EQ(rowTexts(), QStringList{"招商银行   ( 7890 )"});
    EXPECT_FALSE(screen()->isDebitListOpen());
    // Tapping the open header again folds its list.
    tapHeader(false);
    EXPECT_TRUE(cardRows().isEmpty());
}

TEST_F(CardPayTest, ChoosingOneMethodClearsTheOthers) {
    reachCardPay();
    // Committing before any method is chosen only prompts.
    ASSERT_TRUE(tapOnTop("commitRow"));
    EXPECT_EQ(ui::alerts(), QStringList{"请选择一种支付方式||确定"});
    press(0);
    choose(true, 0);
    EXPECT_EQ(screen()->paySign(), "储蓄卡支付");
    EXPECT_EQ(ui::text(screen()->debitHeader()->bankTailNumberLabel), "( 0123 )");
    EXPECT_TRUE(screen()->debitHeader()->fontSelectedBtn->isSelected());
    // Choosing the credit card clears the debit header's tail number and selection.
    choose(false, 0);
    EXPECT_EQ(screen()->paySign(), "信用卡支付");
    EXPECT_EQ(ui::text(screen()->debitHeader()->bankTailNumberLabel), "");
    EXPECT_FALSE(screen()->debitHeader()->fontSelectedBtn->isSelected());
    EXPECT_EQ(ui::text(screen()->creditHeader()->bankTailNumberLabel), "( 7890 )");
    // The balance button clears the credit header in the same way.
    ASSERT_TRUE(tapOnTop("selectedBtn"));
    EXPECT_EQ(screen()->paySign(), "账户支付");
    EXPECT_EQ(ui::text(screen()->creditHeader()->bankTailNumberLabel), "");
    // A card again, then its header's button undoes it and stays disabled.
    choose(true, 0);
    EXPECT_FALSE(ui::find<pf::Button>("selectedBtn", topView())->isSelected());
    // The header's own button undoes the card choice, leaving paySign empty.
    ASSERT_TRUE(ui::tap(screen()->debitHeader()->fontSelectedBtn));
    EXPECT_EQ(screen()->paySign(), "");
    EXPECT_FALSE(screen()->debitHeader()->fontSelectedBtn->isEnabled());
    // The add row opens the add-card screen for its kind.
    tapHeader(false);
    tapRow(ui::find("addCreditRow", topView()));
    ASSERT_EQ(topClass(), "StandInBankList");
    EXPECT_EQ(top()->property("bankName").toString(), "信用卡");
}

TEST_F(CardPayTest, BalanceIsCheckedInFen) {
    wallet->setBalanceFen(sd::WalletService::kDemoPhone, 1230);
    reachCardPay(1234); // 12.30 does not cover 12.34, whole yuan or not
    ASSERT_TRUE(tapOnTop("selectedBtn"));
    // The balance check refuses the choice, and the method stays unset.
    EXPECT_EQ(ui::alerts(), QStringList{"账户余额不足!||确定"});
    press(0);
    EXPECT_EQ(screen()->paySign(), "");
}

TEST_F(CardPayTest, BalancePaymentAsksCodeTwoWithoutACountdown) {
    reachCardPay();
    ASSERT_TRUE(tapOnTop("selectedBtn"));
    ASSERT_TRUE(tapOnTop("commitRow"));
    ASSERT_TRUE(typeOnTop("password", sd::WalletService::kDemoPayPassword));
    // Each press of the code button reports success and puts back its plain title at once, so no
    // countdown is running.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tapOnTop("capBtn"));
        ASSERT_EQ(ui::alerts(), QStringList{"校验码发送成功，请在1分钟内输入||确定"});
        press(0);
        EXPECT_EQ(textOnTop("capBtn"), "获取校验码");
    }
    // Both presses reach the double with USETYP "2" and the demo phone.
    EXPECT_EQ(countOf("phonecodemob/sendphonecode"), 2);
    EXPECT_EQ(lastOf("phonecodemob/sendphonecode").value("USETYP").toString(), "2");
    EXPECT_EQ(lastOf("phonecodemob/sendphonecode").value("MBL_NO").toString(), sd::WalletService::kDemoPhone);
    confirmWithCode();
    ASSERT_EQ(topClass(), "WalvexPaySucceedController");
    // Shown as a card payment is: the screen's order and merchant numbers.
    EXPECT_EQ(textOnTop("oderId"), WalvexUserEntity::Instance().ordNo);
    EXPECT_EQ(textOnTop("payNo"), "888000000000001");
    EXPECT_EQ(WalvexUserEntity::Instance().orderStatus, "02");
    // 52080 - 1234 leaves 50846 fen.
    EXPECT_EQ(wallet->balanceFen(sd::WalletService::kDemoPhone), 52080 - 1234);
}

TEST_F(CardPayTest, PayRepliesOfBothKinds) {
    struct Case {
        bool balance;
        const char* status;
        const char* screen;  // empty: stays with no result screen
    };
    // Covers card and balance payments with the statuses "02" and "04" (success), "03" (failure),
    // and "07", which shows no result screen.
    const Case cases[] = {{false, "02", "WalvexPaySucceedController"},
                          {false, "04", "WalvexPaySucceedController"},
                          {true, "03", "WalvexPayFailedViewController"},
                          {false, "03", "WalvexPayFailedViewController"},
                          {true, "07", ""}};
    // Each case places a fresh order; the trace labels failures, for example "03 balance".
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + (c.balance ? " balance" : " card"));
        reachCardPay();
        if (c.balance) {
            ASSERT_TRUE(tapOnTop("selectedBtn"));
        } else {
            choose(false, 0);
        }
        // The double answers the coming pay request with this status.
        wallet->setPayOutcome(c.status);
        pay();
        // With no result screen, the pay screen stays without a custom alert, and the module is
        // dismissed by hand so the next case starts clean.
        if (QByteArray(c.screen).isEmpty()) {
            EXPECT_EQ(topClass(), "WalvexMainPayViewController");
            EXPECT_EQ(ui::find("WalvexCustomAlertView", topView()), nullptr);
            pf::AlertView::dismissAll();
            if (auto* nav = qobject_cast<pf::NavigationController*>(module())) nav->dismissViewController(false);
            settle();
            continue;
        }
        ASSERT_EQ(topClass(), c.screen);
        // A failure shows "银行扣款失败" and the voucher number.
        if (QByteArray(c.status) == "03") {
            EXPECT_EQ(textOnTop("payNum"), "银行扣款失败");
            EXPECT_EQ(textOnTop("vouNUm"), "888000000000001");
        }
        if (!c.balance) {
            // choose(false, 0) picked the credit card, so the quick pay carries CARDID "C0002".
            EXPECT_EQ(lastOf("consumemob/quickpay").value("CARDID").toString(), "C0002");
        }
        // Advancing 5 closes the module by itself.
        advance(5);
        EXPECT_EQ(module(), nullptr);
    }
    // An answer without a known state leaves the outcome open, and the host hears so.
    EXPECT_EQ(payStatus, (QStringList{"succeed", "succeed", "fail", "fail", "pending"}));
}

TEST_F(CardPayTest, SwipeAndAddRowNeverMoveTheChosenCard) {
    // Two debit cards: the second one chosen, the first swiped and the swipe cancelled, the
    // add row visited: code and payment still go to the card the header shows.
    reachCardPay();
    // The first pay screen is popped so that a new one loads both debit cards.
    auto* nav = qobject_cast<pf::NavigationController*>(module());
    nav->popViewController(false);
    settle();
    // A second debit card, bound as the add-card screen would.
    wallet->addCard(sd::WalletService::kDemoPhone, "6222020000001111");
    nav->pushViewController(WalvexScreens::make(QStringLiteral("WalvexMainPayViewController")), false);
    settle();
    ASSERT_EQ(screen()->debitCards().size(), 2);
    // The second debit card is chosen, and its bind id is kept for the checks at the end.
    choose(true, 1);
    const QString chosen = screen()->debitCards()[1].BIND_CRD_ID;
    EXPECT_EQ(ui::text(screen()->debitHeader()->bankTailNumberLabel), "( 1111 )");
    tapHeader(true);
    // Answer 0 cancels the delete of the first card.
    swipeDelete(0, 0);
    tapRow(ui::find("addDebitRow", topView()));
    ASSERT_EQ(topClass(), "StandInBankList");
    nav->popViewController(false);
    settle();
    ASSERT_EQ(topClass(), "WalvexMainPayViewController");
    EXPECT_EQ(screen()->paySign(), "储蓄卡支付");
    pay();
    ASSERT_EQ(topClass(), "WalvexPaySucceedController");
    // Card payments send USETYP "3" (balance sends "2"), and both the code and the pay request
    // carry the chosen card.
    EXPECT_EQ(lastOf("phonecodemob/sendphonecode").value("CARDID").toString(), chosen);
    EXPECT_EQ(lastOf("phonecodemob/sendphonecode").value("USETYP").toString(), "3");
    EXPECT_EQ(lastOf("consumemob/quickpay").value("CARDID").toString(), chosen);
}

TEST_F(CardPayTest, DeletingTheChosenCardClearsTheHeaderAndRefusesThePayment) {
    reachCardPay();
    choose(true, 0);
    tapHeader(true);
    // Answer 1 confirms; the double keeps only the credit card.
    swipeDelete(0, 1);
    EXPECT_TRUE(screen()->debitCards().isEmpty());
    EXPECT_EQ(wallet->boundCardIds(sd::WalletService::kDemoPhone), QStringList{"C0002"});
    EXPECT_EQ(ui::text(screen()->debitHeader()->bankTailNumberLabel), "");
    EXPECT_EQ(screen()->paySign(), "储蓄卡支付"); // the method stays until it is used
    ASSERT_TRUE(tapOnTop("commitRow"));
    EXPECT_EQ(ui::alerts(), QStringList{"请选择一种支付方式||确定"});
    press(0);
    // Payment never got as far as the querydata key request.
    EXPECT_EQ(countOf("othermob/querydata"), 0);
}

TEST_F(CardPayTest, AnEmptyCardListEmptiesTheOpenList) {
    reachCardPay();
    tapHeader(true);
    ASSERT_EQ(cardRows().size(), 1);
    // A success code with no REC makes the card list come back empty.
    wallet->setFailure("cardlistmob/qbindedcard", "MCA00000", "交易成功"); // an answer without REC
    auto* nav = qobject_cast<pf::NavigationController*>(module());
    nav->pushViewController(new StandInBankList, false);
    settle();
    nav->popViewController(false); // coming back fetches the information and the cards again
    settle();
    EXPECT_TRUE(screen()->debitCards().isEmpty());
    EXPECT_TRUE(cardRows().isEmpty());
    // The add row stays even when the list is empty.
    EXPECT_NE(ui::find("addDebitRow", topView()), nullptr);
}

TEST_F(CardPayTest, FailuresOfItsRequests) {
    reachCardPay();
    ASSERT_TRUE(tapOnTop("selectedBtn"));
    ASSERT_TRUE(tapOnTop("commitRow"));
    ASSERT_TRUE(typeOnTop("password", sd::WalletService::kDemoPayPassword));
    // The dropped code request brings a network alert, and the button returns to its plain title.
    wallet->setFault("phonecodemob/sendphonecode", sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tapOnTop("capBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"请检查您当前网络||确定"});
    press(0);
    EXPECT_EQ(textOnTop("capBtn"), "获取校验码");
    // Faults are cleared so that only the user-info failures below apply.
    wallet->clearFaults();
    // MCA00002 brings a timeout warning asking the user to log in again.
    wallet->setFailure("hxuserinfomob/queryuserinfo", "MCA00002", "会话超时");
    auto* nav = qobject_cast<pf::NavigationController*>(module());
    nav->pushViewController(new StandInBankList, false);
    settle();
    nav->popViewController(false);
    settle();
    EXPECT_EQ(ui::alerts(), QStringList{"警告|操作超时,请重新登录|确定"});
    press(0);
    // Any other code shows the double's own message as the alert text.
    wallet->setFailure("hxuserinfomob/queryuserinfo", "MCA10009", "查询失败");
    nav->pushViewController(new StandInBankList, false);
    settle();
    nav->popViewController(false);
    settle();
    EXPECT_EQ(ui::alerts(), QStringList{"查询失败||确定"});
}

} // namespace
