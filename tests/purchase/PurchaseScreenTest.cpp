/*
 * Drives the purchase screen end to end against the service double. Each test opens the screen
 * with the demo account's bound customers, taps its buttons, and checks four things: the alerts,
 * the requests the double received, the records sent to the card-writing service, and whether the
 * payment screen replaced the buy screen. Opening waits for the screen to settle and then clears
 * the recorded requests, so later checks see only what the tapped action sent. All waiting
 * advances the test clock through runUntil and settle instead of real time.
 */
#include "AccountService.h"
#include "AlertView.h"
#include "AppDelegate.h"
#include "Button.h"
#include "CardWritingService.h"
#include "PurchaseService.h"
#include "PurchaseTestSupport.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "QXVirtualCardReader.h"
#include "TableView.h"
#include "View.h"

namespace {

class PurchaseScreen : public PurchaseTest {
protected:
    // Clearing after settling keeps the listing requests made while opening out of later request
    // checks.
    QXBuyViewController* openScreen() {
        auto* page = open<QXBuyViewController>(QXBuyViewController::kIdentifier);
        EXPECT_TRUE(settle());
        service->clearRequests();
        return page;
    }
    // Passes no table view, only section 0 and the row, as a tap on that row would.
    void chooseRow(QXBuyViewController* page, int row) {
        page->didSelectRowAtIndexPath(nullptr, {0, row});
    }
    pf::Button* button(const char* name) { return ui::find<pf::Button>(QString::fromLatin1(name)); }
    // Null while the buy screen is still the root page, so it serves as a runUntil condition.
    QXBuyWapViewController* paymentScreen() { return qobject_cast<QXBuyWapViewController*>(rootPage()); }
    // Counts only state polls: getwritecard requests whose body begins with uuid=, not other
    // requests to that path.
    int polls() const {
        int n = 0;
        for (const sd::Request& r : service->requestsTo(QStringLiteral("/appv2/services/rest/getwritecard")))
            n += r.body.startsWith("uuid=");
        return n;
    }
};

} // namespace

// Row 1 is the card meter. Choosing it disables direct purchase, enables the card check and card
// buttons, and leaves the notice empty.
TEST_F(PurchaseScreen, ListsTheBoundCustomersAndSetsTheButtonsByPrepayMode) {
    QXBuyViewController* page = openScreen();
    ASSERT_EQ(page->listData().size(), 3); // the demo account's three bound numbers
    EXPECT_EQ(page->tableSelectIdx(), 0);
    EXPECT_TRUE(button("btnBeginBuy")->isEnabled());
    EXPECT_EQ(button("btnBeginBuy")->title(), QStringLiteral("开始购电"));
    chooseRow(page, 1); // the card meter: no direct purchase
    EXPECT_FALSE(button("btnBeginBuy")->isEnabled());
    EXPECT_TRUE(button("btnCheck")->isEnabled());
    EXPECT_TRUE(button("btnBXK")->isEnabled());
    EXPECT_EQ(ui::text(QStringLiteral("lbNotice")), QString());
}

// The record carries ORGNO 994210101, two characters longer than in the record 22 rule test, so
// its length field reads 30 instead of 28.
TEST_F(PurchaseScreen, DirectPurchaseChecksTheStateWithRecord22ThenOpensThePaymentScreen) {
    openScreen();
    ASSERT_TRUE(ui::tap(QStringLiteral("btnBeginBuy")));
    EXPECT_EQ(ui::text(QStringLiteral("stateOverlayText")), QStringLiteral("用户购电状态检查中..."));
    ASSERT_TRUE(runUntil([&] { return paymentScreen() != nullptr; }));
    EXPECT_EQ(cards->records().last(), QStringLiteral("0000000030|22|994210101|E114|0101234567|"));
    EXPECT_EQ(paymentScreen()->requestParameters(),
              (QStringList{"0101234567", "994210101", "13800138000", "00", "01", "王建国"}));
    // Keeps the last request whose body starts with the record form, in case several were sent.
    const sd::Request* record = nullptr;
    for (const sd::Request& r : service->requests())
        if (r.body.startsWith("deviceid=01&sendval=")) record = &r;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->header("session_key"), sessionKey.toUtf8());
    EXPECT_EQ(record->body, QByteArray("deviceid=01&sendval=0000000030|22|994210101|E114|0101234567|"))
        << "the record goes as it stands, not percent-encoded";
    EXPECT_EQ(alertsText(), QString());
}

