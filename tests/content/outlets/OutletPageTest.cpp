#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrlQuery>
#include "../../data/SqliteCli.h"
#include "AlertView.h"
#include "Animation.h"
#include "Button.h"
#include "CalloutMapAnnotation.h"
#include "HomeDamage.h"
#include "HomeFile.h"
#include "LocationService.h"
#include "MapAnnotationView.h"
#include "MapService.h"
#include "MapView.h"
#include "OfflineMapService.h"
#include "OutletService.h"
#include "OutletTestSupport.h"
#include "QXBMapDisplay.h"
#include "QXNetPoint2ViewController.h"
#include "RouteAnnotation.h"
#include "ServiceDouble.h"
#include "Strings.h"
#include "TableView.h"
#include "Touch.h"
#include "View.h"
#include "WebMercator.h"
#include "Window.h"

namespace {

class OutletPageTest : public OutletStoreTest {
protected:
    void SetUp() override {
        OutletStoreTest::SetUp();
        ASSERT_TRUE(service.listen(0));
        outlets = sd::installOutletService(service);
        map = sd::installMapService(service);
        useDeploymentStrings(service);
    }
    void TearDown() override {
        window.reset();
        delete page.data(); // the window does not own its root page
        OutletStoreTest::TearDown();
    }
    QXNetPoint2ViewController* show() {
        window.reset();
        delete page.data();
        page = new QXNetPoint2ViewController;
        window = std::make_unique<pf::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        runUntilIdle();
        return page;
    }
    // The first fix arrives and the search it starts has run.
    void locateAndSearch() {
        advance(0);
        advance(QXNetPoint2ViewController::kSearchDelay);
    }
    QList<std::shared_ptr<QXBMapDisplay>> markers() const {
        QList<std::shared_ptr<QXBMapDisplay>> out;
        for (const auto& a : page->bmapView()->annotations())
            if (auto m = std::dynamic_pointer_cast<QXBMapDisplay>(a)) out << m;
        return out;
    }
    QList<int> keys() const {
        QList<int> out;
        for (const auto& m : markers()) out << m->keyid();
        return out;
    }
    QStringList routeMarkers() const {
        QStringList out;
        for (const auto& a : page->bmapView()->annotations())
            if (auto r = std::dynamic_pointer_cast<RouteAnnotation>(a)) out << QString("%1:%2").arg(r->type()).arg(r->title());
        return out;
    }
    qxmap::MapAnnotationView* markerView(int key) const {
        for (const auto& m : markers())
            if (m->keyid() == key) return page->bmapView()->viewForAnnotation(m.get());
        return nullptr;
    }
    QWidget* navButton() const { return ui::find("btnNav", page->bmapView()); }
    // 离线 tapped twice before anything came back, with animations on (the second tap may meet
    // the alert the first one raised), then the application's end: the download has come as far
    // as it will, whether or not every city came.
    void tapDownloadTwice() {
        pf::Animation::setEnabled(true);
        const auto off = qScopeGuard([] { pf::Animation::setEnabled(false); });
        ASSERT_TRUE(ui::tap("btn_download"));
        QString covered;
        pf::Touch::tap(ui::find("btn_download"), &covered);
        ASSERT_TRUE(awaitApplication());
        advance(1);
        ASSERT_TRUE(awaitApplication());
    }
    // The first city downloaded, as an earlier visit left it.
    static void downloadTheFirstCity() {
        qxmap::OfflineMapService first(nullptr, 9, 10);
        ASSERT_TRUE(first.start(101));
        ASSERT_TRUE(waitUntil([&] { return !first.isDownloading(); }));
    }
    // How far each city of the province is, as the service counts it: "101:100 102:100 103:37".
    static std::string cities(qxmap::OfflineMapService& offline) {
        QStringList out;
        for (const qxmap::OfflineRegion& city : qxmap::OfflineRegion::province().childCities)
            out << QString("%1:%2").arg(city.cityID).arg(offline.getUpdateInfo(city.cityID)->ratio);
        return out.join(' ').toStdString();
    }
    static constexpr const char* kEveryCity = "101:100 102:100 103:100";

