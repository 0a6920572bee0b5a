/*
 * Tests the card-writing panel of the purchase page for a card meter. It covers reading the card,
 * sending records to the card-writing service, polling for answers and writing purchases through a
 * card reader object whose card files the tests inspect. A read sends records 50 and 51, and a
 * write sends 50 or 52. Each record is posted and then polled for an answer whose '|' items the
 * panel checks before it writes anything. The tests script the answers, make the reader silent or
 * low on battery, and check the log, alerts, records sent, commands heard and the card's files.
 */
#include "AlertView.h"
#include "Button.h"
#include "CardWritingService.h"
#include "OutsideStandInPage.h"
#include "PurchaseService.h"
#include "PurchaseTestSupport.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "QXVirtualCard.h"
#include "QXVirtualCardReader.h"
#include "QXWriteCardPanel.h"
#include "TextView.h"
#include "View.h"

namespace {

class CardPanel : public PurchaseTest {
protected:
    // Opens the page with a two-item argument list, the card meter and a second value, then clears
    // the request log so each test sees only the requests its own taps cause.
    QXBuyWapViewController* openPanel() {
        auto* page = open<QXBuyWapViewController>(QXBuyWapViewController::kIdentifier,
                                                  QStringList{kCardMeter, QStringLiteral("9942002")});
        service->clearRequests();
        return page;
    }
    QString log() const { return ui::text(QStringLiteral("tvLog")); }
    pf::Button* writeButton() const { return ui::find<pf::Button>(QStringLiteral("btnWriteCard")); }
    QStringList recordKinds() const {
        QStringList kinds;
        // Characters 11 and 12 of each record sent hold its kind, such as 50, 51 or 52.
        for (const QString& r : cards->records()) kinds << r.mid(11, 2);
        return kinds;
    }
    int commandsHeard() const { return int(reader->heard().size()); }
    // The card-writing service answers each record kind ("50", "51", …) with these items;
    // `answeredKind` is the kind of the record last received.
    void answerRecords(const QHash<QString, QString>& answers) {
        service->clearScripts();
        service->script("POST", QStringLiteral("/appv2/services/rest/getwritecard"), [this, answers](const sd::Request& r) {
            // A body starting 'deviceid=' is a record being sent: its second '|' item is kept as
            // the kind, and 'wc-x' is returned. Any other post is a poll, answered with the items
            // for the kind sent last, or with empty text for a kind that has no entry.
            if (r.body.startsWith("deviceid=")) {
                answeredKind = QString::fromUtf8(r.body).section('|', 1, 1);
                return sd::Reply::text("wc-x");
            }
            return sd::Reply::xml("<response><status>01</status><returnval>" + answers.value(answeredKind).toUtf8() +
                                  "</returnval></response>");
        });
    }
    // Answers that lead a read to one purchase waiting and a write to this record 52 answer.
    QHash<QString, QString> answersLeadingTo(const QStringList& answer52) const {
        // Record 50's answer carries the card's own files 0x81 and 0x85 as upper-case hex and a
        // fixed value at item 2. Record 51's answer names the card meter with a count of 1 and one
        // three-item purchase at items 20 to 22.
        const QString param = QString::fromLatin1(reader->card().file(0x81).toHex().toUpper());
        QStringList answer51(23);
        answer51[6] = kCardMeter;
        answer51[18] = answer51[20] = QStringLiteral("100");
        answer51[19] = QStringLiteral("1");
        QStringList answer50(11);
        answer50[1] = param;
        answer50[2] = QStringLiteral("0000138800000003");
        answer50[7] = QString::fromLatin1(reader->card().file(0x85).toHex().toUpper());
        return {{"50", answer50.join('|')}, {"51", answer51.join('|')}, {"52", answer52.join('|')}};
    }
    QString answeredKind;
};

} // namespace

TEST_F(CardPanel, ShortArrayShowsOnlyThePanelWithWritingDisabled) {
    openPanel();
    EXPECT_TRUE(ui::find(QXWriteCardPanel::kReadTag));
    EXPECT_FALSE(writeButton()->isEnabled());
    EXPECT_FALSE(ui::find(QXBuyWapViewController::kWalletTag));
}

