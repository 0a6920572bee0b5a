/*
 * Drives the home tab page, FirstViewController, inside the test shell against a scripted service
 * double, observing it through the requests sent, the visible texts, the covers and the alerts.
 * The fixture signs the demo account in, scripts the bound-number reply and opens the shell.
 * Replies a test needs must be scripted before openHome, or before tapRefresh for the real-time
 * fee, and letCacheAge must run before a refresh that is meant to ask. Tests cover layout, choice
 * of the customer number, gauge contents, navigation, expired sessions, failed replies and the
 * real-time fee poll with its limits.
 */
#include <QFontMetricsF>
#include <cmath>
#include "AccountService.h"
#include "AlertView.h"
#include "ConsumptionService.h"
#include "FirstViewController.h"
#include "FailureReply.h"
#include "Font.h"
#include "Label.h"
#include "LoginViewController.h"
#include "QXAnimationBrzierPathView.h"
#include "QXArcViewnew.h"
#include "QXChangeColorBrzierPathView.h"
#include "QXChoseConsView.h"
#include "QXConsReadHisDAO.h"
#include "QXDBHelper.h"
#include "QXNetRequest.h"
#include "QXQxUser.h"
#include "QXQxUserDAO.h"
#include "QXWaitingOverlay.h"
#include "RootViewController.h"
#include "Screen.h"
#include "Touch.h"
#include "ShellTestSupport.h"
#include "View.h"
#include "ViewFrame.h"
#include "XmlReply.h"

using sd::AccountService;

namespace {

// (not a copy at start-up: the double's own constant may not be made yet)
QString rest() { return AccountService::kRestPath; }
// The alert every failed real-time fee refresh is expected to show, compared against
// alertMessages().
const QString kFeeFailed = QStringLiteral("获取电费失败");

// One bound customer number as scriptBound sends it: number, name and prepay mode.
struct Bound {
    QString consNo, name, mode;
};

// Delegate for the login request: last keeps the reply body or error text, and done turns true on
// either outcome so waitUntil can stop.
class Answer : public QObject, public QXRequestDelegate {
public:
    QString last;
    bool done = false;
    void BeginRequest() override {}
    void SuccessRequest(const QByteArray& data) override { last = QString::fromUtf8(data), done = true; }
    void FailedRequest(const QString& e) override { last = e, done = true; }
};

class HomePageTest : public ShellTest {
protected:
    // Drops earlier scripted replies so each test scripts only what it needs.
    void SetUp() override {
        ShellTest::SetUp();
        service->clearScripts();
    }
    void TearDown() override {
        // The layout test changes the screen size, so it is reset before the shell tears down.
        pf::Screen::resetSize();
        ShellTest::TearDown();
    }
    sd::ConsumptionService* consumption() { return service->findChild<sd::ConsumptionService*>(); }

