/*
 * Drives UniteViewController, the screen that a bound mall or business-travel order opens, against
 * the fixture's double. mallOrder hands a shop's order to the SDK and reachUnite asserts that it
 * landed on this screen. pickCard, swipeDelete and pay chain the fixture helpers for the card
 * list, deletion through its confirm alert, and the password-and-code payment. The tests check the
 * layout, the exclusive choice reported by selection(), the balance check, the requests and result
 * screens, list folding and deletion, and how refused or dropped requests are shown.
 */
#include "BankAlertView.h"
#include "Button.h"
#include "Label.h"
#include "PayTest.h"
#include "Screen.h"
#include "SwipeGestureRecognizer.h"
#include "UniteViewController.h"
#include "ViewFrame.h"
#include "WalvexOtherPayPages.h"
#include "WalvexPayCardCell.h"
#include "WalvexPaySDK.h"
#include "WalvexUserEntity.h"

namespace {

// A mall order of the demo shop account, which the double binds to the demo wallet.
class UniteTest : public PayTest {
protected:
    // Registers the other-pay screens on top of those PayTest::SetUp added, so a mall order can
    // open UniteViewController.
    void SetUp() override {
        PayTest::SetUp();
        WalvexOtherPayPages::addScreens();
    }
    // Pass another shop, as "mall-unbound" below, to get an order the double does not bind, which
    // opens the chooser instead.
    void mallOrder(qint64 fen = 1234, const QString& flag = QStringLiteral("sc"),
                   const QString& shop = QString::fromLatin1(sd::WalletService::kDemoShopAccount)) {
        WalvexPaySDK sdk;
        sdk.sFlag = flag;
        sdk.orderxml = WalvexOtherPayPages::mallOrder(fen, shop);
        sdk.makeOrder(host);
        settle();
    }
    void reachUnite(qint64 fen = 1234) {
        mallOrder(fen);
        ASSERT_EQ(topClass(), "UniteViewController");
    }
    UniteViewController* screen() const { return qobject_cast<UniteViewController*>(top()); }
    pf::Button* button(const QString& name) const { return ui::find<pf::Button>(name, topView()); }
    // Opens the list only when it is closed, because tapping the header of an open list folds it.
    // Rows are read fresh for the tap because the list may have been rebuilt.
    void pickCard(int row) {
        if (!screen()->isCardListOpen()) {
            ASSERT_TRUE(tapOnTop("selectedBankSectionView"));
        }
        ASSERT_GT(cardRows().size(), row);
        ASSERT_TRUE(ui::tap(cardRows()[row]));
        settle();
    }
    // Swipes the row left to reveal its delete button, checks the confirm alert's exact title,
    // text and buttons, then presses answer: 0 is the cancel button and 1 the confirm button, in
    // the order shown.
    void swipeDelete(int row, int answer) {
        ASSERT_TRUE(ui::swipe(cardRows()[row], pf::SwipeGestureRecognizer::Left));
        ASSERT_TRUE(ui::tap(ui::find("deleteCardBtn", cardRows()[row])));
        ASSERT_EQ(ui::alerts(), QStringList{"提示|您确定要删除银行卡吗？|取消,确定"});
        press(answer);
    }
    // Runs the whole confirmation: the alert, the demo pay password with a code request, then the
    // code typed and confirmed.
    void pay(const QString& code = QString::fromLatin1(sd::WalletService::kSmsCode)) {
        openConfirmation();
        enterPassword();
        confirmWithCode(code);
    }
};

TEST_F(UniteTest, BoundMallAndTravelOrdersOpenTheScreenWithItsRows) {
    reachUnite();
    // The frames below are checked against the screen width, not against fixed widths.
    const double w = pf::Screen::bounds().width();
    EXPECT_EQ(textOnTop("MoneyAmount"), "12.34元");
    EXPECT_EQ(textOnTop("OrderNum"), WalvexUserEntity::Instance().ordNo);
    EXPECT_EQ(ui::text(ui::find("mainLabel", ui::find("bankCardRow", topView()))), "银行卡支付  (无需绑定)");
    EXPECT_EQ(ui::text(ui::find(-30, topView())), "520.80元");
    // With the balance row on screen the reply updates the balance only.
    EXPECT_EQ(WalvexUserEntity::Instance().drwBal, "520.80");
    EXPECT_EQ(WalvexUserEntity::Instance().userNm, "");
    // The table starts 20 above the page's top, while the back button's frame begins 20 below it.
    EXPECT_EQ(ui::frame(ui::find("uniteTableView", topView())).topLeft(), QPointF(0, -20));
    EXPECT_EQ(ui::frame(ui::find("backBtn", topView())), QRectF(0, 20, 44, 44)) << "a corner a finger can hit";
    // The back arrow keeps clear of the order amount's caption under it.
    auto* back = ui::find<pf::Button>("backBtn", topView());
    QWidget* caption = nullptr;
    for (auto* l : topView()->findChildren<pf::Label*>())
        if (l->text() == QStringLiteral("订单金额【元】:")) caption = l;
    ASSERT_TRUE(back && caption);
    // Both points are converted into the page's coordinates, so the arrow image's bottom and the
    // caption's top can be compared; at least 4 of clearance is required.
    const double arrowBottom = pf::convertPoint(back->imageRect().bottomLeft(), back, topView()).y();
    const double captionTop = pf::convertPoint(QPointF(0, 0), caption, topView()).y();
    EXPECT_FALSE(back->imageRect().isEmpty());
    EXPECT_LE(arrowBottom + 4, captionTop);
    EXPECT_EQ(ui::frame(button("tureBtn")), QRectF(20, 30, w - 40, 40));
    auto* header = ui::find("selectedBankSectionView", topView());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(ui::frame(header).size(), QSizeF(w, 50));
    auto* headerButton = ui::find<pf::Button>("statusBtn", header);
    EXPECT_FALSE(headerButton->isEnabled() || headerButton->isSelected());
    EXPECT_EQ(ui::text(ui::find("tailBankNum", header)), "");
    EXPECT_EQ(pf::tag(ui::find("AcountStatusBtn", topView())), -2);
    EXPECT_EQ(screen()->selection(), "-123");
    // With the card list open the confirm button still shows whole: inside the table, the
    // page and the window.
    ASSERT_TRUE(tapOnTop("selectedBankSectionView"));
    ASSERT_TRUE(screen()->isCardListOpen());
    QWidget* window = topView()->window();
    // Maps a view's origin into window coordinates and keeps its own size, so the table, the page
    // and the window can be intersected in one space.
    auto onWindow = [window](QWidget* v) { return QRectF(v->mapTo(window, QPointF(0, 0)), pf::size(v)); };
    const QRectF shown = onWindow(ui::find("uniteTableView", topView()))
                             .intersected(onWindow(topView()))
                             .intersected(QRectF(QPointF(0, 0), QSizeF(window->size())));
    const QRectF commit = onWindow(button("tureBtn"));
    EXPECT_TRUE(shown.contains(commit)) << "确认支付 at " << commit.y() << "-" << commit.bottom() << ", shown to "
                                        << shown.bottom();

    // The business-travel channel alike; an unbound mall account gets the chooser; back closes.
    ASSERT_TRUE(tapOnTop("backBtn"));
    EXPECT_EQ(module(), nullptr);
    // Once back has closed the module, an SL order opens the same screen, and an order for an
    // unbound shop falls back to the chooser; none of these posts a pay status.
    mallOrder(1234, "SL");
    EXPECT_EQ(topClass(), "UniteViewController");
    ASSERT_TRUE(tapOnTop("backBtn"));
    mallOrder(1234, "sc", "mall-unbound");
    EXPECT_EQ(topClass(), "nonassociationMainViewController");
    EXPECT_TRUE(payStatus.isEmpty());
}

TEST_F(UniteTest, ChoicesExcludeEachOtherAndConfirmFollowsTheChoice) {
    reachUnite();
    // With nothing chosen yet, confirm is refused with an alert and no screen changes.
    ASSERT_TRUE(tapOnTop("tureBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"请选择一种支付方式||确定"});
    press(0);
    // Each choice replaces the one before: the unbound bank card gives -11, and the balance button
    // then gives -12 and deselects it.
    ASSERT_TRUE(ui::tap(ui::find(-1, topView())));
    EXPECT_EQ(screen()->selection(), "-11");
    ASSERT_TRUE(tapOnTop("AcountStatusBtn"));
    EXPECT_EQ(screen()->selection(), "-12");
    EXPECT_FALSE(ui::find<pf::Button>(-1, topView())->isSelected());
    pickCard(1);
    EXPECT_EQ(screen()->selection(), "-13");
    EXPECT_FALSE(screen()->isCardListOpen());
    EXPECT_EQ(ui::text(ui::find("tailBankNum", screen()->header())), "尾号 ( 7890 )");
    EXPECT_EQ(ui::cutTexts(screen()->header()), QStringList()) << "the card's tail is shown whole";
    EXPECT_TRUE(ui::find<pf::Button>(-3, topView())->isSelected());
    EXPECT_FALSE(button("AcountStatusBtn")->isSelected());
    // The header's button undoes the card and disables itself.
    ASSERT_TRUE(ui::tap(ui::find(-3, topView())));
    EXPECT_EQ(screen()->selection(), "-123");
    EXPECT_FALSE(ui::find<pf::Button>(-3, topView())->isEnabled());
    // The bank card without binding goes to the bank list with the order.
    ASSERT_TRUE(ui::tap(ui::find(-1, topView())));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    ASSERT_EQ(topClass(), "StandInBankList");
    // StandInBankList receives the order as properties: the title, the amount without its unit,
    // and the merchant order number.
    EXPECT_EQ(top()->property("titleOfBank").toString(), "银行卡支付");
    EXPECT_EQ(top()->property("payMoneyNum").toString(), "12.34");
    EXPECT_EQ(top()->property("merOrdNo").toString(), "888000000000001");
}

TEST_F(UniteTest, BalanceIsCheckedInFen) {
    // The demo balance is 520.80: an order one fen above is refused, an equal one goes on.
    reachUnite(52081);
    ASSERT_TRUE(tapOnTop("AcountStatusBtn"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"账户余额不足||确定"});
    press(0);
    // Back closes this module, so a fresh order can open the screen again at the equal amount.
    ASSERT_TRUE(tapOnTop("backBtn"));
    reachUnite(52080);
    ASSERT_TRUE(tapOnTop("AcountStatusBtn"));
    // Reaching the confirmation alert is the pass condition for the equal amount.
    openConfirmation();
}

TEST_F(UniteTest, BalancePaymentAsksTheCodeWithoutAMobileNumber) {
    reachUnite();
    ASSERT_TRUE(tapOnTop("AcountStatusBtn"));
    pay();
    ASSERT_EQ(topClass(), "WalvexPaySucceedController");
    QJsonObject code;
    // Keeps the last code request the double received, which is the one this payment sent.
    for (const auto& r : wallet->received())
        if (r.operation == "phonecodemob/sendphonecode") code = r.data;
    EXPECT_EQ(code.value("MBL_NO").toString(), "");
    EXPECT_EQ(code.value("USETYP").toString(), "9");
    EXPECT_EQ(textOnTop("oderId"), WalvexUserEntity::Instance().ordNo);
    EXPECT_EQ(textOnTop("payNum"), "澜商城");
    EXPECT_EQ(payStatus, QStringList{"succeed"});
    // The double's balance falls by exactly the order amount: 52080 minus 1234 leaves 50846.
    EXPECT_EQ(wallet->balanceFen(sd::WalletService::kDemoPhone), 52080 - 1234);
}

TEST_F(UniteTest, QuickPaymentShowsTheReplysNumbers) {
    struct Case {
        const char* status;
        const char* screen;
    };
    // Each outcome starts from a fresh order, since the previous pass ends with the module closed
    // by its five-second timer.
    for (const Case& c : {Case{"02", "WalvexPaySucceedController"}, Case{"03", "WalvexPayFailedViewController"}}) {
        SCOPED_TRACE(c.status);
        reachUnite();
        pickCard(0);
        wallet->setPayOutcome(c.status);
        pay();
        ASSERT_EQ(topClass(), c.screen);
        // The last request received must be the quick pay itself, carrying the id of the first
        // card shown.
        const auto& reply = wallet->received().last();
        EXPECT_EQ(reply.operation, "consumemob/quickpay");
        EXPECT_EQ(reply.data.value("CARDID").toString(), "C0001");
        const bool failed = QByteArray(c.status) == "03";
        EXPECT_TRUE(textOnTop(failed ? "vouNUm" : "payNo").startsWith("P")); // the reply's PAYTXNNO, not the merchant number
        const QString shown = textOnTop(QByteArray(c.status) == "03" ? "payNum" : "oderId");
        EXPECT_EQ(shown, QByteArray(c.status) == "03" ? QStringLiteral("银行扣款失败") : WalvexUserEntity::Instance().ordNo);
        EXPECT_EQ(WalvexUserEntity::Instance().orderStatus, c.status);
        advance(5);
        EXPECT_EQ(module(), nullptr);
    }
    // payStatus accumulates over both passes, so it holds one result per payment, in order.
    EXPECT_EQ(payStatus, (QStringList{"succeed", "fail"}));
}

TEST_F(UniteTest, CardListFoldsDeletesAndRefusesAGoneChoice) {
    reachUnite();
    ASSERT_TRUE(tapOnTop("selectedBankSectionView"));
    // Opening the list shows two bound cards and an add row; a second header tap folds it and
    // leaves no shown rows.
    EXPECT_EQ(cardRows().size(), 2);
    EXPECT_NE(ui::find("addCardRow", topView()), nullptr);
    ASSERT_TRUE(tapOnTop("selectedBankSectionView"));
    EXPECT_TRUE(cardRows().isEmpty());
    // Cancel keeps the card; confirm deletes exactly the swiped one.
    ASSERT_TRUE(tapOnTop("selectedBankSectionView"));
    swipeDelete(0, 0);
    EXPECT_EQ(cardRows().size(), 2);
    swipeDelete(0, 1);
    // After the confirm, both the screen's list and the double's bound cards hold only C0002, so
    // exactly the first row was removed.
    ASSERT_EQ(screen()->cards().size(), 1);
    EXPECT_EQ(screen()->cards()[0].BIND_CRD_ID, "C0002");
    EXPECT_EQ(wallet->boundCardIds(sd::WalletService::kDemoPhone), QStringList{"C0002"});
    pickCard(0);
    ASSERT_EQ(screen()->selection(), "-13");
    ASSERT_TRUE(tapOnTop("selectedBankSectionView")); // a fetch while "-13" clears the choice
    EXPECT_EQ(screen()->selection(), "-123");
    // The add row opens the bank list.
    ASSERT_TRUE(ui::tap(ui::find("addCardRow", topView())));
    settle();
    ASSERT_EQ(topClass(), "StandInBankList");
    EXPECT_EQ(top()->property("titleOfBank").toString(), "添加银行卡");
}

TEST_F(UniteTest, OldBindingCardOpensTheNoticeAndKeepsTheChoice) {
    // Marked before the screen loads, so picking C0002 opens a BankAlertView instead of selecting
    // the card, and the balance choice -12 stays.
    wallet->markOldBinding(sd::WalletService::kDemoPhone, "C0002");
    reachUnite();
    ASSERT_TRUE(tapOnTop("AcountStatusBtn"));
    pickCard(1);
    EXPECT_EQ(screen()->selection(), "-12");
    EXPECT_NE(topView()->findChild<BankAlertView*>(), nullptr);
}

TEST_F(UniteTest, FailuresOfTheCardFetchAndTheAccountInformation) {
    reachUnite();
    // A refused card fetch shows the server's message and leaves the list closed.
    wallet->setFailure("cardlistmob/qbindedcard", "MCA30009", "银行卡查询失败");
    ASSERT_TRUE(tapOnTop("selectedBankSectionView"));
    EXPECT_EQ(ui::alerts(), QStringList{"银行卡查询失败||确定"});
    press(0);
    EXPECT_FALSE(screen()->isCardListOpen());
    // A dropped connection shows the network notice instead of a server message.
    wallet->setFault("cardlistmob/qbindedcard", sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tapOnTop("selectedBankSectionView"));
    EXPECT_EQ(ui::alerts(), QStringList{"请检查您当前网络||确定"});
    press(0);
    // Faults are cleared first; otherwise the drop would still hit the next fetch and the session
    // timeout would never be answered.
    wallet->clearFaults();
    wallet->setFailure("cardlistmob/qbindedcard", "MCA00002", "会话超时");
    ASSERT_TRUE(tapOnTop("selectedBankSectionView"));
    EXPECT_EQ(ui::alerts(), QStringList{"警告|操作超时,请重新登录|确定"});
    press(0);
    EXPECT_EQ(topClass(), "UniteViewController"); // no login screen to go back to
    // A lost connection of the pay step's first request.
    wallet->setFault("othermob/querydata", sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tapOnTop("AcountStatusBtn"));
    ASSERT_TRUE(tapOnTop("tureBtn"));
    EXPECT_EQ(ui::alerts(), QStringList{"请检查您当前网络||确定"});
}

} // namespace