TEST_F(PurchaseScreen, StateAnswers) {
    // Each answer pairs with the alert it must raise. An empty alert means the check passes and
    // the payment screen opens, as with "-1|89" and "0|0". The case whose seventh field is
    // 0100000000 fails because that number is not the chosen customer's.
    const struct { const char* answer; const char* alert; } cases[] = {
        {"-1|88", "提示信息|您还有一笔远程下发失败的购电记录，请先补写购电卡后再进行网上购电，详情请咨询：96789.|确定"},
        {"-1|87", "提示信息|查询购电信息失败，错误号：87|确定"},
        {"-1|x", "提示信息|查询购电信息失败，错误号：x|确定"},
        {"5|0", "提示信息|未知错误，暂时无法为您购电！|确定"},
        {"0", "提示信息|请求数据失败！|确定"},
        {"0|1|2|3|4|5|0100000000|7|8|9", "提示信息|该用电卡与您选择的用户号不匹配，请确认购电卡和您选择的用户号是否对应并重试！|确定"},
        {"-1|89", ""},
        {"0|0", ""},
    };
    // Each case reopens the screen, so the new answer is used by a fresh check.
    for (const auto& c : cases) {
        cards->setStateAnswer(kPostpaid, QString::fromUtf8(c.answer));
        openScreen();
        ASSERT_TRUE(ui::tap(QStringLiteral("btnBeginBuy")));
        ASSERT_TRUE(settle()) << c.answer;
        EXPECT_EQ(alertsText(), QString::fromUtf8(c.alert)) << c.answer;
        // An alert must appear exactly when the payment screen does not.
        EXPECT_EQ(paymentScreen() != nullptr, QByteArray(c.alert).isEmpty()) << c.answer;
        closeAlerts();
    }
}

TEST_F(PurchaseScreen, StatePollsEveryThreeSecondsAtMostTenTimes) {
    // Nine unready polls followed by a ready one give ten polls in all, and the purchase goes on.
    cards->setUnreadyPolls(9);
    openScreen();
    ASSERT_TRUE(ui::tap(QStringLiteral("btnBeginBuy")));
    ASSERT_TRUE(runUntil([&] { return paymentScreen() != nullptr; }));
    EXPECT_EQ(polls(), 10);

    // Ten unready polls use up every attempt, so the check fails without an eleventh poll.
    cards->setUnreadyPolls(10);
    openScreen();
    ASSERT_TRUE(ui::tap(QStringLiteral("btnBeginBuy")));
    // Twenty-eight seconds cover nine polls three seconds apart. The check is still running, so
    // the cover must still be shown.
    advance(3 * 9 + 1); // nine polls not ready
    runUntilIdle();
    EXPECT_TRUE(covered());
    ASSERT_TRUE(settle());
    EXPECT_EQ(polls(), 10);
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|用户购电状态检查失败|确定"));
    EXPECT_EQ(paymentScreen(), nullptr);
}