    sd::ServiceDouble service;
    sd::OutletService* outlets = nullptr;
    sd::MapService* map = nullptr;
    std::unique_ptr<pf::Window> window;
    QPointer<QXNetPoint2ViewController> page;
};

const QList<QXSaleNetwork> nearby() {
    return {OutletStoreTest::outlet(1, "中山路营业厅", 30.5935, 114.3050), OutletStoreTest::outlet(2, "江汉营业厅", 30.5925, 114.3060),
            OutletStoreTest::outlet(3, "汉口客服中心", 30.5920, 114.3040, "-1"), OutletStoreTest::outlet(4, "武昌营业厅", 30.5915, 114.3055)};
}

} // namespace

TEST_F(OutletPageTest, TheFirstFixCentresTheMapAndShowsTheNearbyOutletsWithTheirKeys) {
    store(nearby());
    show();
    EXPECT_TRUE(page->listData().isEmpty());
    EXPECT_FALSE(ui::find(QXNetPoint2ViewController::kOfferTag)); // no version row: no offer
    locateAndSearch();
    ASSERT_EQ(page->listData().size(), 4);
    EXPECT_EQ(keys(), (QList<int>{0, 1, -3, 3}));
    EXPECT_EQ(markers()[0]->subtitle(), "地址：中山路营业厅地址");
    EXPECT_EQ(page->bmapView()->zoomLevel(), 16);
    EXPECT_EQ(page->bmapView()->userLocation(), (qxmap::GeoCoordinate{30.5931, 114.3049}));
    EXPECT_TRUE(service.requestsTo("/map/route").isEmpty());

    // searching again: the kept-apart outlet is not doubled, the others are replaced
    ASSERT_TRUE(ui::tap("btn_searchhere"));
    ASSERT_TRUE(ui::tap("btn_searchhere")); // within 0.4 s: dropped
    advance(QXNetPoint2ViewController::kSearchDelay);
    EXPECT_EQ(keys().size(), 4);
    EXPECT_EQ(keys().count(-3), 1);
}

TEST_F(OutletPageTest, KeywordSearchFiltersByNameOrAddressAndTheListShowsIt) {
    store(nearby());
    show();
    locateAndSearch();
    ASSERT_TRUE(ui::type("txtQueryKey", "江汉"));
    ASSERT_TRUE(ui::tap("btn_query"));
    advance(QXNetPoint2ViewController::kSearchDelay);
    ASSERT_EQ(page->listData().size(), 1);
    EXPECT_EQ(page->listData()[0].NETWORK_NAME(), "江汉营业厅");
    ASSERT_TRUE(ui::tap("btn_showTable"));
    ASSERT_TRUE(page->tabView());
    EXPECT_EQ(page->tabView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(ui::text(ui::find("detailTextLabel", page->tabView())), "营业时间：08:30-17:30\r地       址：江汉营业厅地址");
    EXPECT_EQ(ui::drawnLines(ui::find("detailTextLabel", page->tabView())), 2); // hours, then the address
    EXPECT_EQ(ui::cutTexts(page->view()), QStringList());
}

// 列表 then 地图: the map is back in front of the list, and its locate and search-here
// buttons and its attribution stay on top of it.
TEST_F(OutletPageTest, BackFromTheListTheMapKeepsItsButtonsAndAttributionOnTop) {
    store(nearby());
    show();
    locateAndSearch();
    const char* buttons[] = {"btn_locate", "btn_searchhere"};
    ASSERT_TRUE(ui::tap("btn_showTable"));
    for (const char* b : buttons) EXPECT_NE(pf::Touch::whyUntouchable(ui::find(b)), "") << b << " under the list";
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(ui::tap("btn_showMap"));
        for (const char* b : buttons) EXPECT_EQ(pf::Touch::whyUntouchable(ui::find(b)), "") << b;
        QWidget* attribution = ui::find("lb_mapsource");
        ASSERT_TRUE(attribution);
        EXPECT_EQ(attribution->visibleRegion(), QRegion(attribution->rect()));
        EXPECT_TRUE(page->bmapView()->visibleRegion().contains(QPoint(160, 200))) << "the map covers the list";
        ASSERT_TRUE(ui::tap("btn_showTable"));
    }
    // And they work: a search around the map's centre, far from the outlets, finds none.
    ASSERT_TRUE(ui::tap("btn_showMap"));
    page->bmapView()->setCenterCoordinate({31.5, 115.5});
    ASSERT_TRUE(ui::tap("btn_searchhere"));
    advance(QXNetPoint2ViewController::kSearchDelay);
    EXPECT_TRUE(page->listData().isEmpty());
}