TEST_F(CardPanel, ReadWithNothingWaitingAsksWithRecords50And51) {
    openPanel();
    ASSERT_TRUE(run("btnReadCard"));
    EXPECT_EQ(recordKinds(), (QStringList{"50", "51"}));
    // The first read of a card takes nine reader commands.
    EXPECT_EQ(commandsHeard(), 9);
    EXPECT_TRUE(log().contains(QStringLiteral("未查询到待写卡的购电记录。"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("用电户号：0109876543")));
    EXPECT_TRUE(writeButton()->isEnabled());
    EXPECT_FALSE(qobject_cast<QXBuyWapViewController*>(rootPage())->cardPanel()->isDZK());
    // Writing asks with record 50; the service's money file is the card's own (in lower case).
    closeAlerts();
    const int heard = commandsHeard();
    ASSERT_TRUE(run("btnWriteCard"));
    EXPECT_EQ(recordKinds(), (QStringList{"50", "51", "50"}));
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|未从您账户上查询到购电记录。|确定"));
    EXPECT_EQ(commandsHeard() - heard, 1) << "only the random value is read, nothing is written";
    EXPECT_TRUE(writeButton()->isEnabled());
}

TEST_F(CardPanel, PaidPurchaseIsReadThenWrittenOntoTheCard) {
    // One paid purchase of 5000 is waiting, and the log shows it as 50.00 and one online purchase.
    cards->addPurchase(kCardMeter, 5000, QStringLiteral("QXT1"));
    openPanel();
    ASSERT_TRUE(run("btnReadCard"));
    EXPECT_TRUE(log().contains(QStringLiteral("本次待写入购电卡的购电金额为50.00元，本次写卡的网上购电次数为1次。"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("购电金额：50.00元")));
    ASSERT_TRUE(writeButton()->isEnabled());
    ASSERT_TRUE(run("btnWriteCard"));
    EXPECT_EQ(recordKinds(), (QStringList{"50", "51", "52"}));
    EXPECT_TRUE(alertsText().contains(QStringLiteral("写购电卡成功，请插表完成充值！"))) << alertsText().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("授权成功！")));
    // Writing changes the card's money file and moves the purchase from pending to issued.
    EXPECT_EQ(reader->card().file(0x82).toHex().toUpper(), QByteArray("0000138800000004"));
    EXPECT_TRUE(cards->pending(kCardMeter).isEmpty());
    EXPECT_EQ(cards->issued(kCardMeter).size(), 1);
    EXPECT_TRUE(writeButton()->isEnabled());
}

TEST_F(CardPanel, SecondReadOfTheSameCardSkipsItsFeeFilesNumberAndInformation) {
    openPanel();
    ASSERT_TRUE(run("btnReadCard"));
    const int first = commandsHeard();
    closeAlerts();
    ASSERT_TRUE(run("btnReadCard"));
    EXPECT_EQ(first, 9);
    EXPECT_EQ(commandsHeard() - first, 5); // 0, 1, then 6, 7, 8
}

TEST_F(CardPanel, SilentReaderStopsTheReadWithTheDeviceCheckAndSendsNothing) {
    // A large silentAnswers makes the reader answer nothing: the read ends with the device-check
    // alert and covered() false, and no record is sent.
    reader->options().silentAnswers = 1000;
    openPanel();
    ASSERT_TRUE(ui::tap(QStringLiteral("btnReadCard")));
    ASSERT_TRUE(runUntil([] { return ui::alerts().join("/").contains(QStringLiteral("读写卡失败，请按照以下提供信息检查您的设备状态")); }));
    EXPECT_FALSE(covered());
    EXPECT_TRUE(cards->records().isEmpty());
}

TEST_F(CardPanel, AbortedReadNeverMixesIntoTheNextRecords) {
    openPanel();
    ASSERT_TRUE(run("btnReadCard"));
    closeAlerts();
    const QString before = cards->records().first();
    // The reader goes silent half-way through the next read.
    reader->options().silentAnswers = 0;
    ASSERT_TRUE(ui::tap(QStringLiteral("btnReadCard")));
    ASSERT_TRUE(runUntil([this] { return commandsHeard() >= 11; }));
    reader->options().silentAnswers = 1000;
    ASSERT_TRUE(runUntil([] { return !ui::alerts().isEmpty() && !covered(); }));
    EXPECT_EQ(cards->records().size(), 2) << "nothing is sent after an aborted read";
    // The first record is unchanged, so nothing from the broken read replaced it or joined it.
    EXPECT_EQ(cards->records().first(), before);
}

