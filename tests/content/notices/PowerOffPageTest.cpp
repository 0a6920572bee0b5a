/*
 * Page tests of the power-off notices screen, driven through its UI against the loopback doubles.
 * Tests sign in or act as a guest, open the page, tap tabs, pickers and row buttons, then check
 * the requests sent, the rows shown, the date strip, alerts and the retry cover. Scripts with a
 * count of 1 make only the next matching request fail or lag, so the retry or the next tap gets
 * the double's normal reply. settleFailure adds the fake-time steps a request without an answer
 * needs to reach its time-out.
 */
#include <QScopeGuard>
#include "AppDelegate.h"
#include "AlertView.h"
#include "Button.h"
#include "FailureReply.h"
#include "IndexPath.h"
#include "NoticeTestSupport.h"
#include "QXPowerOffViewController.h"
#include "QXLoadRetry.h"
#include "QXNetRequest.h"
#include "QXPoweroffNewsViewController.h"
#include "QXTool.h"
#include "Touch.h"
#include "RecordingWebView.h"
#include "ScrollView.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TextField.h"
#include "View.h"
#include "Window.h"
#include <QFontMetricsF>
#include <QUrlQuery>
#include "ViewFrame.h"
#include "WebView.h"

namespace {
// Notice ids the double serves for organisation 99421, in list order.
const QStringList kCityNotices = {"1001", "1002", "1003", "1004", "1005", "1006", "1007"};

pf::Button* rowButton(int row, const char* name) {
    QWidget* cell = ui::find(QStringLiteral("notice_row_%1").arg(row));
    // Null when the row is not built or has no button of that name; tests use this to check a
    // button is absent.
    return cell ? cell->findChild<pf::Button*>(QString::fromLatin1(name)) : nullptr;
}

QString header(const sd::Request& r, const char* name) { return QString::fromUtf8(r.header(name)); }
} // namespace

class PowerOffPage : public NoticePageTest {
protected:
    // Lets the page's exchanges end in their failure: one without answer meets its time-out.
    // `path` is the failing request's, `before` how often it was sent before the tap.
    void settleFailure(pf::ViewController* page, sd::Failure failure, const QString& path, qsizetype before) {
        if (failure == sd::Failure::NoAnswer) {
            // The request is sent only after the tab delay. The wait confirms it went, and the
            // time-out is counted from that point.
            advance(QXPowerOffViewController::kTabDelay);
            ASSERT_TRUE(waitUntil([&] { return sent(path).size() > before; }));
            runUntilIdle();
            // One second past the post time-out makes the time-out fire.
            advance(QXNetRequest::kPostTimeout + 1);
        }
        settle(page);
    }
    static QWidget* failureCover() {
        QWidget* cover = ui::find(QString::fromLatin1(QXLoadRetry::kCoverName));
        // A cover that exists but is hidden counts as none.
        return cover && pf::isShown(cover) ? cover : nullptr;
    }
    // Signed in without followed notices: the page moves to tab 1 and loads the default city.
    QXPowerOffViewController* openOnCity() {
        signIn();
        auto* page = openPage();
        EXPECT_EQ(page->selectedButtonType(), 1);
        return page;
    }
    void choose(const char* button, int row) {
        ASSERT_TRUE(ui::tap(QString::fromLatin1(button)));
        ASSERT_TRUE(ui::pickRow(row));
        ASSERT_TRUE(ui::tap(QStringLiteral("btn_picker_ok")));
    }
};