    // Signs the demo account in at the double (the login stores the bound numbers) and
    // stores the account row, as the login page does; returns the session key.
    QString signIn() {
        // The database is set up before any DAO touches it.
        QXDBHelper().initDatabase();
        QXQxUserDAO dao;
        Answer answer;
        dao.setDelegate(&answer);
        QXQxUser user;
        user.setUSER_PHONE(AccountService::kDemoPhone);
        user.setUSER_PASSWORD(AccountService::kDemoPassword);
        // Sends the login. The reply is '|' separated and its fourth field is returned as the
        // session key; value(3) yields an empty string if the reply is shorter.
        dao.RequestQXUserN(user);
        EXPECT_TRUE(waitUntil([&] { return answer.done; }));
        QXQxUser row;
        row.setUSER_PHONE(AccountService::kDemoPhone);
        EXPECT_TRUE(dao.insertObject(row));
        return answer.last.split(QLatin1Char('|')).value(3);
    }
    // The bound numbers the service answers from now on.
    void scriptBound(const QList<Bound>& bound) {
        // Builds a "succeed" reply holding one cons element per entry. Address, orgno and
        // request_status are the same for every entry, and an empty list gives an empty consnos
        // element.
        sd::XmlReply out(QStringLiteral("succeed"));
        out.open(QStringLiteral("consnos"));
        for (const Bound& b : bound)
            out.open(QStringLiteral("cons")).add("consno", b.consNo).add("consname", b.name)
                .add("address", "addr").add("orgno", "9942101").add("prepaymode", b.mode)
                .add("request_status", "03").close();
        out.close();
        service->script("GET", rest() + QStringLiteral("cons"), out.reply());
    }
    // Signs in, shows the shell with that key, and waits until the application is idle and the
    // waiting cover is gone.
    FirstViewController* openHome() {
        const QString key = signIn();
        showShell(key);
        settle();
        return home();
    }
    static FirstViewController* home() { return tabPage<FirstViewController>(0); }
    static bool covered(int tag = QXWaitingOverlay::kTag) { return QXWaitingOverlay::isShown(tabArea(), tag); }
    // Fails the test if the application does not become idle or the default waiting cover stays
    // up.
    void settle() { EXPECT_TRUE(awaitApplication() && waitUntil([] { return !covered(); })); }
    QStringList paths() const {
        QStringList out;
        // Paths lose the REST prefix, so a readings query reads as "GET meter/0101234567".
        for (const sd::Request& r : service->requests()) out << QString::fromLatin1(r.method) + " " + r.path.mid(rest().size());
        return out;
    }
    static QStringList alertMessages() {
        QStringList out;
        // An alert string is '|' separated; its second field is the message.
        for (const QString& a : ui::alerts()) out << a.section(QLatin1Char('|'), 1, 1);
        return out;
    }
    // Makes the cached rows stale, so that the next real-time query is sent.
    void letCacheAge() { clock().advance(1801); }
    void tapRefresh() {
        // The refresh button is found by tag inside the fee gauge; the assertion ends the helper
        // if it is absent.
        ASSERT_TRUE(ui::tap(pf::viewWithTag(home()->feeGauge(), FirstViewController::kRefreshTag)));
    }
    int requestsTo(const QString& prefix) const { return int(service->requestsTo(rest() + prefix).size()); }
};

// --- layout ------------------------------------------------------------------------

TEST_F(HomePageTest, LayoutOnTheStandardAndTheSmallScreen) {
    // Screen height with the expected gauge centre height, wheel centre height and wheel radius.
    struct Case { double H, gaugeY, wheelCentreY, radius; };
    // At 568 high the gauges sit at 227.2, the wheel centre at -142 and the radius is 255.6. At
    // 480 the short-screen rules give 0.25*320+120=200, -144 and 240.
    const Case cases[] = {{568, 0.4 * 568, -0.25 * 568, 0.45 * 568}, {480, 0.25 * 320 + 120, -0.3 * 480, 0.5 * 480}};
    for (const Case& c : cases) {
        // Width stays 320; the background is 0.65 of the height, and the wheel starts at 0.55 of
        // it and is 0.4 of it tall.
        pf::Screen::setSize(320, c.H);
        FirstViewController page;
        QWidget* v = page.view();
        SCOPED_TRACE(c.H);
        EXPECT_EQ(pf::frame(pf::viewWithTag(v, FirstViewController::kBackgroundTag)), QRectF(0, 0, 320, 0.65 * c.H));
        EXPECT_EQ(pf::frame(page.wheel()), QRectF(0, 0.55 * c.H, 320, 0.4 * c.H));
        EXPECT_EQ(page.wheel()->radialCenter(), QPointF(160, c.wheelCentreY));
        EXPECT_DOUBLE_EQ(page.wheel()->radius(), c.radius);
        EXPECT_FALSE(page.wheel()->didOpenspin());
        EXPECT_EQ(page.wheel()->arrViews().size(), 5);
        EXPECT_EQ(pf::frame(page.monthGauge()).size(), QSizeF(128, 128));
        EXPECT_EQ(pf::frame(page.feeGauge()).size(), QSizeF(144, 144));
        // The month gauge is centred at 240 and the fee gauge at 96 while both are laid out.
        EXPECT_NEAR(pf::center(page.monthGauge()).x(), 240, 1e-9);
        EXPECT_NEAR(pf::center(page.monthGauge()).y(), c.gaugeY, 1e-9);
        EXPECT_NEAR(pf::center(page.feeGauge()).x(), 96, 1e-9);
        EXPECT_NEAR(pf::center(page.feeGauge()).y(), c.gaugeY, 1e-9);
        // Both gauges stay hidden until figures arrive, and the update line shows "-".
        EXPECT_TRUE(pf::isHidden(page.monthGauge()));
        EXPECT_TRUE(pf::isHidden(page.feeGauge()));
        EXPECT_EQ(pf::frame(pf::viewWithName(v, "lb_dataupdatesegment")), QRectF(0, 0.65 * c.H - 46, 320, 30));
        EXPECT_EQ(ui::text(pf::viewWithName(v, "lb_dataupdatesegment")), "-");
    }
}

TEST_F(HomePageTest, PanelHugsShortTextsAndKeepsTheScreenWidthForLongOnes) {
    const QFontMetricsF m(pf::systemFont(14));
    struct Case { QString name; };
    for (const QString& name : {QStringLiteral("王建国"), QStringLiteral("北京市东城区和平里北街十二号三单元四零一室住户")}) {
        app()->setChoseConsNo(QStringLiteral("0101234567"));
        app()->setChosConsName(name);
        FirstViewController page;
        QWidget* v = page.view();
        // Widths are rounded up. The panel needs number width plus name width plus 28 for padding
        // and the arrow.
        const double cw = std::ceil(m.horizontalAdvance("0101234567")), nw = std::ceil(m.horizontalAdvance(name));
        const double need = cw + nw + 28;
        QWidget* panel = pf::viewWithTag(v, FirstViewController::kPanelTag);
        QWidget* arrow = pf::viewWithTag(v, FirstViewController::kArrowTag);
        QWidget* nameLabel = pf::viewWithName(v, "lb_consname");
        SCOPED_TRACE(name.toStdString());
        // Below 300 the panel is centred on 160 with exactly the needed width. Otherwise it is
        // pinned to 10..310 and the name label shrinks to 280-5-cw wide and 20 tall.
        if (need < 300) {
            EXPECT_EQ(pf::frame(panel), QRectF(160 - need / 2, 70, need, 40));
            EXPECT_EQ(pf::frame(arrow), QRectF(cw + nw + 15, 12, 8, 16));
            EXPECT_EQ(pf::frame(nameLabel), QRectF(cw + 10, 5, nw, 30));
        } else {
            EXPECT_EQ(pf::frame(panel), QRectF(10, 70, 300, 40));
            EXPECT_EQ(pf::frame(arrow), QRectF(280, 12, 8, 16));
            EXPECT_EQ(pf::frame(nameLabel), QRectF(cw + 10, 10, 280 - 5 - cw, 20));
        }
        EXPECT_EQ(pf::frame(pf::viewWithName(v, "lb_consno")), QRectF(5, 5, cw, 30));
    }
}

// --- the chain on appearance ---------------------------------------------------------

TEST_F(HomePageTest, SignedInUserSeesBothGaugesForTheChosenNumber) {
    FirstViewController* page = openHome();
    ASSERT_NE(page, nullptr);
    // Appearing sends exactly three requests, in this order: login, bound numbers, then the
    // readings of the chosen number.
    EXPECT_EQ(paths(), (QStringList{"GET ulogin", "GET cons", "GET meter/0101234567"}));
    const sd::Request* meter = service->lastRequest();
    // The readings query carries the dtype header "0 1 4".
    EXPECT_EQ(meter->header("dtype"), "0 1 4");
    EXPECT_EQ(ui::text("lb_consno"), "0101234567");
    EXPECT_EQ(ui::text("lb_consname"), "王建国");
    EXPECT_EQ(app()->ChoseConsNo(), "0101234567");
    EXPECT_FALSE(pf::isHidden(page->feeGauge()));
    EXPECT_FALSE(pf::isHidden(page->monthGauge()));
    // The fee shows the newest remainder text as given, with a green ring.
    EXPECT_EQ(page->feeGauge()->figureLabel()->text(), "128.60");
    EXPECT_EQ(page->feeGauge()->firstCaption()->text(), "剩余电费(元)");
    EXPECT_EQ(page->feeGauge()->ringColor(), QColor(0, 255, 0));
    const QXHisMeterRead newest = QXConsReadHisDAO().resultSet("0101234567").value(0);
    // The month gauge shows the newest cached total with no decimals, formatted with %0.0f.
    EXPECT_EQ(page->monthGauge()->figureLabel()->text(), QString::asprintf("%0.0f", newest.READ_TOTAL().toDouble()));
    EXPECT_EQ(ui::text("lb_dataupdatesegment"), "数据更新于2026年06月15日");
    EXPECT_FALSE(covered());
}

TEST_F(HomePageTest, ModeWithoutReadingsShowsTheFeeGaugeAlone) {
    // Mode 05 has no readings: the month gauge stays hidden and the fee gauge moves to the centre.
    scriptBound({{"0101234567", "王建国", "05"}});
    FirstViewController* page = openHome();
    EXPECT_TRUE(pf::isHidden(page->monthGauge()));
    EXPECT_FALSE(pf::isHidden(page->feeGauge()));
    EXPECT_NEAR(pf::center(page->feeGauge()).x(), 160, 1e-9);
}

TEST_F(HomePageTest, NoBoundNumbersAndATapOnThePanelAsksAgain) {
    // With no bound numbers the panel shows the unbound text, no readings query is sent, and
    // tapping the panel asks for the numbers again, making 2 requests.
    scriptBound({});
    FirstViewController* page = openHome();
    EXPECT_EQ(ui::text("lb_consname"), "未绑定用户，请先绑定用户");
    EXPECT_EQ(ui::text("lb_consno"), "-");
    EXPECT_TRUE(pf::isHidden(page->monthGauge()));
    EXPECT_TRUE(pf::isHidden(page->feeGauge()));
    EXPECT_EQ(ui::text("lb_dataupdatesegment"), "-");
    EXPECT_EQ(requestsTo("meter"), 0);
    ASSERT_TRUE(ui::tap("view_conspanel"));
    settle();
    EXPECT_EQ(requestsTo("cons"), 2);
}

TEST_F(HomePageTest, ChoiceOfTheCustomerNumber) {
    // A stored number no longer bound: the first bound number is picked and recorded.
    app()->RecordConsno("0100000000", "旧户", "1");
    // The stored number is absent from this list, so the first entry is taken.
    scriptBound({{"0109876543", "张三", "02"}, {"0101234567", "王建国", "01"}});
    openHome();
    EXPECT_EQ(app()->ChoseConsNo(), "0109876543");
    EXPECT_EQ(ui::text("lb_consno"), "0109876543");

    // The chooser: a number of mode "03" is refused with its alert, another is taken.
    scriptBound({{"0109876543", "张三", "02"}, {"0101234567", "王建国", "01"}, {"0105550123", "李四", "03"}});
    tapTab(1);
    tapTab(0);
    settle();
    ASSERT_TRUE(ui::tap("view_conspanel"));
    QXChoseConsView* chooser = home()->chooser();
    // The chooser covers the whole screen.
    EXPECT_EQ(pf::frame(chooser), pf::Screen::bounds());
    EXPECT_TRUE(pf::isShown(chooser));
    // Index 2 is the mode "03" entry: it brings the alert and leaves the current number as it was.
    home()->LastChoseCons(2);
    EXPECT_EQ(alertMessages(), QStringList{"智能电表用户 [0105550123]李四 尚未安装采集，无法查询相关的电量电费信息，详情请咨询96789！"});
    EXPECT_EQ(home()->currCons()->CONSNO(), "0109876543");
    ui::pressAlert(0);
    // Index 1 is a mode "01" number: it is recorded and its readings are asked for.
    home()->LastChoseCons(1);
    settle();
    EXPECT_EQ(app()->ChoseConsNo(), "0101234567");
    EXPECT_EQ(service->lastRequest()->path, rest() + "meter/0101234567");
    home()->LastChoseCons(7); // beyond the list: nothing
    EXPECT_EQ(app()->ChoseConsNo(), "0101234567");
}

TEST_F(HomePageTest, ModeWithoutCollectionAtLoadAlertsAndStillAsksTheReadings) {
    app()->RecordConsno("0101234567", "王建国", "1");
    // A mode "03" number at load gives one alert, yet the readings query is still sent once.
    scriptBound({{"0101234567", "王建国", "03"}});
    openHome();
    EXPECT_EQ(alertMessages().size(), 1);
    EXPECT_EQ(requestsTo("meter"), 1);
    // One number only: a tap on the panel changes nothing.
    ui::pressAlert(0);
    ASSERT_TRUE(ui::tap("view_conspanel"));
    EXPECT_FALSE(pf::isShown(home()->chooser()));
    EXPECT_EQ(requestsTo("cons"), 1);
}

TEST_F(HomePageTest, AnEmptySessionKeyOnAppearanceShowsTheLoginPage) {
    openHome();
    selectTab(1);
    // Clears the log so identifiers() shows only what follows.
    calls.clear();
    app()->setSessionKey(QString());
    const int before = int(service->requests().size());
    // Returning with an empty session key presents the login page and sends no request.
    selectTab(0);
    EXPECT_EQ(identifiers(), QStringList{"id_LoginViewController"});
    EXPECT_EQ(int(service->requests().size()), before);
}

TEST_F(HomePageTest, StoredNumberOfAnotherLengthPicksNothingAtLoad) {
    // A five-digit stored number leaves no current customer, though its text still fills the
    // label.
    app()->setChoseConsNo("12345");
    app()->setChosConsName("短号");
    FirstViewController page;
    page.view();
    EXPECT_FALSE(page.currCons());
    EXPECT_EQ(ui::text(pf::viewWithName(page.view(), "lb_consno")), "12345");
}

// --- the wheel and the bar -----------------------------------------------------------

TEST_F(HomePageTest, WheelItemsOpenTheirPagesThroughTheHub) {
    FirstViewController* page = openHome();
    calls.clear();
    // The history button opens the history page.
    ASSERT_TRUE(ui::tap(FirstViewController::kHistoryButtonTag));
    EXPECT_EQ(identifiers(), QStringList{"id_HistoryUseEleViewController"});
    calls.clear();
    // Tags 90 to 94 open five pages in that order; 95 opens nothing.
    for (int tag = 90; tag <= 94; ++tag) page->onImageTouchUpInside(tag);
    page->onImageTouchUpInside(95);
    EXPECT_EQ(identifiers(), (QStringList{"id_QXConsBindingViewController", "id_QXFaultRepairViewController",
                                          "id_QXBuyViewController", "id_QXBusinessListViewController",
                                          "id_QXPowerOffViewController"}));
}

// --- replies -------------------------------------------------------------------------

TEST_F(HomePageTest, SessionIsOldOnEveryRequestEndsOnTheLoginPage) {
    const QString old = sd::XmlReply(QStringLiteral("sessionisold")).bytes();
    struct Case { const char* name; QByteArray method; QString path; bool realtime; };
    const Case cases[] = {
        {"bound numbers", "GET", "cons", false},
        {"readings", "GET", "meter/{consno}", false},
        {"real-time start", "PUT", "money", true},
        {"real-time result", "GET", "money/{taskid}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bound numbers and readings are asked during appearance, so their failing reply must be
        // scripted before openHome; the count 1 limits it to one reply.
        if (!c.realtime) service->script(c.method, rest() + c.path, sd::Reply::xml(old.toUtf8()), 1);
        FirstViewController* page = openHome();
        if (c.realtime) {
            // The real-time requests go out only on a refresh of a stale cache, so their failure
            // is scripted after aging.
            letCacheAge();
            service->script(c.method, rest() + c.path, sd::Reply::xml(old.toUtf8()), 1);
            tapRefresh();
            waitUntil([&] { return qobject_cast<LoginViewController*>(root()) != nullptr; });
        } else {
            waitUntil([&] { return qobject_cast<LoginViewController*>(root()) != nullptr; });
        }
        EXPECT_NE(qobject_cast<LoginViewController*>(root()), nullptr);
        // The expired session clears the current customer and the number list, sends a logout and
        // leaves no real-time cover.
        EXPECT_FALSE(page->currCons());
        EXPECT_FALSE(page->consArr());
        EXPECT_TRUE(service->requestsTo(rest() + "logout").size() >= 1);
        EXPECT_FALSE(covered(FirstViewController::kRealtimeOverlayTag));
        // Scripts and the request log are wiped so the next case counts from zero.
        service->clearScripts();
        service->clearRequests();
    }
}

TEST_F(HomePageTest, EmptyReadingsReplyIsAskedAgainOncePerAppearance) {
    // An empty readings reply is asked once more per appearance: 2 requests after opening and 4
    // after coming back, with no alert.
    service->script("GET", rest() + "meter/{consno}", sd::Reply::empty());
    openHome();
    EXPECT_EQ(requestsTo("meter"), 2);
    tapTab(1);
    tapTab(0);
    settle();
    EXPECT_EQ(requestsTo("meter"), 4);
    EXPECT_TRUE(ui::alerts().isEmpty());
}

TEST_F(HomePageTest, TransportFailureTakesTheCoverAwayAndNothingMore) {
    openHome();
    letCacheAge();
    // One unanswered readings query after aging the cache.
    service->script("GET", rest() + "meter/{consno}", sd::Reply::noAnswer(), 1);
    selectTab(1);
    selectTab(0);
    waitUntil([&] { return requestsTo("meter") == 2; });
    EXPECT_TRUE(covered());
    // Once the time-out passes the cover goes, and no retry follows in the next 5 seconds.
    advance(46); // past the time-out: a failed transfer
    EXPECT_FALSE(covered());
    advance(5);
    EXPECT_EQ(requestsTo("meter"), 2);
}

// --- the real-time fee -------------------------------------------------------------

TEST_F(HomePageTest, RefreshOfAFreshCacheRedrawsWithoutAsking) {
    // A refresh while the cached rows are fresh redraws from them: no money request, no cover, no
    // alert.
    openHome();
    tapRefresh();
    settle();
    EXPECT_EQ(requestsTo("money"), 0);
    EXPECT_FALSE(covered(FirstViewController::kRealtimeOverlayTag));
    EXPECT_TRUE(ui::alerts().isEmpty());
}

TEST_F(HomePageTest, RealtimeFeeIsAskedAgainEveryTwoAndAHalfSecondsUntilReady) {
    // The double reports the fee as not ready on the first two result queries.
    consumption()->setPollsBeforeDone(2);
    FirstViewController* page = openHome();
    letCacheAge();
    tapRefresh();
    settle();
    // Skipping the three opening requests, the refresh sends a start and then a result query for
    // the returned task.
    EXPECT_EQ(paths().mid(3), (QStringList{"PUT money", "GET money/" + service->lastRequest()->path.section('/', -1)}));
    EXPECT_TRUE(covered(FirstViewController::kRealtimeOverlayTag));
    EXPECT_TRUE(page->isPolling());
    // Nothing more at 2.4 s; the second query goes at 2.5 s. The default cover lifts between
    // queries while the real-time cover stays up.
    advance(2.4);
    EXPECT_EQ(requestsTo("money/"), 1);
    advance(0.1);
    waitUntil([&] { return requestsTo("money/") == 2 && !covered(); });
    // The third query, at 5.0 s, finds the fee ready, so polling ends after 3 result queries.
    advance(2.5);
    waitUntil([&] { return !covered(FirstViewController::kRealtimeOverlayTag); });
    EXPECT_EQ(requestsTo("money/"), 3);
    EXPECT_FALSE(page->isPolling());
    const QXHisMeterRead newest = QXConsReadHisDAO().resultSet("0101234567").value(0);
    // The newest cached row takes the fee and a 14-character time, and the update line switches to
    // the month-day form.
    EXPECT_EQ(newest.remand_money(), "128.60");
    EXPECT_EQ(newest.remand_thedate().size(), 14);
    EXPECT_TRUE(ui::text("lb_dataupdatesegment").startsWith("数据更新于06月15日"));
    EXPECT_TRUE(ui::alerts().isEmpty());
}

TEST_F(HomePageTest, RealtimeFeeFailures) {
    struct Case { const char* name; QString state; };
    // Both a failed state and an unnamed state end the poll with the failure alert.
    const Case cases[] = {{"failed", "03"}, {"a state the service does not name", "07"}};
    FirstViewController* page = openHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        letCacheAge();
        service->script("GET", rest() + "money/{taskid}",
                        sd::XmlReply("succeed").open("remand").add("consno", "0101234567").add("status", c.state)
                            .add("acct_id", "92026061510000000001").close().reply(), 1);
        tapRefresh();
        waitUntil([] { return !ui::alerts().isEmpty(); });
        EXPECT_EQ(alertMessages(), QStringList{kFeeFailed});
        EXPECT_FALSE(covered(FirstViewController::kRealtimeOverlayTag));
        EXPECT_FALSE(page->isPolling());
        ui::pressAlert(0);
    }
}

// Whichever of the two fee requests fails, and however, the customer hears that the fee
// could not be had, and the refresh button takes a finger again.
TEST_F(HomePageTest, EveryFailedFeeRefreshSaysSo) {
    FirstViewController* page = openHome();
    const struct { QByteArray method; const char* path; const char* sent; } steps[] = {
        {"PUT", "money", "money"}, {"GET", "money/{taskid}", "money/"}};
    for (const auto& step : steps) {
        // Every failure kind the double can give, on the start request and then on the result
        // request, is tried once each.
        for (sd::Failure f : sd::allFailures()) {
            SCOPED_TRACE(step.method.toStdString() + " / " + sd::failureName(f));
            letCacheAge();
            service->script(step.method, rest() + step.path, sd::failureReply(f), 1);
            const int before = requestsTo(step.sent);
            tapRefresh();
            // An unanswered request fails only after QXNetRequest::kPostTimeout, so the clock is
            // moved past it once the request is out.
            if (f == sd::Failure::NoAnswer) {
                ASSERT_TRUE(waitUntil([&] { return requestsTo(step.sent) > before; }));
                runUntilIdle();
                advance(QXNetRequest::kPostTimeout + 1);
            }
            ASSERT_TRUE(waitUntil([] { return !ui::alerts().isEmpty(); }));
            EXPECT_EQ(alertMessages(), QStringList{kFeeFailed});
            EXPECT_FALSE(covered());
            EXPECT_FALSE(covered(FirstViewController::kRealtimeOverlayTag));
            EXPECT_FALSE(page->isPolling());
            ui::pressAlert(0);
            // After the alert the refresh button takes touches again.
            EXPECT_TRUE(pf::Touch::whyUntouchable(pf::viewWithTag(home()->feeGauge(), FirstViewController::kRefreshTag))
                            .isEmpty());
        }
    }
}

TEST_F(HomePageTest, ShortRealtimeRepliesFail) {
    FirstViewController* page = openHome();
    letCacheAge();
    // The real reply never comes, so the answers below are fed to the page directly.
    service->script("PUT", rest() + "money", sd::Reply::noAnswer(), 1);
    tapRefresh();
    // A start answer without a task identifier fails at once.
    page->SuccessRequest("succeed"); // a start answer without its query identifier
    EXPECT_EQ(alertMessages(), QStringList{kFeeFailed});
    ui::pressAlert(0);

    service->script("GET", rest() + "money/{taskid}", sd::Reply::noAnswer(), 1);
    tapRefresh();
    // Waits until the page is on the result query before feeding it a result with too few fields.
    waitUntil([&] { return page->requesttype() == FirstViewController::RealtimeResult; });
    page->SuccessRequest("succeed|01|0101234567"); // a result answer cut short
    EXPECT_EQ(alertMessages(), QStringList{kFeeFailed});
    EXPECT_FALSE(covered(FirstViewController::kRealtimeOverlayTag));
    EXPECT_FALSE(page->isPolling());
}

TEST_F(HomePageTest, RealtimeFeeStopsAfterTwentyFourResultRequests) {
    // The fee is never ready, so only the request limit can end the poll.
    consumption()->setPollsBeforeDone(1000);
    FirstViewController* page = openHome();
    letCacheAge();
    tapRefresh();
    settle();
    // At most 30 steps of 2.5 s, stopping once polling ends.
    for (int i = 0; i < 30 && page->isPolling(); ++i) {
        advance(2.5);
        settle();
    }
    // The limit is reached with the failure alert, and no query follows in the next 10 seconds.
    EXPECT_EQ(requestsTo("money/"), FirstViewController::kMaxResultRequests);
    EXPECT_EQ(alertMessages(), QStringList{kFeeFailed});
    EXPECT_FALSE(covered(FirstViewController::kRealtimeOverlayTag));
    advance(10);
    EXPECT_EQ(requestsTo("money/"), FirstViewController::kMaxResultRequests);
}

TEST_F(HomePageTest, LeavingThePageMidPollStopsAsking) {
    consumption()->setPollsBeforeDone(1000);
    FirstViewController* page = openHome();
    letCacheAge();
    tapRefresh();
    settle();
    ASSERT_TRUE(page->isPolling());
    selectTab(1); // the cover keeps a finger off the tab bar: another way leaves the page
    // Leaving stops the poll and removes the real-time cover: only the first result query was
    // sent, and no alert appears.
    EXPECT_FALSE(page->isPolling());
    EXPECT_FALSE(covered(FirstViewController::kRealtimeOverlayTag));
    advance(10);
    settle();
    EXPECT_EQ(requestsTo("money/"), 1);
    EXPECT_TRUE(ui::alerts().isEmpty());
}

} // namespace
