#include <QRegularExpression>
#include <QScopeGuard>
#include <optional>
#include "QtPrinters.h"
#include "CustomerRoadTest.h"
#include "FullFileSystem.h"
#include "HistoryDemo.h"
#include "Animation.h"
#include "HistoryUseEleViewController.h"
#include "PhotoAlbum.h"
#include "ShareSheet.h"
#include "Touch.h"
#include "QXChoseConsView.h"
#include "QXConsHisView.h"
#include "QXConsReadHisDAONew.h"
#include "QXLineChartView.h"

// The consumption-history page on the customers' road from the start page: chosen on the
// home page and in the page's own chooser, with the service's replies held back and let go
// in another order, and after one account logs out and another signs in. The page shows,
// and the database keeps, each customer's own months only.
namespace {

const QString kDerived = QStringLiteral("0101234567"); // months from month-end readings
const QString kBilled = QStringLiteral("0101357924");  // billing months with fees ("05")

class HistoryRoadTest : public CustomerRoadTest {
protected:
    // 史 on the home tab.
    HistoryUseEleViewController* openHistory() {
        EXPECT_TRUE(ui::tap(shown("rightBarButton")));
        advance(0.5); // the push
        return qobject_cast<HistoryUseEleViewController*>(root());
    }
    void backHome() {
        ASSERT_TRUE(ui::tap(shown("btn_headerleft")));
        advance(0.5);
        idle();
        ASSERT_TRUE(qobject_cast<RootViewController*>(root()));
    }
    // Taps the chooser's row of that customer number (`taps` times, before the first tap is
    // reported) and lets the chooser report it.
    void chooseRow(const QString& consNo, int taps = 1) {
        advance(QXChoseConsView::kSlideSeconds);
        auto* chooser = qobject_cast<QXChoseConsView*>(shown("QXChoseConsView"));
        ASSERT_TRUE(chooser);
        const QStringList order = service->findChild<sd::AccountService*>()->boundConsNos(sd::AccountService::kDemoPhone);
        QWidget* row = pf::viewWithTag(chooser, QXChoseConsView::kRowTagBase + int(order.indexOf(consNo)));
        for (int i = 0; i < taps; ++i) ASSERT_TRUE(ui::tap(row)) << consNo.toStdString();
        advance(QXChoseConsView::kReportDelay);
        advance(QXChoseConsView::kSlideSeconds);
    }
    void chooseOnHome(const QString& consNo) {
        ASSERT_TRUE(ui::tap(shown("btn_consarrow")));
        chooseRow(consNo);
        idle();
    }
    void chooseInHistory(const QString& consNo, int taps = 1) {
        ASSERT_TRUE(ui::tap(shown("btn_changeChosecons")));
        chooseRow(consNo, taps);
    }
    // Until the double holds that many replies back (the requests went out).
    void waitForHeld(int count) {
        EXPECT_TRUE(waitUntil([&] { return service->held() >= count; }))
            << service->held() << " held of " << historyRequests().join(", ").toStdString();
        runUntilIdle();
    }
    // Lets the held reply at `index` go and waits until `stored` holds.
    void release(int index, const std::function<bool()>& stored) {
        service->release(index);
        EXPECT_TRUE(waitUntil(stored));
        runUntilIdle();
    }
    QStringList historyRequests() const {
        QStringList out;
        for (const QString& path : requestPaths())
            if (path.contains("/his/read/") || path.contains("/his/meter/")) out << path.section("/rest/", 1);
        return out;
    }
    static QString shownText(const char* name) { return ui::text(ui::find(QString::fromLatin1(name))); }
    // What the history panel shows: the bar, the month caption and figure with its unit.
    static QString panelText() {
        return shownText("lb_chosedcons") + " " + shownText("lbValueDate") + " " + shownText("lbValue")
               + shownText("lbOrder");
    }
    // Every stored row of the customer, well-formed or not: period and use.
    static QStringList storedRows(const QString& consNo) {
        QXConsReadHisDAONew dao;
        QStringList rows;
        for (const auto& row : dao.exeQuery(QStringLiteral("SELECT THEDATE, READ_TOTAL FROM HisMeterReadNew WHERE CONS_NO=? "
                                                           "ORDER BY THEDATE"),
                                            {consNo}))
            rows << row.text(0) + "=" + row.text(1);
        return rows;
    }
    static bool allSpans(const QStringList& rows) {
        for (const QString& r : rows)
            if (!QRegularExpression("^\\d{8}-\\d{8}=\\d+\\.\\d\\d$").match(r).hasMatch()) return false;
        return !rows.isEmpty();
    }
    static bool allMonths(const QStringList& rows) {
        for (const QString& r : rows)
            if (!QRegularExpression("^\\d{6}=").match(r).hasMatch()) return false;
        return !rows.isEmpty();
    }
};

} // namespace