TEST_F(PowerOffPage, WithoutFollowedNoticesItMovesToTheListAndLoadsTheDefaultCity) {
    auto* page = openOnCity();
    // Opening asks for followed notices first, with the session key in a header.
    ASSERT_EQ(sent("contentmanage/mynotice").size(), 1);
    EXPECT_EQ(header(sent("contentmanage/mynotice")[0], "session_key"), sessionKey);
    EXPECT_EQ(sent("business/addr/02/990000").size(), 1);
    // The first bound number's organisation 9942101 lies in the city 99421.
    EXPECT_EQ(sent("business/addr/03/990100").size(), 1);
    ASSERT_EQ(sent("contentmanage/notice").size(), 1);
    EXPECT_EQ(header(sent("contentmanage/notice")[0], "orgno"), "99421");
    EXPECT_EQ(page->currentOrgNo(), "99421");
    EXPECT_EQ(ui::text("btn_city"), "中州市");
    EXPECT_EQ(ui::text("btn_county"), "所有县(区)");
    EXPECT_TRUE(ui::find(QXPowerOffViewController::kRegionBarTag)->isVisible());
    EXPECT_EQ(rowIds(page), kCityNotices);
    EXPECT_EQ(page->arrDate(), QStringList({"2024-06-12", "2024-06-13", "2024-06-14", "2024-06-15"}));
    EXPECT_EQ(page->arrWeek(), QStringList({"星期三", "星期四", "星期五", "星期六"}));
    // The list starts below the region bar at 171 and runs to the bottom of the 320×568 window.
    EXPECT_EQ(ui::frame(page->powerOffTableView()), QRectF(0, 171, 320, 568 - 171));
    // Strip column 1 holds 2024-06-13.
    EXPECT_EQ(ui::text("btn_week_1"), "星期四");
    EXPECT_EQ(ui::text("btn_date_1"), "06-13");
}

// The narrow region buttons draw their whole title, "所有县(区)" and every county's name.
TEST_F(PowerOffPage, TheRegionButtonsShowTheirWholeTitles) {
    openOnCity();
    auto fits = [](const char* name) {
        auto* button = ui::find<pf::Button>(QString::fromLatin1(name));
        if (!button) return false;
        // The title must fit within 2 points of the width, and shrinking the font below 10 px does
        // not count as fitting.
        return QFontMetricsF(button->font()).horizontalAdvance(ui::text(button)) <= pf::width(button) - 2 &&
               button->font().pixelSize() >= 10;
    };
    EXPECT_EQ(ui::text("btn_county"), "所有县(区)");
    EXPECT_TRUE(fits("btn_county"));
    EXPECT_TRUE(fits("btn_city"));
    for (int row = 1; row <= 2; ++row) {
        choose("btn_county", row);
        EXPECT_TRUE(fits("btn_county")) << ui::text("btn_county").toStdString();
    }
    choose("btn_county", 0);
    EXPECT_EQ(ui::text("btn_county"), "所有县(区)");
    EXPECT_TRUE(fits("btn_county"));
    // No text in the window, rows included, is cut short.
    EXPECT_EQ(ui::cutTexts(ui::window()), QStringList()); // the rows too
}

TEST_F(PowerOffPage, FollowedNoticesOpenOnTheirTabWithTheFollowedIcon) {
    notices->follow(sd::AccountService::kDemoPhone, "1004");
    notices->follow(sd::AccountService::kDemoPhone, "1002");
    signIn();
    auto* page = openPage();
    EXPECT_EQ(page->selectedButtonType(), 3);
    EXPECT_EQ(rowIds(page), QStringList({"1004", "1002"}));
    // Followed notices opening on tab 3 means no city or county request.
    EXPECT_TRUE(sent("business/addr").isEmpty());
    ASSERT_TRUE(rowButton(0, "btn_focus"));
    EXPECT_TRUE(rowButton(0, "btn_focus")->isSelected());
    EXPECT_FALSE(ui::find(QXPowerOffViewController::kRegionBarTag)->isVisible());
    // With the region bar hidden, the list starts higher, at 105.
    EXPECT_EQ(ui::frame(page->powerOffTableView()).top(), 105);
}