TEST_F(PurchaseScreen, UnreadableStateReplyEndsTheCheckWithItsMessage) {
    // State polls get a reply that is not XML; any other request to getwritecard gets plain text.
    service->script("POST", QStringLiteral("/appv2/services/rest/getwritecard"), [](const sd::Request& r) {
        return r.body.startsWith("uuid=") ? sd::Reply::xml("no xml") : sd::Reply::text("wc-1");
    });
    openScreen();
    ASSERT_TRUE(ui::tap(QStringLiteral("btnBeginBuy")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|用户购电状态检查失败|确定"));
}

// Reading the card meter's card leads to a confirmation alert and one binding lookup for the
// card's number, with the cover already removed.
TEST_F(PurchaseScreen, CardOfTheChosenCustomerIsConfirmedThenBoughtWithCardWriting) {
    QXBuyViewController* page = openScreen();
    chooseRow(page, 1);
    ASSERT_TRUE(ui::tap(QStringLiteral("btnCheck")));
    ASSERT_TRUE(runUntil([] { return !ui::alerts().isEmpty(); }));
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|您插入购电卡用电户号为：0109876543\n你确认为该户号购电吗？|取消,确定"));
    EXPECT_FALSE(covered());
    EXPECT_EQ(requestLines("conscardbinding"), QStringList{"GET /appv2/services/rest/conscardbinding/0109876543"});
    // Index 1 is the second button, 确定, which confirms the purchase for the card's number.
    ASSERT_TRUE(ui::pressAlert(1));
    ASSERT_TRUE(runUntil([&] { return paymentScreen() != nullptr; }));
    EXPECT_EQ(paymentScreen()->requestParameters(),
              (QStringList{"0109876543", "9942002", "13800138000", "02", "01", "王建国"}));
}

TEST_F(PurchaseScreen, CardBoundAtTheServiceSkipsTheReader) {
    // With the card already bound at the service, the check reaches the payment screen without
    // sending the reader any command.
    purchases->setCardBound(kCardMeter);
    QXBuyViewController* page = openScreen();
    chooseRow(page, 1);
    ASSERT_TRUE(ui::tap(QStringLiteral("btnCheck")));
    ASSERT_TRUE(runUntil([&] { return paymentScreen() != nullptr; }));
    EXPECT_TRUE(reader->heard().isEmpty());
}

// The postpaid customer is chosen but the card belongs to the card meter, so the read ends in a
// mismatch alert.
TEST_F(PurchaseScreen, CardOfAnotherCustomerIsReadWhollyAndAskedAboutWithRecord41) {
    openScreen(); // the postpaid customer is chosen; the card is the card meter's
    ASSERT_TRUE(ui::tap(QStringLiteral("btnCheck")));
    ASSERT_TRUE(runUntil([] { return !ui::alerts().isEmpty(); }));
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|该用电卡与您选择的用户号不匹配，请确认购电卡和您选择的用户号是否对应并重试！|确定"));
    ASSERT_FALSE(cards->records().isEmpty());
    const QString record = cards->records().last();
    // Skips the ten-digit length field and its bar to compare the start of record 41.
    EXPECT_TRUE(record.mid(11).startsWith(QStringLiteral("41|E114994210101|E114|00000001|103|"))) << record.toStdString();
    EXPECT_EQ(reader->heard().size(), 5); // commands 0, 1, 6, 2, 7
    EXPECT_FALSE(covered());
}

TEST_F(PurchaseScreen, ReaderFailuresEndTheReadWithAMessage) {
    // With the reader unplugged, the check ends with a message about the missing reader.
    reader->setPlugged(false);
    QXBuyViewController* page = openScreen();
    chooseRow(page, 1);
    ASSERT_TRUE(ui::tap(QStringLiteral("btnCheck")));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(alertsText().contains(QStringLiteral("您还没有插入读写卡器")));
    closeAlerts();

    reader->setPlugged(true);
    // With a thousand silent answers the read cannot complete. It must end in the failure alert
    // and remove the cover.
    reader->options().silentAnswers = 1000;
    ASSERT_TRUE(ui::tap(QStringLiteral("btnCheck")));
    ASSERT_TRUE(runUntil([] { return ui::alerts().join("/").contains(QStringLiteral("读写卡失败，请重试！")); }));
    EXPECT_FALSE(covered());
}

TEST_F(PurchaseScreen, WithoutCustomersTheActionsAskForOne) {
    // An empty bound list leaves the screen with no rows.
    service->findChild<sd::AccountService*>()->setBound(sd::AccountService::kDemoPhone, {});
    QXBuyViewController* page = openScreen();
    EXPECT_TRUE(page->listData().isEmpty());
    QStringList seen;
    for (const char* name : {"btnBeginBuy", "btnCheck", "btnBXK"}) {
        ASSERT_TRUE(ui::tap(QString::fromLatin1(name)));
        seen << ui::alerts();
        closeAlerts();
    }
    // Three taps leave only two alerts in total, and no request at all reaches the double.
    EXPECT_EQ(seen, (QStringList{"提示信息|请选择要购电的用户!|确定", "提示信息|请选择要写卡的用户，如未绑定，请先绑定用户!|确定"}));
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(PurchaseScreen, ArrearsCustomerGoesToPaymentAtOnceAndCardButtonsOpenThePanel) {
    auto* account = service->findChild<sd::AccountService*>();
    // A prepay mode 04 customer is put first, ahead of the card meter.
    account->addCustomer(QStringLiteral("0107770001"), QStringLiteral("孙七"), QStringLiteral("9942101"), QStringLiteral("04"),
                         QStringLiteral("00"));
    account->setBound(sd::AccountService::kDemoPhone, {QStringLiteral("0107770001"), kCardMeter});
    QXBuyViewController* page = openScreen();
    // This customer reaches the payment screen right away with modes "00","00", and no card record
    // is sent.
    ASSERT_TRUE(ui::tap(QStringLiteral("btnBeginBuy")));
    ASSERT_TRUE(paymentScreen());
    EXPECT_EQ(paymentScreen()->requestParameters().mid(3, 2), (QStringList{"00", "00"}));
    EXPECT_TRUE(cards->records().isEmpty());

    page = openScreen();
    chooseRow(page, 1);
    // For the card meter, the card button opens the payment screen with the card-only array and
    // the write card panel.
    ASSERT_TRUE(ui::tap(QStringLiteral("btnBXK")));
    ASSERT_TRUE(paymentScreen());
    EXPECT_EQ(paymentScreen()->requestParameters(), (QStringList{"0109876543", "9942002"}));
    EXPECT_TRUE(ui::find(QStringLiteral("writeCardPanel")));
}

TEST_F(PurchaseScreen, ApplyingForOnlinePurchaseChecksFirst) {
    auto* account = service->findChild<sd::AccountService*>();
    // The only bound number is the account service's free one, so the begin button offers an
    // application instead of a purchase.
    account->setBound(sd::AccountService::kDemoPhone, {sd::AccountService::kFreeConsNo});
    QStringList shown;
    // Records which customer the application form is made for, and returns an empty page.
    QXBuyViewController::setApplyFormMaker([&](const QXUserConsRela& cons, QXNavToPageDelegate*) {
        shown << cons.CONSNO();
        return new pf::ViewController;
    });
    openScreen();
    EXPECT_EQ(button("btnBeginBuy")->title(), QStringLiteral("申请网上购电"));
    ASSERT_TRUE(ui::tap(QStringLiteral("btnBeginBuy")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestLines("newbusi/buyreq"), QStringList{"GET /appv2/services/rest/newbusi/buyreq/0105550123"});
    // After the buyreq lookup, either the form is made or an alert is shown, never both.
    EXPECT_EQ(shown.size() + ui::alerts().size(), 1);
}