// The kept page, shown again a day later for the number chosen on the home page, asks once,
// for that number; a reply held back while another number is chosen in the page's chooser
// is stored as its own customer's and never shown under the other one.
TEST_F(HistoryRoadTest, EachCustomerKeepsAndShowsItsOwnMonths) {
    start();
    signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    HistoryUseEleViewController* page = openHistory();
    ASSERT_TRUE(page);
    idle();
    EXPECT_TRUE(panelText().startsWith("[0101234567]王建国 ")) << panelText().toStdString();
    EXPECT_TRUE(panelText().endsWith("度")) << panelText().toStdString();
    const QStringList derived = storedRows(kDerived);
    EXPECT_TRUE(allSpans(derived)) << derived.join(", ").toStdString();
    backHome();

    // A month on: new month-end readings are due for 0101234567, and the billed number's
    // months are asked for again.
    clock().setNow(clock().now().addDays(16));
    chooseOnHome(kBilled);
    service->clearRequests();
    service->hold("GET", sd::AccountService::kRestPath + "his/*");
    ASSERT_EQ(openHistory(), page);
    waitForHeld(1);
    EXPECT_EQ(historyRequests(), QStringList{"his/meter/0101357924"}) << "one showing asks once, for the chosen number";
    EXPECT_EQ(shownText("lb_chosedcons"), "[0101357924]王建国");

    // 0101234567 chosen in the page (its row tapped twice, with the chooser's animations
    // running) while the billed number's reply is still held; its own readings reply comes
    // first, then the other one's.
    pf::Animation::setEnabled(true);
    chooseInHistory(kDerived, 2);
    waitForHeld(2);
    pf::Animation::setEnabled(false);
    EXPECT_EQ(historyRequests(), QStringList({"his/meter/0101357924", "his/read/0101234567"}));
    release(1, [&] { return storedRows(kDerived).size() > derived.size(); });
    release(0, [&] { return allMonths(storedRows(kBilled)); });
    EXPECT_EQ(shownText("lb_chosedcons"), "[0101234567]王建国");
    EXPECT_TRUE(shownText("lbValueDate").endsWith("用电量")) << shownText("lbValueDate").toStdString();
    EXPECT_EQ(shownText("lbOrder"), "度");
    EXPECT_LT(shownText("lbValue").toDouble(), 1000) << "a month's use, never a register or a fee";
    ASSERT_TRUE(page->vHis()->lineChartView());
    for (const QString& label : page->vHis()->lineChartView()->xLabels) EXPECT_NE(label, "0月");
    for (const auto& row : page->vHis()->currentData()) EXPECT_EQ(row.CONS_NO(), kDerived);

    const QStringList derivedAfter = storedRows(kDerived);
    EXPECT_TRUE(allSpans(derivedAfter)) << derivedAfter.join(", ").toStdString();
    EXPECT_EQ(derivedAfter.size(), derived.size() + 1) << "the new month, nothing of the other reply";
    const QStringList billed = storedRows(kBilled);
    EXPECT_TRUE(allMonths(billed)) << billed.join(", ").toStdString();

    // Back to the billed number: its own fees, from the months just stored (fresh: nothing
    // is asked).
    service->clearRequests();
    chooseInHistory(kBilled);
    idle();
    EXPECT_TRUE(historyRequests().isEmpty()) << historyRequests().join(", ").toStdString();
    EXPECT_EQ(shownText("lb_chosedcons"), "[0101357924]王建国");
    EXPECT_EQ(shownText("lbOrder"), "元");
    EXPECT_TRUE(shownText("lbValueDate").endsWith("电费"));
    for (const auto& row : page->vHis()->currentData()) EXPECT_EQ(row.CONS_NO(), kBilled);
    EXPECT_EQ(storedRows(kDerived), derivedAfter);
}

// Logged out, then signed in as an account without bound numbers: the page the hub kept
// shows "-" over an empty panel, nothing of the previous account.
TEST_F(HistoryRoadTest, AnAccountWithoutNumbersSeesNoCustomerOfThePreviousOne) {
    start();
    signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    HistoryUseEleViewController* page = openHistory();
    ASSERT_TRUE(page);
    idle();
    EXPECT_EQ(shownText("lb_chosedcons"), "[0101234567]王建国");
    backHome();
    logOutThroughTheMenu();
    signIn(sd::AccountService::kSecondPhone, sd::AccountService::kSecondPassword);
    ASSERT_EQ(openHistory(), page);
    idle();
    EXPECT_EQ(shownText("lb_chosedcons"), "-");
    EXPECT_TRUE(page->vHis()->currentData().isEmpty());
    EXPECT_FALSE(page->currCons());
    EXPECT_TRUE(storedRows(kDerived).isEmpty()) << "the logout emptied the history";
    EXPECT_TRUE(ui::alerts().isEmpty()) << ui::alerts().join(" / ").toStdString();
}

// 分享 tapped twice before anything settled, with the animations a customer sees: with the
// album's disk full the screenshot is kept nowhere and goes nowhere, and the customer reads
// that the share failed; with room again it is kept, goes and reads "分享成功". One alert each.
TEST_F(HistoryRoadTest, AShareTheAlbumCouldNotKeepSaysItFailed) {
    pf::ShareSheet::reset();
    const auto resetSheet = qScopeGuard([] { pf::ShareSheet::reset(); });
    start();
    signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    ASSERT_TRUE(openHistory());
    idle();
    const struct { const char* name; bool full; const char* alert; int went; } cases[] = {
        {"album full", true, "分享失败||OK", 0},
        {"room again", false, "分享成功||确定", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<FullFileSystem> disk;
        if (c.full) disk.emplace(pf::PhotoAlbum::directory());
        QWidget* share = shown("btn_share");
        pf::Animation::setEnabled(true);
        ASSERT_TRUE(ui::tap(share));
        pf::Touch::tap(share);
        advance(1);
        pf::Animation::setEnabled(false);
        EXPECT_EQ(ui::alerts().join(" / ").toStdString(), c.alert);
        EXPECT_EQ(pf::ShareSheet::shared().size(), c.went);
        EXPECT_EQ(pf::PhotoAlbum::photos().size(), c.went);
        ASSERT_TRUE(ui::pressAlert(0));
        advance(1);
        EXPECT_TRUE(ui::alerts().isEmpty());
    }
}