TEST_F(PowerOffPage, AGuestAsksWithTheGuestMarkerAndMayNotOpenTheFollowedTab) {
    beGuest();
    auto* page = openPage();
    ASSERT_EQ(sent("contentmanage/mynotice").size(), 1);
    // The guest marker goes in place of a session key.
    EXPECT_EQ(header(sent("contentmanage/mynotice")[0], "session_key"), "passengerlogin");
    // The service refuses the guest marker: the page stays on the tab with no rows.
    EXPECT_EQ(page->selectedButtonType(), 3);
    EXPECT_TRUE(rowIds(page).isEmpty());
    tapTab(3);
    EXPECT_EQ(alertsText(), "提示信息|关注或查看已关注的停电公告需要登录|确定");
    ui::pressAlert(0);
    tapTab(1);
    settle(page);
    // Without a bound number, the default city is the first one.
    EXPECT_EQ(rowIds(page), kCityNotices) << "no bound number: the first city";
    EXPECT_FALSE(rowButton(0, "btn_focus")) << "guests get no follow button";
}

TEST_F(PowerOffPage, ACityListThatDoesNotComeLetsTheTabsAskAgain) {
    struct Case { const char* name; sd::Reply reply; double wait; };
    // With no answer, 46 s of fake time lets the city request time out; the other replies end at
    // once.
    const Case cases[] = {{"no answer", sd::Reply::noAnswer(), 46}, {"empty body", sd::Reply::empty(), 0},
                          {"no city", sd::Reply::xml("<response><result>succeed</result><addr/></response>"), 0}};
    notices->follow(sd::AccountService::kDemoPhone, "1001");
    signIn();
    for (const Case& c : cases) {
        service->clearRequests();
        auto* page = openPage();
        service->script("GET", rest("business/addr/02/990000"), c.reply, 1);
        // Two taps before the first request goes: the second finds the city request running.
        tapTab(1);
        tapTab(2);
        advance(0.4);
        EXPECT_TRUE(waitUntil([this] { return !sent("business/addr/02").isEmpty(); })) << c.name;
        runUntilIdle();
        EXPECT_EQ(sent("business/addr/02").size(), 1) << c.name;
        advance(c.wait);
        settle(page);
        // A failed list leaves no cities, and the next tab 1 tap asks again (count 2).
        EXPECT_TRUE(page->dicCity().isEmpty()) << c.name;
        tapTab(1);
        settle(page);
        EXPECT_EQ(sent("business/addr/02").size(), 2) << c.name;
        EXPECT_EQ(rowIds(page), kCityNotices) << c.name;
    }
}

TEST_F(PowerOffPage, AnOverlappingFollowedReplyIsNotReadAsTheCityAnswer) {
    notices->follow(sd::AccountService::kDemoPhone, "1004");
    signIn();
    auto* page = openPage();
    ASSERT_EQ(page->selectedButtonType(), 3);
    // Tab 1 and, before its request goes, back to tab 3: the city request and the
    // followed-notices request run together, the followed notices answering last.
    service->script("GET", rest("contentmanage/mynotice"),
                    [](const sd::Request&) {
                        sd::Reply reply = sd::Reply::xml("<response><result>succeed</result><focus><i>"
                                                         "<poweroff_id>1004</poweroff_id><starttime>2024-06-13 14:00</starttime>"
                                                         "</i></focus></response>");
                        // The 300 ms delay makes the followed answer arrive after the city answer.
                        reply.delayMs = 300;
                        return reply;
                    },
                    1);
    tapTab(1);
    tapTab(3);
    settle(page);
    EXPECT_EQ(sent("business/addr/02").size(), 1);
    // Two cities shows the followed reply was not taken as the city answer.
    EXPECT_EQ(page->dicCity().size(), 2) << "the city answer was read as cities";
    EXPECT_EQ(sent("contentmanage/notice").size(), 1);
    EXPECT_EQ(page->powOffCityList().size(), kCityNotices.size());
    EXPECT_EQ(page->selectedButtonType(), 3);
    EXPECT_EQ(rowIds(page), QStringList{"1004"}) << "the followed tab shows only followed notices";
    EXPECT_EQ(ids(page->myFocusPowerOffList()), QStringList{"1004"});
    ASSERT_TRUE(rowButton(0, "btn_focus"));
    EXPECT_TRUE(rowButton(0, "btn_focus")->isSelected());
    // Back on the list, the organisation's notices come without another city request.
    tapTab(1);
    settle(page);
    // Cities already held are not requested again.
    EXPECT_EQ(sent("business/addr/02").size(), 1);
    EXPECT_EQ(rowIds(page), kCityNotices);
    // Row 3 is 1004, which is followed, so its icon is on.
    EXPECT_TRUE(rowButton(3, "btn_focus")->isSelected());
}