TEST_F(OutletPageTest, TheCallOutFollowsTheSelectedMarkerAndANewSearchClosesIt) {
    store(nearby());
    show();
    locateAndSearch();
    ASSERT_TRUE(ui::tap(markerView(0)));
    ASSERT_TRUE(page->calloutMapAnnotation());
    EXPECT_EQ(page->calloutMapAnnotation()->keyid(), 0);
    EXPECT_EQ(ui::text(ui::find("aliasLabel", page->bmapView())), "中山路营业厅");
    EXPECT_EQ(ui::text(ui::find("degreeLabel", page->bmapView())), "027-1");
    ASSERT_TRUE(ui::tap(markerView(0)));
    ASSERT_TRUE(ui::tap(markerView(1)));
    EXPECT_EQ(page->calloutMapAnnotation()->keyid(), 1);
    int callouts = 0;
    for (const auto& a : page->bmapView()->annotations()) callouts += std::dynamic_pointer_cast<CalloutMapAnnotation>(a) ? 1 : 0;
    EXPECT_EQ(callouts, 1);
    EXPECT_EQ(pf::tag(navButton()), 1);

    ASSERT_TRUE(ui::tap("btn_searchhere"));
    EXPECT_FALSE(page->calloutMapAnnotation());
    callouts = 0;
    for (const auto& a : page->bmapView()->annotations()) callouts += std::dynamic_pointer_cast<CalloutMapAnnotation>(a) ? 1 : 0;
    EXPECT_EQ(callouts, 0);
}

TEST_F(OutletPageTest, TheRouteRunsToTheCallOutsOwnPointAndIsDrawnWithItsSteps) {
    store(nearby());
    show();
    locateAndSearch();
    ASSERT_TRUE(ui::tap(markerView(-3))); // kept apart: a negative key has no list entry
    ASSERT_TRUE(ui::tap(navButton()));
    ASSERT_TRUE(awaitApplication());
    EXPECT_EQ(service.requestsTo("/map/route").last().path,
              "/map/route/route/v1/foot/114.3049000,30.5931000;114.3040000,30.5920000");
    EXPECT_EQ(routeMarkers().size(), 5); // start, three steps, end
    EXPECT_TRUE(routeMarkers().contains("0:起点"));
    EXPECT_TRUE(routeMarkers().contains("1:终点"));
    EXPECT_TRUE(routeMarkers().contains("4:到达终点"));
    EXPECT_EQ(page->bmapView()->overlays().size(), 1);
    EXPECT_EQ(page->bmapView()->overlays()[0]->pointCount(), 5);

    // one step only: it still ends somewhere
    service.script("GET", "/map/route/*", sd::Reply::json(R"({"code":"Ok","waypoints":[{"location":[114.3049,30.5931]},{"location":[114.305,30.5935]}],
        "routes":[{"legs":[{"steps":[{"maneuver":{"type":"depart","location":[114.3049,30.5931],"bearing_after":10},"name":"","distance":45,
        "geometry":{"coordinates":[[114.3049,30.5931],[114.305,30.5935]]}}]}]}]})"), 1);
    page->bmapView()->selectAnnotation(markerView(0)->annotation().get()); // under the open call-out
    ASSERT_TRUE(ui::tap(navButton()));
    ASSERT_TRUE(awaitApplication());
    EXPECT_EQ(routeMarkers().size(), 3);
    EXPECT_TRUE(routeMarkers().contains("1:终点"));

    // a failed route leaves no route behind
    map->routeFault = sd::MapService::Fault::ServerError;
    ASSERT_TRUE(ui::tap(navButton()));
    ASSERT_TRUE(awaitApplication());
    EXPECT_TRUE(routeMarkers().isEmpty());
    EXPECT_TRUE(page->bmapView()->overlays().isEmpty());
    EXPECT_TRUE(ui::alerts().isEmpty());
}

