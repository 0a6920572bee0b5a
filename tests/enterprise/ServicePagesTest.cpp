/*
 * Covers the service page, the manager call card, the power-cut list and the region lookup, all on
 * EnterprisePageFixture and its service double. Tests present a page, wait on its data source or
 * on transfersEnded, and inspect the request bodies sent() recorded for a path. service.script
 * replaces the next n replies on a path, so a scripted failure is followed by the double's usual
 * answer, which here gives two power-cut rows.
 */
#include <QCryptographicHash>
#include "CallView.h"
#include "EnterprisePageFixture.h"
#include "PowerCutCell.h"
#include "PowerCutVC.h"
#include "QXHttpHelper.h"
#include "QXTool.h"
#include "SwipeGestureRecognizer.h"
#include "QXNetPoint2ViewController.h"
#include "ServiceVC.h"
#include "ServiceVM.h"
#include "Strings.h"
#include "TableView.h"
#include "Toast.h"
#include "UrlOpener.h"
#include "View.h"
#include "ViewFrame.h"
#include "Label.h"
#include "XmlReply.h"

using ServicePagesTest = EnterprisePageFixture;

TEST_F(ServicePagesTest, ItemsTheManagerCardAndTheOutletMap) {
    auto* page = present(new ServiceVC);
    QStringList titles;
    // Each data-source row pairs something with its title; only the title is compared.
    for (const auto& row : page->dataSource()) titles << row.second;
    EXPECT_EQ(titles, QStringList({"高压新装", "增容", "变更", "增值税"}));
    page->didSelectRowAtIndexPath(page->tableView(), {0, 1});
    // Selecting an item does nothing beyond clearing the selection.
    EXPECT_FALSE(page->tableView()->indexPathForSelectedRow()) << "an item only clears the selection";
    EXPECT_EQ(page->telLabel()->text(), CallView::managerTel());

    ASSERT_TRUE(ui::tap("call"));
    // The card is found as a child of the window, not of the page.
    QPointer<CallView> card = window->findChild<CallView*>();
    ASSERT_TRUE(card);
    EXPECT_EQ(pf::frame(card).size(), QSizeF(260, 177));
    EXPECT_DOUBLE_EQ(pf::alpha(card->cover()), 0.2);
    ASSERT_TRUE(ui::tap("callButton"));
    // The call button opens a tel: URL built from the same manager number the label shows.
    EXPECT_EQ(pf::UrlOpener::opened().last(), QUrl("tel:" + CallView::managerTel()));
    card->coverClicked();
    runUntilIdle();
    // The card is deleted only once queued events run, which takes its cover with it.
    EXPECT_TRUE(card.isNull()) << "the card and its cover go";
    EXPECT_EQ(window->findChild<CallView*>(), nullptr);

    page->netPointBtnClicked();
    auto* map = qobject_cast<QXNetPoint2ViewController*>(page->presentedViewController());
    ASSERT_NE(map, nullptr);
    // The outlet map is presented with its enterprise flag set.
    EXPECT_TRUE(map->isQiyePush());
}

TEST_F(ServicePagesTest, ManagerNumberIsADeploymentValue) {
    // The manager number is read from the strings store under kDefaultManagerTel, so overriding
    // that key changes the label.
    pf::Strings::setOverride(CallView::kDefaultManagerTel, "13911112222");
    EXPECT_EQ(present(new ServiceVC)->telLabel()->text(), "13911112222");
}

TEST_F(ServicePagesTest, PowerCutsOfTheChosenCustomer) {
    auto* page = present(new PowerCutVC);
    ASSERT_TRUE(waitUntil([page] { return page->dataSource().size() == 2; }));
    // The request carries the cons_no of the session's selected customer.
    EXPECT_EQ(sent(ServiceVM::kPowerCutPath).last(), QJsonObject({{"cons_no", "3300100001"}}));
    auto* first = qobject_cast<PowerCutCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->timeLabel()->text(), "2026-12-15 08:00 - 2026-12-15 17:00");
    const double one = page->tableView()->rectForRowAtIndexPath({0, 0}).height();
    const double two = page->tableView()->rectForRowAtIndexPath({0, 1}).height();
    // Row height follows the note text, so the second row's longer note makes it taller.
    EXPECT_GT(two, one) << "a longer note gives a taller row";

    EXPECT_TRUE(pf::isHidden(page->statusView()));

    // Another customer without power cuts: the service said so, and the page says so.
    session().setSelectedCons(1);
    auto* empty = present(new PowerCutVC);
    ASSERT_TRUE(waitUntil([this] { return sent(ServiceVM::kPowerCutPath).size() == 2; }));
    // The request count and transfersEnded are waited on before the empty state is judged, so a
    // list still loading is not read as empty.
    ASSERT_TRUE(waitUntil([empty] { return transfersEnded(empty); }));
    EXPECT_TRUE(empty->dataSource().isEmpty());
    EXPECT_TRUE(pf::isShown(empty->statusView()));
    EXPECT_EQ(empty->statusLabel()->text(), PowerCutVC::kNoRecords);
}