TEST_F(PowerOffPage, CountyCityAndKeywordNarrowTheList) {
    auto* page = openOnCity();
    choose("btn_county", 1); // 东城区
    EXPECT_EQ(ui::text("btn_county"), "东城区");
    // County row 1 has code 990101; row 0 is all counties.
    EXPECT_EQ(page->currentCountyCode(), "990101");
    EXPECT_EQ(rowIds(page), QStringList({"1001", "1004", "1007"}));
    choose("btn_county", 0);
    EXPECT_EQ(rowIds(page), kCityNotices);
    choose("btn_county", 1);

    // The search tab fetches again and shows everything; the county still narrows a keyword.
    tapTab(2);
    settle(page);
    EXPECT_EQ(rowIds(page), kCityNotices);
    EXPECT_EQ(ui::text("btn_county"), "东城区");
    auto* field = ui::find<pf::TextField>(QXPowerOffViewController::kKeywordFieldTag);
    ASSERT_TRUE(field);
    // A keyword of blanks only leaves the list as it was.
    ASSERT_TRUE(ui::type(field, "   "));
    ASSERT_TRUE(ui::tap("btn_filter"));
    EXPECT_EQ(rowIds(page), kCityNotices) << "blanks only do nothing";
    field->clear();
    // Surrounding blanks are trimmed, and the keyword narrows within county 990101 to 1001 and
    // 1007.
    ASSERT_TRUE(ui::type(field, " 景山 "));
    ASSERT_TRUE(ui::tap("btn_filter"));
    EXPECT_EQ(rowIds(page), QStringList({"1001", "1007"}));

    // Another city: its counties, then its notices, the county back to all.
    choose("btn_city", 1);
    settle(page);
    // The second city's counties come from 990200, and its notices from organisation 99422.
    EXPECT_EQ(sent("business/addr/03/990200").size(), 1);
    EXPECT_EQ(header(sent("contentmanage/notice").last(), "orgno"), "99422");
    EXPECT_EQ(ui::text("btn_city"), "北岭市");
    EXPECT_EQ(ui::text("btn_county"), "所有县(区)");
    EXPECT_EQ(rowIds(page), QStringList({"1008", "1009"}));
}

TEST_F(PowerOffPage, TheDateStripScrollsToTheFirstRowOfADayAndIgnoresADayWithoutRows) {
    QList<sd::NoticeService::Notice> many;
    for (int i = 0; i < 12; ++i) {
        sd::NoticeService::Notice n;
        n.id = QString::number(2000 + i);
        n.orgNo = "99421";
        n.cityCode = "990101";
        // i/4 gives four notices per day, on June 10, 11 and 12.
        n.start = QStringLiteral("2024-06-%1 08:00:00").arg(10 + i / 4);
        n.over = QStringLiteral("2024-06-%1 18:00:00").arg(10 + i / 4);
        n.kind = "01";
        n.scope = "东城区";
        many << n;
    }
    // A notice without times adds an empty date column.
    sd::NoticeService::Notice undated;
    undated.id = "2999";
    undated.orgNo = "99421";
    undated.scope = "东城区";
    many << undated;
    notices->setNotices(many);
    auto* page = openOnCity();
    ASSERT_EQ(page->arrDate(), QStringList({"2024-06-10", "2024-06-11", "2024-06-12", ""}));
    pf::TableView* table = page->powerOffTableView();
    ASSERT_TRUE(ui::tap("btn_date_1"));
    runUntilIdle();
    // Row 4 is the first row of 06-11, and the offset cannot pass the table's maximum, so the
    // target is clamped.
    const double target = std::min(table->rectForRowAtIndexPath(pf::IndexPath{0, 4}).top(), table->maximumOffset().y());
    EXPECT_EQ(table->contentOffset().y(), target);
    EXPECT_EQ(page->selectdatetag(), 101);
    // The chosen column turns white, and the others are 0xEEEEEE.
    EXPECT_EQ(pf::backgroundColor(ui::find("btn_week_1")), QColor(Qt::white));
    EXPECT_EQ(pf::backgroundColor(ui::find("btn_date_0")), QColor(0xEE, 0xEE, 0xEE));
    // The column of the undated notice has no row to go to.
    ASSERT_TRUE(ui::tap("btn_date_3"));
    runUntilIdle();
    // The undated column has no row, so the offset stays where it was.
    EXPECT_EQ(table->contentOffset().y(), target);
    // Scrolling the list marks the column of the rows in sight.
    table->setContentOffset(QPointF(0, 0));
    runUntilIdle();
    EXPECT_EQ(pf::backgroundColor(ui::find("btn_date_0")), QColor(Qt::white));
    EXPECT_EQ(pf::backgroundColor(ui::find("btn_date_1")), QColor(0xEE, 0xEE, 0xEE));
}

