#include <QCryptographicHash>
#include "CallView.h"
#include "EnterprisePageFixture.h"
#include "PowerCutCell.h"
#include "PowerCutVC.h"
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
    for (const auto& row : page->dataSource()) titles << row.second;
    EXPECT_EQ(titles, QStringList({"高压新装", "增容", "变更", "增值税"}));
    page->didSelectRowAtIndexPath(page->tableView(), {0, 1});
    EXPECT_FALSE(page->tableView()->indexPathForSelectedRow()) << "an item only clears the selection";
    EXPECT_EQ(page->telLabel()->text(), CallView::managerTel());

    ASSERT_TRUE(ui::tap("call"));
    QPointer<CallView> card = window->findChild<CallView*>();
    ASSERT_TRUE(card);
    EXPECT_EQ(pf::frame(card).size(), QSizeF(260, 177));
    EXPECT_DOUBLE_EQ(pf::alpha(card->cover()), 0.2);
    ASSERT_TRUE(ui::tap("callButton"));
    EXPECT_EQ(pf::UrlOpener::opened().last(), QUrl("tel:" + CallView::managerTel()));
    card->coverClicked();
    runUntilIdle();
    EXPECT_TRUE(card.isNull()) << "the card and its cover go";
    EXPECT_EQ(window->findChild<CallView*>(), nullptr);

    page->netPointBtnClicked();
    auto* map = qobject_cast<QXNetPoint2ViewController*>(page->presentedViewController());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isQiyePush());
}

TEST_F(ServicePagesTest, ManagerNumberIsADeploymentValue) {
    pf::Strings::setOverride(CallView::kDefaultManagerTel, "13911112222");
    EXPECT_EQ(present(new ServiceVC)->telLabel()->text(), "13911112222");
}

TEST_F(ServicePagesTest, PowerCutsOfTheChosenCustomer) {
    auto* page = present(new PowerCutVC);
    ASSERT_TRUE(waitUntil([page] { return page->dataSource().size() == 2; }));
    EXPECT_EQ(sent(ServiceVM::kPowerCutPath).last(), QJsonObject({{"cons_no", "3300100001"}}));
    auto* first = qobject_cast<PowerCutCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->timeLabel()->text(), "2026-12-15 08:00 - 2026-12-15 17:00");
    const double one = page->tableView()->rectForRowAtIndexPath({0, 0}).height();
    const double two = page->tableView()->rectForRowAtIndexPath({0, 1}).height();
    EXPECT_GT(two, one) << "a longer note gives a taller row";

    // Another customer without power cuts, and a failure: the list stays as it was, silently.
    session().setSelectedCons(1);
    auto* empty = present(new PowerCutVC);
    ASSERT_TRUE(waitUntil([this] { return sent(ServiceVM::kPowerCutPath).size() == 2; }));
    ASSERT_TRUE(waitUntil([empty] { return transfersEnded(empty); }));
    EXPECT_TRUE(empty->dataSource().isEmpty());
    service.script("POST", QString(sd::kEnterprisePath) + ServiceVM::kPowerCutPath, sd::Reply::closeConnection());
    auto* failed = present(new PowerCutVC);
    ASSERT_TRUE(waitUntil([this] { return sent(ServiceVM::kPowerCutPath).size() >= 3; }));
    ASSERT_TRUE(waitUntil([failed] { return transfersEnded(failed); }));
    EXPECT_TRUE(failed->dataSource().isEmpty());
    EXPECT_EQ(pf::Toast::current(), "");
}

TEST_F(ServicePagesTest, RegionListsCarryTheRegionDigest) {
    QList<CityModel> cities;
    QString failure;
    QObject owner; // every request has one
    ServiceVM::getCitys("990000", "02", [&](const QList<CityModel>& l) { cities = l; },
                        [&](const QString& m) { failure = m; }, &owner);
    ASSERT_TRUE(waitUntil([&] { return !cities.isEmpty() || !failure.isEmpty(); }));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const sd::Request* r = service.lastRequest();
    EXPECT_TRUE(r->path.endsWith("business/addr/02/990000"));
    const QString prefix = pf::Strings::localized("busi_region_prefix");
    EXPECT_EQ(prefix.size(), 8);
    EXPECT_EQ(r->header("session_key"),
              QCryptographicHash::hash((prefix + "02990000").toUtf8(), QCryptographicHash::Md5).toHex());
    EXPECT_FALSE(cities.first().district_no.isEmpty());
    EXPECT_FALSE(cities.first().district_name.isEmpty());

    for (const QByteArray& body : {QByteArray("<response><result>succeed</result></response>"),
                                   QByteArray("<response><result>failed</result><addr><entity/></addr></response>"),
                                   QByteArray("not xml")})
        EXPECT_EQ(ServiceVM::parseCitys(body), std::nullopt) << body.constData();
}