// A list that failed to load is never passed off as "no power cuts": the failure shows over
// the empty list, a tap on it or a pull tries again, and a failed pull keeps the rows.
TEST_F(ServicePagesTest, AFailedPowerCutListSaysSoAndTriesAgain) {
    const QString path = QString(sd::kEnterprisePath) + ServiceVM::kPowerCutPath;
    const QString network = QString::fromUtf8(QXTool::kNetworkFailureText);
    // Each case is one way a reply can fail. timeOut is how far the clock moves before the check,
    // and text is the message the status view must lead with.
    struct Case { const char* what; sd::Reply reply; double timeOut; QString text; };
    const Case cases[] = {
        {"server error page", sd::Reply::withStatus(500, "<html>Internal Server Error</html>"), 0, network},
        {"empty body", sd::Reply::empty(), 0, QXHttpHelper::kUnreadableReply},
        {"unreadable body", sd::Reply::text("<html>not the service</html>"), 0, QXHttpHelper::kUnreadableReply},
        {"refused", sd::enterpriseReply(service, sd::enterpriseRefused("用户编号不存在")), 0, "用户编号不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the first request fails; the tap's retry gets the double's usual two rows.
        service.script("POST", path, c.reply, 1);
        auto* page = present(new PowerCutVC);
        advance(c.timeOut);
        ASSERT_TRUE(waitUntil([page] { return transfersEnded(page) && pf::isShown(page->statusView()); }));
        // A failure shows its message and a try-again line, never the no-records text.
        EXPECT_EQ(page->statusLabel()->text(), c.text + "\n" + PowerCutVC::kTryAgain);
        EXPECT_NE(page->statusLabel()->text(), PowerCutVC::kNoRecords);
        // A tap on the failure asks again; the service answers now.
        ASSERT_TRUE(ui::tap(page->statusView()));
        ASSERT_TRUE(waitUntil([page] { return page->dataSource().size() == 2; }));
        EXPECT_TRUE(pf::isHidden(page->statusView()));
    }

    // A pull down the list asks again; its failure keeps the rows and says so in passing.
    auto* page = present(new PowerCutVC);
    ASSERT_TRUE(waitUntil([page] { return page->dataSource().size() == 2; }));
    // The request count is taken before the pull, so the pull must add exactly one.
    const qsizetype asked = sent(ServiceVM::kPowerCutPath).size();
    service.script("POST", path, sd::Reply::withStatus(500), 1);
    pf::Toast::reset();
    // A downward swipe on the table is the pull that reloads.
    ASSERT_TRUE(ui::swipe(page->tableView(), pf::SwipeGestureRecognizer::Down));
    ASSERT_TRUE(waitUntil([] { return pf::Toast::current() == QString::fromUtf8(QXTool::kNetworkFailureText); }));
    EXPECT_EQ(sent(ServiceVM::kPowerCutPath).size(), asked + 1);
    // The failed pull keeps the two rows already shown and reports only through a toast.
    EXPECT_EQ(page->dataSource().size(), 2);
    EXPECT_TRUE(pf::isHidden(page->statusView()));

    // No answer: the failure shows once the request's time-out passes on the clock.
    service.script("POST", path, sd::Reply::noAnswer(), 1);
    // The count is taken first, so the wait below can see the new request reach the double before
    // the clock moves.
    const int held = service.unanswered();
    auto* silent = present(new PowerCutVC);
    ASSERT_TRUE(waitUntil([&] { return service.unanswered() > held; })); // before its time-out runs
    // Twenty units on the test clock carry the pending request past its time-out.
    advance(20);
    ASSERT_TRUE(waitUntil([silent] { return transfersEnded(silent) && pf::isShown(silent->statusView()); }));
    EXPECT_EQ(silent->statusLabel()->text(), network + "\n" + PowerCutVC::kTryAgain);
}

TEST_F(ServicePagesTest, RegionListsCarryTheRegionDigest) {
    QList<CityModel> cities;
    QString failure;
    QObject owner; // every request has one
    ServiceVM::getCitys("990000", "02", [&](const QList<CityModel>& l) { cities = l; },
                        [&](const QString& m) { failure = m; }, &owner);
    // Either callback ending the wait lets a failure show up in the next assertion instead of as a
    // timeout.
    ASSERT_TRUE(waitUntil([&] { return !cities.isEmpty() || !failure.isEmpty(); }));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const sd::Request* r = service.lastRequest();
    // getCitys("990000", "02") puts the second argument first in the path: addr/02/990000.
    EXPECT_TRUE(r->path.endsWith("business/addr/02/990000"));
    const QString prefix = pf::Strings::localized("busi_region_prefix");
    EXPECT_EQ(prefix.size(), 8);
    EXPECT_EQ(r->header("session_key"),
              QCryptographicHash::hash((prefix + "02990000").toUtf8(), QCryptographicHash::Md5).toHex());
    EXPECT_FALSE(cities.first().district_no.isEmpty());
    EXPECT_FALSE(cities.first().district_name.isEmpty());

    // A success result without an address list, a failed result and a body that is not XML must
    // each parse to nullopt.
    for (const QByteArray& body : {QByteArray("<response><result>succeed</result></response>"),
                                   QByteArray("<response><result>failed</result><addr><entity/></addr></response>"),
                                   QByteArray("not xml")})
        EXPECT_EQ(ServiceVM::parseCitys(body), std::nullopt) << body.constData();
}