TEST_F(CardPanel, BatteryLowDuringWritingFailsTheWriteAndLeavesItUsable) {
    cards->addPurchase(kCardMeter, 5000, QStringLiteral("QXT1"));
    openPanel();
    ASSERT_TRUE(run("btnReadCard"));
    closeAlerts();
    ASSERT_TRUE(ui::tap(QStringLiteral("btnWriteCard")));
    // The random value is read, then the flat battery answers every write frame.
    ASSERT_TRUE(runUntil([this] { return recordKinds().size() == 3; }));
    reader->options().batteryLow = true;
    ASSERT_TRUE(runUntil([] { return !ui::alerts().isEmpty() && !covered(); }));
    EXPECT_TRUE(alertsText().contains(QStringLiteral("写卡失败，请尝试重新写卡"))) << alertsText().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("电池电量不足，请及时更换电池！")));
    EXPECT_TRUE(writeButton()->isEnabled());
    // The money file keeps the value it had before the write.
    EXPECT_EQ(reader->card().file(0x82).toHex().toUpper(), QByteArray("0000138800000003"));
}

TEST_F(CardPanel, RefusedWriteStepsEndTheWriting) {
    // A service that hands out a file the card does not take (wrong length).
    const QString param = QString::fromLatin1(reader->card().file(0x81).toHex().toUpper());
    const QString ret = QString::fromLatin1(reader->card().file(0x85).toHex().toUpper());
    // Case one gives a one-byte parameter file, and case two a one-byte money file. Both are
    // authorised and neither reports success, but only the second shows the write-failed alert.
    const struct { bool shortParameterFile; bool alert; } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        QStringList answer52(16);
        answer52[6] = c.shortParameterFile ? QStringLiteral("00") : param;
        answer52[7] = c.shortParameterFile ? QStringLiteral("0000138800000004") : QStringLiteral("00");
        answer52[12] = ret;
        answer52[13] = QStringLiteral("AA");
        answerRecords(answersLeadingTo(answer52));
        openPanel();
        ASSERT_TRUE(run("btnReadCard"));
        ASSERT_TRUE(run("btnWriteCard"));
        EXPECT_TRUE(log().contains(QStringLiteral("授权成功！"))) << log().toStdString();
        EXPECT_EQ(alertsText().contains(QStringLiteral("写卡失败，请尝试重新写卡")), c.alert) << alertsText().toStdString();
        EXPECT_FALSE(alertsText().contains(QStringLiteral("写购电卡成功")));
        EXPECT_TRUE(writeButton()->isEnabled());
        closeAlerts();
    }
}

TEST_F(CardPanel, PollsThreeSecondsThenEveryFiveAtMostFour) {
    // Three unready polls still end in an answer. With four, the panel gives up with the busy
    // alert, and exactly four polls carrying 'uuid=' reach the service.
    cards->setUnreadyPolls(3);
    openPanel();
    ASSERT_TRUE(run("btnReadCard"));
    EXPECT_EQ(recordKinds(), (QStringList{"50", "51"}));
    EXPECT_EQ(alertsText(), QString());
    closeAlerts();

    cards->setUnreadyPolls(4);
    service->clearRequests();
    ASSERT_TRUE(run("btnReadCard"));
    EXPECT_EQ(alertsText(), QStringLiteral("提示信息|系统忙，操作失败，请重试！|确定"));
    int polls = 0;
    for (const sd::Request& r : service->requestsTo(QStringLiteral("/appv2/services/rest/getwritecard")))
        polls += r.body.startsWith("uuid=");
    EXPECT_EQ(polls, 4);
}