TEST_F(OutletPageTest, WithoutAPositionNoRouteIsAskedFor) {
    pf::Strings::setOverride(qxmap::LocationService::kFixedPosition, "unknown");
    store(nearby());
    show();
    advance(0);
    ASSERT_TRUE(ui::tap("btn_searchhere"));
    advance(QXNetPoint2ViewController::kSearchDelay);
    ASSERT_TRUE(markerView(0));
    ASSERT_TRUE(ui::tap(markerView(0)));
    ASSERT_TRUE(ui::tap(navButton()));
    EXPECT_EQ(ui::alerts(), QStringList{"信息提示|未能获取当前位置|确定"});
    runUntilIdle();
    EXPECT_TRUE(service.requestsTo("/map/route").isEmpty());
}

TEST_F(OutletPageTest, TheUpdateOfferWritesTheOutletsAndTheNewestVersion) {
    versionRow("5", "0");
    show();
    ASSERT_TRUE(ui::find(QXNetPoint2ViewController::kOfferTag));
    EXPECT_EQ(ui::text("lb_offermessage"), "检测到新的营业网点是否更新？");
    EXPECT_TRUE(pf::isShown(page->btnUptdatenet()));
    ASSERT_TRUE(ui::tap("btn_offerok"));
    EXPECT_FALSE(ui::find(QXNetPoint2ViewController::kOfferTag));
    ASSERT_TRUE(awaitApplication());
    EXPECT_EQ(ui::alerts(), QStringList{"信息提示|营业网点更新成功|确定"});
    const QUrlQuery q(service.requestsTo(sd::OutletService::kPath).last().query);
    EXPECT_EQ(q.queryItemValue("version"), "0");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM SaleNetwork"), QStringList{"11"}); // the withdrawn outlet is not kept
    EXPECT_EQ(sql("SELECT NETWORK_TIME FROM SaleNetwork WHERE NETWORK_ID=8"), QStringList{"24小时"});
    EXPECT_EQ(sql("SELECT QX_PROP_VERSION FROM QxPropConfig WHERE QX_PROP_ID='netpoint'"), QStringList{"5"});
}

TEST_F(OutletPageTest, AFailedUpdateSaysWhyAndChangesNothing) {
    const struct { sd::OutletService::Fault fault; const char* alert; } table[] = {
        {sd::OutletService::Fault::NoOutlets, "信息提示|营业网点更新失败(未能获取到更新的网点信息)|确定"},
        {sd::OutletService::Fault::Failed, "信息提示|营业网点更新失败(未能获取到更新的网点信息)|确定"},
        {sd::OutletService::Fault::NotXml, "信息提示|营业网点更新失败(未能获取到更新的网点信息)|确定"},
        {sd::OutletService::Fault::EmptyBody, "信息提示|营业网点更新失败(404)|确定"},
    };
    versionRow("5", "0");
    show();
    for (const auto& row : table) {
        outlets->fault = row.fault;
        page->UpdateByHandle();
        ASSERT_TRUE(awaitApplication());
        EXPECT_EQ(ui::alerts().last(), QString::fromUtf8(row.alert));
        pf::AlertView::dismissAll();
    }
    EXPECT_EQ(sql("SELECT COUNT(*) FROM SaleNetwork"), QStringList{"0"});
    EXPECT_EQ(sql("SELECT QX_PROP_VERSION FROM QxPropConfig WHERE QX_PROP_ID='netpoint'"), QStringList{"0"});
}