TEST_F(PowerOffPage, FollowingAndUnfollowingChangeTheIconOnlyOnSuccess) {
    auto* page = openOnCity();
    ASSERT_TRUE(ui::tap(rowButton(0, "btn_focus")));
    settle(page);
    ASSERT_EQ(sent("notice/focus/0").size(), 1);
    // Following sends PUT with the notice id and the session key in headers.
    const sd::Request put = sent("notice/focus/0")[0];
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(header(put, "noticeid"), "1001");
    EXPECT_EQ(header(put, "session_key"), sessionKey);
    EXPECT_EQ(notices->followed(sd::AccountService::kDemoPhone), QStringList{"1001"});
    EXPECT_TRUE(rowButton(0, "btn_focus")->isSelected());

    // A forced result word makes the service answer with a refusal, not a network failure.
    notices->setForcedResult("systemerror");
    ASSERT_TRUE(ui::tap(rowButton(1, "btn_focus")));
    settle(page);
    EXPECT_FALSE(rowButton(1, "btn_focus")->isSelected());
    EXPECT_EQ(ids(page->myFocusPowerOffList()), QStringList{"1001"});
    EXPECT_EQ(alertsText(), "提示信息|关注失败|确定") << "the service answered: no network failure";
    pf::AlertView::dismissAll();
    notices->setForcedResult(QString());

    tapTab(3);
    settle(page);
    EXPECT_EQ(rowIds(page), QStringList{"1001"});
    ASSERT_TRUE(ui::tap(rowButton(0, "btn_focus")));
    settle(page);
    // Unfollowing the same path uses DELETE.
    EXPECT_EQ(sent("notice/focus/0").last().method, "DELETE");
    EXPECT_TRUE(notices->followed(sd::AccountService::kDemoPhone).isEmpty());
    // The notice stays until the tab is opened again.
    EXPECT_EQ(rowIds(page), QStringList{"1001"});
    EXPECT_FALSE(rowButton(0, "btn_focus")->isSelected());
}

TEST_F(PowerOffPage, TheReportOpensFromItsButtonAndFromItsRow) {
    int prepared = 0;
    // Counts the web view preparations; the scope guard removes the hook when the test ends.
    pf::WebView::setPreparation([&prepared] { ++prepared; });
    const auto unprepare = qScopeGuard([] { pf::WebView::setPreparation({}); });
    auto* page = openOnCity();
    EXPECT_GT(prepared, 0) << "the browser is readied for the reports";
    EXPECT_FALSE(rowButton(0, "btn_report"));
    // Row 0 (1001) has no report, so selecting it opens nothing.
    page->didSelectRowAtIndexPath(page->powerOffTableView(), pf::IndexPath{0, 0});
    EXPECT_EQ(topPage(), page) << "a row without report does nothing";
    ASSERT_TRUE(rowButton(3, "btn_report"));
    ASSERT_TRUE(ui::tap(rowButton(3, "btn_report")));
    auto* report = qobject_cast<QXPoweroffNewsViewController*>(topPage());
    ASSERT_TRUE(report);
    auto* web = qobject_cast<pf::RecordingWebView*>(report->webView());
    ASSERT_TRUE(web);
    EXPECT_EQ(pf::tag(web), 2010);
    // Row 3 is notice 1004, whose report URL carries its id.
    EXPECT_EQ(web->requestedUrls().value(0), QXPoweroffNewsViewController::reportUrl("1004"));
    EXPECT_EQ(web->requestedUrls().value(0).path(), "/appv2/notice_ann.jsp");
    EXPECT_EQ(web->requestedUrls().value(0).scheme(), "http");
    EXPECT_TRUE(waitUntil([web] { return !web->isLoading(); }));
    EXPECT_TRUE(web->pageText().contains("抢修人员已到达现场"));
    ASSERT_TRUE(ui::tap(report->leftButton()));
    runUntilIdle();
    EXPECT_EQ(topPage(), page);
    EXPECT_EQ(rowIds(page), kCityNotices);
    page->didSelectRowAtIndexPath(page->powerOffTableView(), pf::IndexPath{0, 3});
    EXPECT_TRUE(qobject_cast<QXPoweroffNewsViewController*>(topPage()));
}