TEST_F(CardPanel, AnswersWithTooFewItemsAreNoRecords) {
    // Every record, whatever its kind, gets the same 11-item answer.
    service->script("POST", QStringLiteral("/appv2/services/rest/getwritecard"), [this](const sd::Request& r) {
        if (r.body.startsWith("deviceid=")) return sd::Reply::text("wc-x");
        return sd::Reply::xml("<response><status>01</status><returnval>0|1|2|3|4|5|0109876543|王|8|9|10</returnval></response>");
    });
    openPanel();
    ASSERT_TRUE(run("btnReadCard"));
    // 50 answered with 11 items whose money file is "2": the counts differ not; 51 then has 11 items.
    EXPECT_TRUE(log().contains(QStringLiteral("未从您账户上查询到购电记录。"))) << log().toStdString();
    EXPECT_TRUE(writeButton()->isEnabled());
    EXPECT_FALSE(qobject_cast<QXBuyWapViewController*>(rootPage())->cardPanel()->isDZK());
}

TEST_F(CardPanel, PurchasePaidBeforeTheApplicationDiedIsWrittenAfterARestart) {
    // Buy for the card meter through the purchase screen and the outside payment service.
    auto* page = open<QXBuyViewController>(QXBuyViewController::kIdentifier);
    ASSERT_TRUE(settle());
    // Row 1 of section 0 is chosen before checking, and alert button 1 leads on to the card panel
    // page.
    page->didSelectRowAtIndexPath(nullptr, {0, 1});
    ASSERT_TRUE(ui::tap(QStringLiteral("btnCheck")));
    ASSERT_TRUE(runUntil([] { return !ui::alerts().isEmpty(); }));
    ASSERT_TRUE(ui::pressAlert(1));
    ASSERT_TRUE(runUntil([] { return qobject_cast<QXBuyWapViewController*>(rootPage()) != nullptr; }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(ui::tap(QXBuyWapViewController::kOutsideTag));
    ASSERT_TRUE(settle());
    typeAmount(QStringLiteral("80"));
    ASSERT_TRUE(ui::tap(QStringLiteral("btnPay")));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(pf::OutsideStandInPage::current());
    // The outside page is answered with 9000, which leaves exactly one charge and the success
    // dialog.
    pf::OutsideStandInPage::current()->choose(QStringLiteral("9000"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(purchases->charges().size(), 1);
    EXPECT_TRUE(ui::find(QStringLiteral("successDialog")));

    // The application dies before the card is written, and starts again.
    restartApplication();
    page = open<QXBuyViewController>(QXBuyViewController::kIdentifier);
    ASSERT_TRUE(settle());
    page->didSelectRowAtIndexPath(nullptr, {0, 1});
    // After the restart, the panel is reached through btnBXK; the read finds the 80.00 purchase
    // still waiting, and the write succeeds.
    ASSERT_TRUE(ui::tap(QStringLiteral("btnBXK")));
    ASSERT_TRUE(run("btnReadCard"));
    EXPECT_TRUE(log().contains(QStringLiteral("80.00元"))) << log().toStdString();
    ASSERT_TRUE(run("btnWriteCard"));
    EXPECT_TRUE(alertsText().contains(QStringLiteral("写购电卡成功"))) << alertsText().toStdString();
    EXPECT_EQ(reader->card().file(0x82).toHex().toUpper(), QByteArray("00001F4000000004"));
    EXPECT_TRUE(cards->pending(kCardMeter).isEmpty());
    // Writing after the restart does not charge again.
    EXPECT_EQ(purchases->charges().size(), 1);
}

// A record 51 answer counts the purchases waiting; the panel believes the count only as
// far as the answer carries them (three items each from item 20), whatever the number, and
// a count that is no number is an answer not read: it is never told back as the count.
TEST_F(CardPanel, PurchaseCountsBeyondTheAnswerAreNoRecords) {
    // Two three-item purchases follow the 20 items of record 51's answer, so only a count of 2
    // fits exactly: 20 + 3 x 2 = 26 items, while 3 would need 29.
    const QString twoPurchases = QStringLiteral("100|20261212090000|QX1|200|20261212091000|QX2");
    const struct { const char* count; QString purchases; const char* log; bool dzk; } cases[] = {
        {"715827876", twoPurchases, "未从您账户上查询到购电记录。", false}, // 20 + 3n wraps in 32 bits
        {"2147483647", twoPurchases, "未从您账户上查询到购电记录。", false},
        {"99999999999999999999", twoPurchases, "未从您账户上查询到购电记录。", false}, // no number: unreadable
        {"2次", twoPurchases, "未从您账户上查询到购电记录。", false},
        {"", twoPurchases, "未从您账户上查询到购电记录。", false},
        {"0", twoPurchases, "未查询到待写卡的购电记录。", false},
        {"3", twoPurchases, "未从您账户上查询到购电记录。", false},
        {"2", twoPurchases, "购电时间：20261212091000，购电金额：2.00元", true},
    };
    for (const auto& c : cases) {
        QStringList answer51(20);
        answer51[6] = kCardMeter;
        answer51[18] = QStringLiteral("300");
        answer51[19] = QString::fromLatin1(c.count);
        answerRecords({{"50", QStringLiteral("0|P|00|3|4|5|6|R|8|9|10")}, {"51", answer51.join('|') + '|' + c.purchases}});
        auto* page = openPanel();
        ASSERT_TRUE(run("btnReadCard")) << c.count;
        // The last record sent is 51, so a count that does not fit ends the read with no record
        // sent after it.
        EXPECT_EQ(answeredKind, QStringLiteral("51")) << c.count;
        EXPECT_TRUE(log().contains(QString::fromUtf8(c.log))) << c.count << log().toStdString();
        // The count is told back only when it was read as one.
        EXPECT_EQ(log().contains(QStringLiteral("网上购电次数")), c.dzk || QByteArray(c.count) == "0")
            << c.count << log().toStdString();
        // isDZK is true only for the count that fits, 2.
        EXPECT_EQ(page->cardPanel()->isDZK(), c.dzk) << c.count;
        EXPECT_TRUE(writeButton()->isEnabled()) << c.count;
        closeAlerts();
    }
}

// Files the service hands out for the card are written only when they are hex text that
// fits a reader frame; anything else is no record, and the card stays as it was.
TEST_F(CardPanel, FilesThatAreNoCardDataAreNeverWritten) {
    // Each case keeps the other files valid and breaks one: letters in the money file, 15 digits,
    // a parameter file 251 bytes too long, or letters in the write item.
    const QString param = QString::fromLatin1(reader->card().file(0x81).toHex().toUpper());
    const QString ret = QString::fromLatin1(reader->card().file(0x85).toHex().toUpper());
    const QByteArray money = reader->card().file(0x82);
    const struct { const char* what; QString parameterFile, moneyFile, writeItem; } cases[] = {
        {"money file not hex", param, QStringLiteral("00001F40zz000004"), QStringLiteral("AA01")},
        {"odd digits", param, QStringLiteral("00001F400000004"), QStringLiteral("AA01")},
        {"longer than a frame", param + QString(2 * 251, QLatin1Char('0')), QStringLiteral("00001F4000000004"), QStringLiteral("AA01")},
        {"write data not hex", param, QStringLiteral("00001F4000000004"), QStringLiteral("GG01")},
    };
    for (const auto& c : cases) {
        QStringList answer52(16);
        answer52[6] = c.parameterFile;
        answer52[7] = c.moneyFile;
        answer52[12] = ret;
        answer52[13] = c.writeItem;
        answerRecords(answersLeadingTo(answer52));
        openPanel();
        ASSERT_TRUE(run("btnReadCard")) << c.what;
        closeAlerts();
        // Commands are counted from here so the write's own can be compared: exactly one, the
        // random value, and no write frame.
        const int heard = commandsHeard();
        ASSERT_TRUE(run("btnWriteCard")) << c.what;
        EXPECT_EQ(answeredKind, QStringLiteral("52")) << c.what;
        EXPECT_EQ(alertsText(), QStringLiteral("提示信息|未从您账户上查询到购电记录。|确定")) << c.what;
        EXPECT_EQ(commandsHeard() - heard, 1) << c.what << ": only the random value is read";
        EXPECT_EQ(reader->card().file(0x82), money) << c.what;
        EXPECT_TRUE(writeButton()->isEnabled()) << c.what;
        closeAlerts();
    }
}