TEST_F(OutletPageTest, PlaceSearchMarksThePlacesWithNegativeKeys) {
    show();
    page->searchInMap("");
    EXPECT_TRUE(service.requestsTo("/map/geocode").isEmpty());
    page->searchInMap("火车站");
    ASSERT_TRUE(waitUntil([&] { return !markers().isEmpty(); }));
    EXPECT_EQ(keys(), (QList<int>{-1, -2}));
    ASSERT_EQ(page->queryMapResult().size(), 2);
    EXPECT_EQ(page->queryMapResult()[0].NETWORK_NAME(), "澜州火车站");
    EXPECT_EQ(page->queryMapResult()[0].NETWORK_GPS_LAN(), "30.60750000");
    EXPECT_EQ(page->bmapView()->centerCoordinate(), (qxmap::GeoCoordinate{30.6075, 114.4245}));
}

TEST_F(OutletPageTest, OfflineMapsAreDownloadedCityAfterCitySkippingCompleteOnes) {
    pf::Strings::setOverride(qxmap::OfflineMapService::kZoomLevels, "9-10");
    ASSERT_NO_FATAL_FAILURE(downloadTheFirstCity());
    service.clearRequests();
    show();
    ASSERT_TRUE(ui::tap("btn_download"));
    qxmap::OfflineMapService* offline = page->offlineMap();
    ASSERT_TRUE(offline);
    ASSERT_TRUE(awaitApplication());
    EXPECT_EQ(cities(*offline), kEveryCity);
    for (const sd::Request& r : service.requestsTo("/map/tiles")) {
        const QStringList p = r.path.split('/'); // "", map, tiles, z, x, y.png
        const qxmap::TileKey key{p[3].toInt(), p[4].toInt(), p[5].chopped(4).toInt()};
        if (key.z > 10) continue; // the map view's own tiles
        EXPECT_FALSE(qxmap::WebMercator::tilesIn(qxmap::OfflineRegion::province().childCities[0].box, key.z).contains(key)
                     && !qxmap::WebMercator::tilesIn(qxmap::OfflineRegion::province().childCities[1].box, key.z).contains(key)
                     && !qxmap::WebMercator::tilesIn(qxmap::OfflineRegion::province().childCities[2].box, key.z).contains(key))
            << r.path.toStdString();
    }
}