TEST(PoweroffReport, TheNoticeIdStaysOneQueryValue) {
    // Reserved characters in the id are percent-encoded, so "&", "=", "/", "#" and "?" cannot
    // start another parameter.
    const QUrl url = QXPoweroffNewsViewController::reportUrl("12&x=1 2/#?");
    EXPECT_EQ(url.query(QUrl::FullyEncoded), "noticeid=12%26x%3D1%202%2F%23%3F");
    EXPECT_EQ(QUrlQuery(url).queryItemValue("noticeid", QUrl::FullyDecoded), "12&x=1 2/#?");
    // section('/', 3) drops the scheme and host, leaving the path and query.
    EXPECT_EQ(QXPoweroffNewsViewController::reportUrl("1004").toString().section('/', 3), "appv2/notice_ann.jsp?noticeid=1004");
}

// A list that does not come says so, on the tab it belongs to, and a tap on that word
// asks again; an empty list the service answered is no failure.
TEST_F(PowerOffPage, AFailedListSaysSoAndATapLoadsItAgain) {
    QList<std::pair<sd::Failure, sd::Reply>> failures;
    // Every failure kind, plus the service's own "systemerror" word treated as unreadable.
    for (sd::Failure f : sd::allFailures()) failures.append({f, sd::failureReply(f)});
    failures.append({sd::Failure::Unreadable, sd::resultWord("systemerror")});
    notices->follow(sd::AccountService::kDemoPhone, "1004");
    signIn();
    for (const auto& [failure, reply] : failures) {
        SCOPED_TRACE(sd::failureName(failure));
        // Followed notices, on opening.
        service->script("GET", rest("contentmanage/mynotice"), reply, 1);
        qsizetype before = sent("contentmanage/mynotice").size();
        // The page is opened directly, without openPage, because settleFailure must run the
        // time-out first.
        AppDelegate::App()->viewChange(QXPowerOffViewController::kIdentifier, {}, false, {}, {}, 0, nullptr);
        auto* page = qobject_cast<QXPowerOffViewController*>(AppDelegate::App()->window()->rootViewController());
        ASSERT_TRUE(page);
        settleFailure(page, failure, "contentmanage/mynotice", before);
        ASSERT_TRUE(failureCover());
        EXPECT_EQ(ui::text(failureCover()), QXLoadRetry::kCoverText);
        // On the followed tab the cover starts at kListTop; on tab 1 it sits below the region bar
        // at kFilteredListTop.
        EXPECT_EQ(ui::frame(failureCover()).top(), QXPowerOffViewController::kListTop);
        EXPECT_TRUE(rowIds(page).isEmpty());
        ASSERT_TRUE(ui::tap(failureCover()));
        settle(page);
        EXPECT_FALSE(failureCover());
        EXPECT_EQ(rowIds(page), QStringList{"1004"});

        // The organisation's notices, on the first tab.
        service->script("GET", rest("contentmanage/notice"), reply, 1);
        before = sent("contentmanage/notice").size();
        tapTab(1);
        settleFailure(page, failure, "contentmanage/notice", before);
        ASSERT_TRUE(failureCover());
        EXPECT_EQ(ui::frame(failureCover()).top(), QXPowerOffViewController::kFilteredListTop);
        // The cover leaves the region bar touchable.
        EXPECT_TRUE(pf::Touch::whyUntouchable(ui::find("btn_city")).isEmpty()) << "the region bar stays usable";
        ASSERT_TRUE(ui::tap(failureCover()));
        settle(page);
        EXPECT_FALSE(failureCover());
        EXPECT_EQ(rowIds(page), kCityNotices);
        // A failed list shows only the cover, never an alert.
        EXPECT_TRUE(alertsText().isEmpty());
    }
    // The service's own empty list: no rows and no word of failure.
    service->script("GET", rest("contentmanage/notice"), sd::resultWord("succeed"), 1);
    auto* page = openPage();
    tapTab(1);
    settle(page);
    EXPECT_TRUE(rowIds(page).isEmpty());
    EXPECT_FALSE(failureCover());
}