// Whatever stands in the offline maps' place and is no store (each damage a home file is tried
// with; a link to a database outside the home, straight or through another link; a store that
// reads well and is larger than any of ours, with a city whole in it), or in the place of a
// folder on their way from the home and is no folder of its own (a link to a folder outside
// holding a database or a store with a city whole in it, straight or through another link; one
// leading nowhere; a file), is kept aside as it lay at 离线 tapped twice, said once where the
// page says what went wrong, and every city is fetched into a new store in folders of the home,
// which a later start finds. Nothing but a file is opened, and nothing a link led to changes.
TEST_F(OutletPageTest, ADamagedOfflineStoreIsKeptAsideSaidOnceAndTheDownloadWorksAgain) {
    pf::Strings::setOverride(qxmap::OfflineMapService::kZoomLevels, "9-10");
    const QString store = qxmap::OfflineMapService::storePath();
    const QString folder = QFileInfo(store).path(), documents = QFileInfo(folder).path();
    ASSERT_NO_FATAL_FAILURE(downloadTheFirstCity());
    QFile whole(store);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray firstCity = whole.readAll();

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString theirs = elsewhere.filePath("theirs.db");
    ASSERT_EQ(sqliteCli(theirs, "CREATE TABLE notes (note TEXT); INSERT INTO notes VALUES ('theirs')"), QStringList());
    const QString theirLink = elsewhere.filePath("theirs-link.db");
    ASSERT_TRUE(QFile::link(theirs, theirLink));
    // Folders outside the home as the offline maps' folder would hold them, and as the
    // documents' would.
    const QString theirMaps = elsewhere.filePath("maps"), goodMaps = elsewhere.filePath("good");
    ASSERT_TRUE(QDir().mkpath(theirMaps));
    ASSERT_TRUE(QFile::copy(theirs, theirMaps + "/province.mbtiles"));
    ASSERT_TRUE(QFile::link(theirMaps, elsewhere.filePath("maps-link")));
    ASSERT_TRUE(QDir().mkpath(goodMaps + "/OfflineMaps"));
    HomeDamage::lay(goodMaps + "/province.mbtiles", firstCity);
    HomeDamage::lay(goodMaps + "/OfflineMaps/province.mbtiles", firstCity);
    const auto asTheyWere = [&] { return HomeDamage::placesUnder(elsewhere.path()); };
    const QStringList theyWere = asTheyWere();
    const auto linkTo = [](const QString& target) {
        return [target](const QString& p, const QByteArray&) {
            HomeDamage::clear(p);
            ASSERT_TRUE(QFile::link(target, p));
        };
    };
    QList<HomeDamage> damages = HomeDamage::all();
    damages += {
        {"a link to a database outside the home", linkTo(theirs), false},
        {"a link to a link to a database outside the home", linkTo(theirLink), false},
        {"a store that reads well and is larger than any of ours",
         [&](const QString& p, const QByteArray&) {
             HomeDamage::lay(p, firstCity);
             QFile f(p);
             ASSERT_TRUE(f.resize(qint64(1) << 40)); // sparse: it takes no room on the disk
         },
         true},
    };
    const QList<HomeDamage> folderDamages = {
        {"a link to a folder outside the home holding a database", linkTo(theirMaps), false},
        {"a link to a link to that folder", linkTo(elsewhere.filePath("maps-link")), false},
        {"a link to a folder outside the home holding a store with a city whole in it", linkTo(goodMaps), false},
        {"a link leading nowhere", linkTo(elsewhere.filePath("gone")), false},
        {"a file", [](const QString& p, const QByteArray&) { HomeDamage::lay(p, "no folder"); }, false},
    };
    const struct {
        QString place;
        QList<HomeDamage> damages;
    } places[] = {
        {store, damages},
        {folder, folderDamages},
        {documents, {{"a link to a folder outside the home holding offline maps", linkTo(goodMaps), false}}},
    };

    const QString said = QStringLiteral("信息提示|") + QXNetPoint2ViewController::kOfflineMapDamaged + "|确定";
    for (const auto& place : places) {
        for (const HomeDamage& damage : place.damages) {
            SCOPED_TRACE(QDir(home()).relativeFilePath(place.place).toStdString() + ": " + damage.name);
            damage.apply(place.place, "SQLite format 3");
            const QString laid = HomeDamage::placeOf(place.place);
            const QStringList keptBefore = pf::HomeFile::keptAside(place.place);
            show();
            ASSERT_NO_FATAL_FAILURE(tapDownloadTwice());
            EXPECT_EQ(ui::alerts(), QStringList{said});
            qxmap::OfflineMapService* offline = page->offlineMap();
            ASSERT_TRUE(offline);
            EXPECT_EQ(cities(*offline), kEveryCity);
            EXPECT_EQ(asTheyWere(), theyWere) << "as the download left them";
            QStringList kept = pf::HomeFile::keptAside(place.place);
            for (const QString& name : keptBefore) kept.removeAll(name);
            ASSERT_EQ(kept.size(), 1) << kept.join(", ").toStdString();
            EXPECT_EQ(HomeDamage::placeOf(QFileInfo(place.place).dir().filePath(kept.first())), laid);

            ASSERT_TRUE(ui::pressAlert(0));
            ASSERT_TRUE(awaitApplication());
            ASSERT_TRUE(ui::tap("btn_download"));
            ASSERT_TRUE(awaitApplication());
            EXPECT_TRUE(ui::alerts().isEmpty()) << "said once";
            EXPECT_EQ(HomeDamage::placeOf(documents), "a folder");
            EXPECT_EQ(HomeDamage::placeOf(folder), "a folder");
            EXPECT_TRUE(HomeDamage::placeOf(store).startsWith("a file of ")) << HomeDamage::placeOf(store).toStdString();
            qxmap::OfflineMapService later(nullptr, 9, 10);
            EXPECT_EQ(cities(later), kEveryCity) << "in the store a later start reads";
            EXPECT_EQ(asTheyWere(), theyWere);
        }
    }
    EXPECT_FALSE(HomeDamage::pipeOpened());
}