// Follow and unfollow that get no usable answer say so; the icon keeps the truth and
// the button works again.
TEST_F(PowerOffPage, EveryFailedFollowIsAnswered) {
    const QString said = QString("提示信息|%1|确定").arg(QXTool::kNetworkFailureText);
    auto* page = openOnCity();
    for (const char* method : {"PUT", "DELETE"}) {
        for (sd::Failure f : sd::allFailures()) {
            SCOPED_TRACE(std::string(method) + " / " + sd::failureName(f));
            // During the DELETE round the notice is followed from the PUT round, so the icon must
            // stay selected.
            const bool following = QByteArray(method) == "DELETE";
            service->script(method, rest("notice/focus/0"), sd::failureReply(f), 1);
            const qsizetype before = sent("notice/focus/0").size();
            ASSERT_TRUE(ui::tap(rowButton(0, "btn_focus")));
            settleFailure(page, f, "notice/focus/0", before);
            EXPECT_EQ(alertsText(), said);
            pf::AlertView::dismissAll();
            EXPECT_EQ(rowButton(0, "btn_focus")->isSelected(), following);
        }
        // The button still works: now it follows (or unfollows) for real.
        ASSERT_TRUE(ui::tap(rowButton(0, "btn_focus")));
        settle(page);
        EXPECT_TRUE(alertsText().isEmpty());
        EXPECT_EQ(rowButton(0, "btn_focus")->isSelected(), QByteArray(method) == "PUT");
    }
}

// Two quick taps on "我的关注" ask twice; whichever answer comes last, each followed
// notice is listed once.
TEST_F(PowerOffPage, TwoQuickTapsOnTheFollowedTabListEachNoticeOnce) {
    notices->follow(sd::AccountService::kDemoPhone, "1004");
    notices->follow(sd::AccountService::kDemoPhone, "1002");
    signIn();
    auto* page = openPage();
    tapTab(1);
    settle(page);
    for (int slowFirst = 0; slowFirst < 2; ++slowFirst) {
        SCOPED_TRACE(slowFirst ? "the first answer comes last" : "answers in order");
        // In the second round, the first request gets a reply delayed 300 ms holding only 1004.
        // This stale answer lands after the second request's full answer.
        if (slowFirst)
            service->script("GET", rest("contentmanage/mynotice"),
                            [](const sd::Request&) {
                                sd::Reply reply = sd::Reply::xml(
                                    "<response><result>succeed</result><focus><i><poweroff_id>1004</poweroff_id>"
                                    "<starttime>2024-06-13 14:00</starttime></i></focus></response>");
                                reply.delayMs = 300;
                                return reply;
                            },
                            1);
        const qsizetype before = sent("contentmanage/mynotice").size();
        tapTab(3);
        tapTab(3);
        settle(page);
        // Both taps send a request, and the rows still list each followed notice once.
        EXPECT_EQ(sent("contentmanage/mynotice").size(), before + 2);
        EXPECT_EQ(rowIds(page), QStringList({"1004", "1002"}));
        EXPECT_EQ(ids(page->myFocusPowerOffList()), QStringList({"1004", "1002"}));
        tapTab(1);
        settle(page);
    }
}

// A refusal of the service is told in its own words.
TEST_F(PowerOffPage, ARefusedFollowShowsTheServicesWords) {
    auto* page = openOnCity();
    // Following on the double first makes the service refuse the tap as a duplicate.
    notices->follow(sd::AccountService::kDemoPhone, "1001"); // meanwhile, on another phone
    ASSERT_TRUE(ui::tap(rowButton(0, "btn_focus")));
    settle(page);
    EXPECT_EQ(alertsText(), "提示信息|已关注该停电公告|确定");
    // A refused follow leaves the icon off.
    EXPECT_FALSE(rowButton(0, "btn_focus")->isSelected());
}

// "sessionisold" on the customer's own requests ends the session by the full expiry: one
// logout request and the login page, no retry cover. A guest's requests end nothing.
TEST_F(PowerOffPage, AnExpiredSessionLeadsToTheLoginPageAndAGuestStays) {
    const struct { const char* name; QByteArray method; const char* path; bool onOpening; } cases[] = {
        {"followed notices", "GET", "contentmanage/mynotice", true},
        {"follow", "PUT", "notice/focus/0", false},
        {"city list", "GET", "business/addr/02/990000", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loginPagesShown = 0;
        auto* page = openOnCity();
        service->clearRequests();
        // Only the next request to that path gets "sessionisold".
        service->script(c.method, rest(QString::fromLatin1(c.path)), sd::resultWord("sessionisold"), 1);
        // The two request paths are fired by reopening the page; the follow request by tapping the
        // first row's button.
        if (c.onOpening) page = openPage();
        else ASSERT_TRUE(ui::tap(rowButton(0, "btn_focus")));
        settle(page);
        EXPECT_TRUE(waitUntil([this] { return loginPagesShown > 0; }));
        runUntilIdle();
        EXPECT_EQ(loginPagesShown, 1);
        // The expiry shows one login page and sends one logout, with no alert and no cover.
        EXPECT_EQ(sent("logout").size(), 1);
        EXPECT_TRUE(alertsText().isEmpty()) << alertsText().toStdString();
        EXPECT_FALSE(failureCover());
        service->clearScripts();
    }
    loginPagesShown = 0;
    beGuest();
    service->clearRequests();
    auto* page = openPage();
    settle(page);
    runUntilIdle();
    EXPECT_FALSE(sent("contentmanage/mynotice").isEmpty());
    // A guest's refused request shows no login page and sends no logout.
    EXPECT_EQ(loginPagesShown, 0);
    EXPECT_TRUE(sent("logout").isEmpty());
}

// A county list that does not come is said like any failed list; the retry asks for the
// counties again, then the notices, and the county picker then offers the counties.
TEST_F(PowerOffPage, AFailedCountyListIsAskedForAgain) {
    signIn();
    // Only the first county request fails with a 500.
    service->script("GET", rest("business/addr/03/{code}"), sd::Reply::withStatus(500, "<html>error</html>"), 1);
    auto* page = openPage();
    settle(page);
    // Passing the tab delay lets the notice load that waits on the counties run into the failure.
    advance(QXPowerOffViewController::kTabDelay);
    settle(page);
    ASSERT_TRUE(failureCover());
    const qsizetype counties = sent("business/addr/03").size();
    ASSERT_TRUE(ui::tap(failureCover()));
    settle(page);
    EXPECT_FALSE(failureCover());
    // The retry asks for the counties again before loading the notices.
    EXPECT_EQ(sent("business/addr/03").size(), counties + 1);
    EXPECT_EQ(rowIds(page), kCityNotices);
    EXPECT_FALSE(page->dicCounty().isEmpty());
    ASSERT_TRUE(ui::tap(QStringLiteral("btn_county")));
    // Row 1 exists only if the retried county list reached the picker.
    EXPECT_TRUE(ui::pickRow(1)) << "a county beside all counties";
}
