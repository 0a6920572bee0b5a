/*
 * Tests the map services against a local service double: tile math, the MBTiles store, the tile
 * source and its disk cache, offline download, place search, reverse geocoding, walking routes and
 * the fixed location service. The fixture starts the double on a free port and keeps the handle of
 * its map handlers, so tests can inject faults and list the requests that reached a path. Several
 * tests lay damaged files and links in the home with HomeDamage and check that the store and the
 * cache refuse them without changing what lies behind. Services answer asynchronously, so tests
 * wait with waitUntil or advance the clock.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <cmath>
#include "../data/SqliteCli.h"
#include "HomeDamage.h"
#include "HomeFile.h"
#include "LocationService.h"
#include "MBTilesFile.h"
#include "MapService.h"
#include "OfflineMapService.h"
#include "PlaceSearch.h"
#include "QxTest.h"
#include "ReverseGeocoder.h"
#include "ServiceDouble.h"
#include "Strings.h"
#include "TileDiskCache.h"
#include "TileSource.h"
#include "WalkingRouteSearch.h"
#include "WebMercator.h"

using namespace qxmap;

namespace {

class MapServicesTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        // Port 0 asks the system for any free port.
        ASSERT_TRUE(service.listen(0));
        // The returned handle holds the fault switches and the list of places that tests fill.
        map = sd::installMapService(service);
        useDeploymentStrings(service);
    }
    QList<sd::Request> requestsTo(const QString& prefix) const { return service.requestsTo(prefix); }
    sd::ServiceDouble service;
    sd::MapService* map = nullptr;
};

// Offline download recorder: every ratio the service reported for a city, in order.
struct OfflineListener : OfflineMapDelegate {
    // Must be set before a download starts, since each callback looks up the update info through
    // it.
    OfflineMapService* service = nullptr;
    QList<int> ratios;
    // The state argument is used as the id for getUpdateInfo, and every report must be a download
    // update.
    void onGetOfflineMapState(int type, int state) override {
        EXPECT_EQ(type, OfflineMapService::TypeDownloadUpdate);
        ratios << service->getUpdateInfo(state)->ratio;
    }
};

} // namespace

TEST(WebMercatorTest, PixelsAndTilesFollowTheTileScheme) {
    // At zoom 1 the world is two tiles by two: a point just north-east of (0,0) is in column 1,
    // row 0, and one just south-west is in row 1.
    EXPECT_EQ(WebMercator::tileAt({0.0001, 0.0001}, 1).x, 1);
    EXPECT_EQ(WebMercator::tileAt({0.0001, 0.0001}, 1).y, 0);
    EXPECT_EQ(WebMercator::tileAt({-0.0001, -0.0001}, 1).y, 1);
    // the capital's tile at zoom 13, as the slippy-map formula gives it
    const double lat = 30.5928, lon = 114.3055;
    const int n = 1 << 13;
    // For example (114.3055 + 180) / 360 * 8192 is about 6697.1, so the expected column is 6697.
    const int x = int((lon + 180) / 360 * n);
    const int y = int((1 - std::asinh(std::tan(lat * M_PI / 180)) / M_PI) / 2 * n);
    EXPECT_EQ(WebMercator::tileAt({lat, lon}, 13).x, x);
    EXPECT_EQ(WebMercator::tileAt({lat, lon}, 13).y, y);
    for (const GeoCoordinate c : {GeoCoordinate{30.59, 114.3}, GeoCoordinate{-33.9, -70.6}, GeoCoordinate{0, 0}}) {
        // The pixel conversion at the fractional zoom 15.5 must invert to within 1e-9 degrees,
        // including in the southern and western hemispheres and at the origin.
        const GeoCoordinate back = WebMercator::toCoordinate(WebMercator::toPixel(c, 15.5), 15.5);
        EXPECT_NEAR(back.latitude, c.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.longitude, 1e-9);
    }
    // The count formula must agree with the number of tiles the enumeration lists for the same
    // box.
    EXPECT_EQ(WebMercator::tileCount({30.0, 114.0, 30.9, 114.9}, 9), int(WebMercator::tilesIn({30.0, 114.0, 30.9, 114.9}, 9).size()));
}

TEST_F(MapServicesTest, MBTilesKeepsRowsCountedFromTheSouthAndRefusesOtherFiles) {
    const QString path = home() + "/t.mbtiles";
    {
        MBTilesFile file(path);
        ASSERT_TRUE(file.open(true));
        ASSERT_TRUE(file.setMetadata("name", "澜河"));
        // The key is zoom, column, then row counted from the north; the data holds an embedded
        // NUL, so its length must stay 7.
        ASSERT_TRUE(file.putTile({3, 6, 1}, QByteArray("abc\0def", 7)));
        EXPECT_EQ(file.tile({3, 6, 1}), QByteArray("abc\0def", 7));
        EXPECT_TRUE(file.tile({3, 6, 2}).isEmpty());
    }
    // The stored row is 2^3 - 1 - 1 = 6, because the file counts rows from the south.
    EXPECT_EQ(sqliteCli(path, "SELECT zoom_level, tile_column, tile_row, length(tile_data) FROM tiles"),
              QStringList{"3|6|6|7"});
    EXPECT_EQ(sqliteCli(path, "SELECT value FROM metadata WHERE name='name'"), QStringList{"澜河"});

    QFile junk(home() + "/junk.mbtiles");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database at all, only text");
    junk.close();
    // A text file and a missing file both fail to open for reading.
    EXPECT_FALSE(MBTilesFile(junk.fileName()).open(false));
    EXPECT_FALSE(MBTilesFile(home() + "/missing.mbtiles").open(false));
}

// A link in the store's place or on its way from the home, laid before the open or while it
// opens (once all was looked at), is never opened, to read tiles or to write them: it is named as
// a link where it stands, and nothing it leads to changes, a database outside the home neither.
TEST_F(MapServicesTest, ALinkOnTheStoresWayOrInItsPlaceIsNamedWhereItStandsAndNeverOpened) {
    const QString store = OfflineMapService::storePath();
    // The folder holding the store and the folder above it are the other places a link may stand.
    const QString folder = QFileInfo(store).path(), documents = QFileInfo(folder).path();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString theirs = elsewhere.filePath("theirs.db");
    // A real database outside the home, reached through a direct link, through a link to a link,
    // or as copies in a folder a link may lead to.
    ASSERT_EQ(sqliteCli(theirs, "CREATE TABLE notes (note TEXT); INSERT INTO notes VALUES ('theirs')"), QStringList());
    ASSERT_TRUE(QFile::link(theirs, elsewhere.filePath("theirs-link.db")));
    ASSERT_TRUE(QDir().mkpath(elsewhere.filePath("maps/OfflineMaps")));
    ASSERT_TRUE(QFile::copy(theirs, elsewhere.filePath("maps/OfflineMaps/province.mbtiles")));
    ASSERT_TRUE(QFile::copy(theirs, elsewhere.filePath("maps/province.mbtiles")));
    HomeDamage::lay(elsewhere.filePath("empty.db"), {});
    // Snapshots everything under the outside folder so each row can prove nothing there changed.
    const auto asTheyWere = [&] { return HomeDamage::placesUnder(elsewhere.path()); };
    const QStringList theyWere = asTheyWere();
    const struct {
        const char* what;
        QString place;
        QString target;
        bool atTheOpen; // laid once all was looked at, just before SQLite opens the store
    } links[] = {
        {"to a database", store, theirs, false},
        {"to a link to a database", store, elsewhere.filePath("theirs-link.db"), false},
        {"to a folder", store, elsewhere.filePath("maps"), false},
        {"to a device", store, "/dev/null", false},
        {"to an empty file", store, elsewhere.filePath("empty.db"), false},
        {"to a database, laid as the store opens", store, theirs, true},
        {"to a folder holding a database, in the folder's place", folder, elsewhere.filePath("maps"), false},
        {"leading nowhere, in the folder's place", folder, elsewhere.filePath("gone"), false},
        {"to a folder holding a database, in the folder's place as the store opens", folder,
         elsewhere.filePath("maps"), true},
        {"to a folder holding offline maps, in the documents' place", documents, elsewhere.filePath("maps"), false},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.what);
        const auto lay = [&] {
            HomeDamage::clear(link.place);
            // Removes whatever stands in the place, then lays the link; the ASSERT only leaves
            // this lambda.
            ASSERT_TRUE(QFile::link(link.target, link.place));
        };
        // An earlier row may have put a link in the folder's place and then cleared it, so the
        // folder is made again and the store removed before each row.
        ASSERT_TRUE(QDir().mkpath(folder));
        HomeDamage::clear(store);
        // The guard clears the open hook even when an assertion ends the row early, so later rows
        // and tests open without it.
        const auto noSeam = qScopeGuard([] { MBTilesFile::setBeforeOpenForTesting({}); });
        // With atTheOpen the link is laid from inside the open, after any checks on the path and
        // just before the database opens.
        if (link.atTheOpen) MBTilesFile::setBeforeOpenForTesting([&](const QString&) { lay(); });
        else lay();
        // The read open is only tried for links laid in advance; with the hook, the write open
        // below is the one that meets the link.
        if (!link.atTheOpen) {
            EXPECT_FALSE(MBTilesFile(store).open(false)) << "read by the map";
        }
        MBTilesFile file(store);
        EXPECT_FALSE(file.open(true));
        EXPECT_EQ(file.why(), "a link stands in its place");
        // damaged() names where the link stands, not what it leads to, and the link itself is left
        // as it was laid.
        EXPECT_EQ(file.damaged(), link.place);
        EXPECT_EQ(HomeDamage::placeOf(link.place), "a link to " + link.target) << "laid as it was";
        EXPECT_EQ(asTheyWere(), theyWere);
        HomeDamage::clear(link.place);
    }
}

TEST_F(MapServicesTest, TilesComeFromTheOfflineStoreFirstThenTheServerIntoTheDiskCache) {
    // The offline store is filled first, so the tile source finds this tile without asking the
    // server.
    MBTilesFile store(OfflineMapService::storePath());
    ASSERT_TRUE(store.open(true));
    QImage red(256, 256, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        red.save(&b, "PNG");
    }
    store.putTile({13, 6698, 3372}, png);

    TileSource tiles;
    EXPECT_EQ(tiles.tile({13, 6698, 3372}).pixelColor(5, 5), QColor(Qt::red));
    EXPECT_TRUE(requestsTo("/map/tiles").isEmpty());

    QList<TileKey> arrived;
    QObject::connect(&tiles, &TileSource::tileArrived, [&](const TileKey& k) { arrived << k; });
    // A missing tile returns null at once and starts a fetch, and asking for the same key while it
    // is pending adds no request.
    EXPECT_TRUE(tiles.tile({13, 6699, 3372}).isNull());
    tiles.tile({13, 6699, 3372}); // asked again while on its way: one request
    ASSERT_TRUE(waitUntil([&] { return !arrived.isEmpty(); }));
    EXPECT_EQ(requestsTo("/map/tiles").size(), 1);
    EXPECT_EQ(requestsTo("/map/tiles").first().path, "/map/tiles/13/6699/3372.png");
    EXPECT_FALSE(tiles.tile({13, 6699, 3372}).isNull());
    // A fetched tile is written under the cache folder as zoom/column/row.png.
    EXPECT_TRUE(QFile::exists(TileDiskCache::defaultDirectory() + "/13/6699/3372.png"));

    // a failing server: no tile, and not asked again at once
    map->tileFault = sd::MapService::Fault::ServerError;
    tiles.tile({13, 6700, 3372});
    ASSERT_TRUE(waitUntil([&] { return tiles.pendingCount() == 0; }));
    tiles.tile({13, 6700, 3372});
    // The failed fetch ends with nothing pending, and asking again at once adds no request, so the
    // count stays at two, one per key.
    EXPECT_EQ(requestsTo("/map/tiles").size(), 2);
    EXPECT_TRUE(tiles.cachedTile({13, 6700, 3372}).isNull());
}

TEST_F(MapServicesTest, DiskCacheStaysWithinItsBound) {
    // The bound is 10000 bytes and each tile is 3000, so six puts would be 18000 and at most three
    // tiles, 9000 bytes, can remain.
    TileDiskCache cache(home() + "/cache", 10000);
    const QByteArray tile(3000, 'x');
    for (int i = 0; i < 6; ++i) cache.put({5, i, 0}, tile);
    EXPECT_LE(cache.totalBytes(), 10000);
    EXPECT_FALSE(cache.get({5, 5, 0}).isEmpty()); // the newest stays
    // A second cache on the same folder must count the same total, so the size is taken from what
    // is on disk.
    TileDiskCache reopened(home() + "/cache", 10000);
    EXPECT_EQ(reopened.totalBytes(), cache.totalBytes());
}

// Whatever stands in a tile's place and is no tile (each damage a home file is tried with, but
// bytes after a picture's end, which are none of it) is dropped from the cache and fetched
// again: the cache then holds the server's tile. Nothing there but a file is opened, and none
// is read past a tile's bound.
TEST_F(MapServicesTest, ADamagedTileIsDroppedFromTheDiskCacheAndFetchedAgain) {
    const TileKey key{13, 6699, 3372};
    const QString file = TileDiskCache::defaultDirectory() + "/" + key.path() + ".png";
    const QByteArray whole = sd::MapService::tilePng(key.z, key.x, key.y);
    HomeDamage::lay(home() + "/whole.png", whole);
    const QString fetched = HomeDamage::placeOf(home() + "/whole.png");
    for (const HomeDamage& damage : HomeDamage::all()) {
        // Bytes after a picture's end leave a tile that still decodes, so that damage is skipped
        // here.
        if (QLatin1String(damage.name) == QLatin1String("trailing bytes")) continue;
        SCOPED_TRACE(damage.name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        // Each damage is laid at the tile's path before a fresh tile source looks for it.
        damage.apply(file, whole);
        const qsizetype asked = requestsTo("/map/tiles").size();
        TileSource tiles;
        // The damaged entry is never served: the first ask returns null and the file is removed
        // before the refetch.
        EXPECT_TRUE(tiles.tile(key).isNull());
        EXPECT_FALSE(pf::HomeFile::occupied(file)) << "dropped";
        ASSERT_TRUE(waitUntil([&] { return tiles.pendingCount() == 0; }));
        // Each damage causes exactly one new request, and the refetched file must match the
        // service's tile laid as whole.png.
        EXPECT_EQ(requestsTo("/map/tiles").size(), asked + 1);
        EXPECT_FALSE(tiles.tile(key).isNull());
        EXPECT_EQ(HomeDamage::placeOf(file), fetched);
    }
    // No named pipe among the damages was ever opened.
    EXPECT_FALSE(HomeDamage::pipeOpened());
}

// A new tile takes the place of whatever stood there and writes through nothing: a link to a
// file elsewhere is replaced and the file keeps its bytes. A tile larger than any tile is not kept.
TEST_F(MapServicesTest, ANewTileTakesThePlaceOfALinkWithoutWritingThroughIt) {
    TileDiskCache cache(home() + "/cache");
    const QString outside = home() + "/outside.txt";
    const QString file = home() + "/cache/5/1/0.png";
    HomeDamage::lay(outside, "not the cache's");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(QFile::link(outside, file));
    // The put replaces the link itself rather than writing into its target.
    cache.put({5, 1, 0}, "a tile");
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "not the cache's");
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_EQ(cache.get({5, 1, 0}), "a tile");
    // One byte over kMaxTileBytes: this tile is not kept, and nothing is left beside the one good
    // tile.
    cache.put({5, 2, 0}, QByteArray(TileDiskCache::kMaxTileBytes + 1, 'x'));
    EXPECT_FALSE(pf::HomeFile::occupied(home() + "/cache/5/2/0.png"));
    EXPECT_TRUE(QDir(home() + "/cache/5/1").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot) == QStringList{"0.png"})
        << "nothing left beside it";
}

TEST_F(MapServicesTest, OfflineDownloadFillsTheMBTilesFileAndReportsProgress) {
    // Zoom levels 9 to 11, as the minzoom and maxzoom metadata confirm below.
    OfflineMapService offline(nullptr, 9, 11);
    OfflineListener listener;
    listener.service = &offline;
    offline.setDelegate(&listener);
    // The search finds exactly one province with three child cities, and its download, asked for
    // by id 101, starts at 0 percent.
    const QList<OfflineRegion> province = offline.searchCity("澜河");
    ASSERT_EQ(province.size(), 1);
    EXPECT_EQ(province[0].cityID, 27);
    EXPECT_EQ(province[0].childCities.size(), 3);
    EXPECT_EQ(offline.getUpdateInfo(101)->ratio, 0);
    const int total = offline.getUpdateInfo(101)->tilesTotal;
    ASSERT_GT(total, 4);

    ASSERT_TRUE(offline.start(101));
    ASSERT_TRUE(waitUntil([&] { return !offline.isDownloading(); }));
    ASSERT_FALSE(listener.ratios.isEmpty());
    // The reported ratios never go down and end at 100, and every tile counted in advance gets
    // stored.
    EXPECT_TRUE(std::is_sorted(listener.ratios.begin(), listener.ratios.end()));
    EXPECT_EQ(listener.ratios.last(), 100);
    EXPECT_EQ(offline.getUpdateInfo(101)->tilesStored, total);

    const QString file = OfflineMapService::storePath();
    // The bounds metadata reads west, south, east, north.
    EXPECT_EQ(sqliteCli(file, "SELECT name || '=' || value FROM metadata WHERE name IN "
                              "('name','format','minzoom','maxzoom','bounds') ORDER BY name"),
              (QStringList{"bounds=112,29,116,32", "format=png", "maxzoom=11", "minzoom=9", "name=澜河"}));
    EXPECT_EQ(sqliteCli(file, "SELECT COUNT(*) FROM tiles"), QStringList{QString::number(total)});
    // every stored row is a PNG at the row the format counts from the south
    const TileKey nw = WebMercator::tileAt({30.85, 114.0}, 11);
    // The row is flipped as in the MBTiles test, 2^11 - 1 - y, and the three bytes after the first
    // are compared for every row.
    EXPECT_EQ(sqliteCli(file, QString("SELECT hex(substr(tile_data,2,3)) FROM tiles WHERE zoom_level=11 AND "
                                      "tile_column=%1 AND tile_row=%2").arg(nw.x).arg((1 << 11) - 1 - nw.y)),
              QStringList{"504E47"});
    EXPECT_EQ(sqliteCli(file, "SELECT COUNT(*) FROM tiles WHERE hex(substr(tile_data,2,3))<>'504E47'"), QStringList{"0"});

    // a second service sees the city complete and fetches nothing
    service.clearRequests();
    // A new service reads completion from the store, so start succeeds without downloading or
    // sending any request.
    OfflineMapService again(nullptr, 9, 11);
    EXPECT_EQ(again.getUpdateInfo(101)->ratio, 100);
    ASSERT_TRUE(again.start(101));
    EXPECT_FALSE(again.isDownloading());
    EXPECT_TRUE(requestsTo("/map/tiles").isEmpty());
}

TEST_F(MapServicesTest, OfflineDownloadThatFailsStaysIncomplete) {
    // Every tile request fails, so no progress is reported and the ratio stays below 100; an
    // unknown id cannot start and has no info.
    map->tileFault = sd::MapService::Fault::ServerError;
    OfflineMapService offline(nullptr, 9, 10);
    OfflineListener listener;
    listener.service = &offline;
    offline.setDelegate(&listener);
    ASSERT_TRUE(offline.start(102));
    ASSERT_TRUE(waitUntil([&] { return !offline.isDownloading(); }));
    EXPECT_TRUE(listener.ratios.isEmpty());
    EXPECT_LT(offline.getUpdateInfo(102)->ratio, 100);
    EXPECT_FALSE(offline.start(999));
    EXPECT_FALSE(offline.getUpdateInfo(999).has_value());
}

TEST_F(MapServicesTest, PlaceSearchAsksInsideTheRegionAndKeepsItsLimits) {
    // Fourteen places inside the province and one far outside it.
    for (int i = 0; i < 14; ++i)
        map->places.append({QString("测试站%1").arg(i), "澜州市测试路", 30.5 + i * 0.01, 114.2});
    map->places.append({"测试站远方", "省外", 40.0, 120.0});
    PlaceSearch search;
    QList<QList<PlaceResult>> results;
    QList<int> errors;
    search.setListener([&](const QList<PlaceResult>& places, int error) { results << places; errors << error; });

    // A blank keyword and an unknown city are refused at once, without a callback.
    EXPECT_FALSE(search.poiSearchInCity("澜河", "  ", 0));
    EXPECT_FALSE(search.poiSearchInCity("别处", "测试站", 0));
    ASSERT_TRUE(search.poiSearchInCity("澜河", "测试站", 0));
    ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
    ASSERT_EQ(errors.last(), PlaceSearch::NoError);
    // Page 0 comes back full, in the order the places were added.
    ASSERT_EQ(results.last().size(), PlaceSearch::kPageCapacity);
    EXPECT_EQ(results.last()[0].name, "测试站0");
    EXPECT_DOUBLE_EQ(results.last()[0].location.latitude, 30.5);
    const QUrlQuery q(requestsTo("/map/geocode/search").last().query);
    EXPECT_EQ(q.queryItemValue("q", QUrl::FullyDecoded), "测试站");
    EXPECT_EQ(q.queryItemValue("format"), "jsonv2");
    EXPECT_EQ(q.queryItemValue("bounded"), "1");
    // The viewbox reads west, north, east, south: the same box as the metadata bounds in another
    // order, with bounded=1 keeping results inside it.
    EXPECT_EQ(q.queryItemValue("viewbox", QUrl::FullyDecoded), "112,32,116,29");

    ASSERT_TRUE(search.poiSearchInCity("澜河", "测试站", 1));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results.last().size(), 4); // 14 in the province, the far one never
    // A keyword that matches nothing calls back with NotFound, and a malformed answer from the
    // service is reported as NetworkError.
    ASSERT_TRUE(search.poiSearchInCity("澜河", "没有这个地方", 0));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(errors.last(), PlaceSearch::NotFound);
    map->geocodeFault = sd::MapService::Fault::Malformed;
    ASSERT_TRUE(search.poiSearchInCity("澜河", "测试站", 0));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 4; }));
    EXPECT_EQ(errors.last(), PlaceSearch::NetworkError);
}

TEST_F(MapServicesTest, ReverseGeocodingGivesTheAddressOrFailsPlainly) {
    ReverseGeocoder geocoder;
    QList<std::pair<bool, ReverseGeocodeResult>> got;
    // Each callback appends its outcome, so the list length counts the answers.
    const auto done = [&](bool ok, const ReverseGeocodeResult& r) { got.append({ok, r}); };
    geocoder.reverseGeocode({30.5936, 114.3041}, done);
    ASSERT_TRUE(waitUntil([&] { return got.size() == 1; }));
    EXPECT_TRUE(got[0].first);
    EXPECT_EQ(got[0].second.address, "澜河省澜州市江岸区中山路100号");
    EXPECT_EQ(got[0].second.province, "澜河省");
    EXPECT_EQ(got[0].second.city, "澜州市");
    geocoder.reverseGeocode({45.0, 90.0}, done); // nowhere the service knows
    ASSERT_TRUE(waitUntil([&] { return got.size() == 2; }));
    EXPECT_FALSE(got[1].first);
    // A server error fails the same way as an unknown place: ok is false.
    map->geocodeFault = sd::MapService::Fault::ServerError;
    geocoder.reverseGeocode({30.5936, 114.3041}, done);
    ASSERT_TRUE(waitUntil([&] { return got.size() == 3; }));
    EXPECT_FALSE(got[2].first);
}

TEST(WalkingRouteTest, StepsBecomeChineseInstructionsAndThirtyDegreeDirections) {
    // Three steps: depart on a named road at bearing 44, turn left at bearing 271, then arrive.
    const QByteArray fixture = R"({"code":"Ok","waypoints":[{"location":[114.3,30.59]},{"location":[114.31,30.6]}],
      "routes":[{"distance":2000,"legs":[{"steps":[
        {"maneuver":{"type":"depart","location":[114.3,30.59],"bearing_after":44},"name":"中山路","distance":1110.4,
         "geometry":{"coordinates":[[114.3,30.59],[114.3,30.6]]}},
        {"maneuver":{"type":"turn","modifier":"left","location":[114.3,30.6],"bearing_after":271},"name":"","distance":960,
         "geometry":{"coordinates":[[114.3,30.6],[114.31,30.6]]}},
        {"maneuver":{"type":"arrive","location":[114.31,30.6],"bearing_after":0},"name":"","distance":0,
         "geometry":{"coordinates":[[114.31,30.6]]}}]}]}]})";
    int error = -1;
    const auto route = WalkingRouteSearch::parse(fixture, &error);
    ASSERT_TRUE(route);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(route->starting, (GeoCoordinate{30.59, 114.3}));
    EXPECT_EQ(route->terminal, (GeoCoordinate{30.6, 114.31}));
    ASSERT_EQ(route->steps.size(), 3);
    // The depart instruction includes the road and the distance cut to whole metres, 1110.4
    // becoming 1110, while an unnamed road is left out.
    EXPECT_EQ(route->steps[0].entranceInstruction, "从起点向东北出发，沿中山路，步行1110米");
    EXPECT_EQ(route->steps[1].entranceInstruction, "左转，步行960米");
    EXPECT_EQ(route->steps[2].entranceInstruction, "到达终点");
    // The expectations fit twelve 30-degree sectors centred on multiples of 30: 44 + 15 = 59 falls
    // in sector 1, and 271 + 15 = 286 in sector 9.
    EXPECT_EQ(route->steps[0].direction, 1);
    EXPECT_EQ(route->steps[1].direction, 9);
    EXPECT_EQ(route->steps[0].points.size(), 2);

    // At the edges, 14.9 stays in sector 0 while 15 moves to 1; 345 and 359.9 wrap to 0, and -30
    // maps to 11.
    const struct { double bearing; int direction; } table[] = {{0, 0}, {14.9, 0}, {15, 1}, {90, 3}, {179, 6}, {345, 0}, {359.9, 0}, {-30, 11}};
    for (const auto& row : table) EXPECT_EQ(WalkingRouteSearch::direction(row.bearing), row.direction) << row.bearing;

    // A service code other than Ok means NotFound, while a body that is not JSON, or an Ok route
    // with no legs or waypoints, means NetworkError.
    EXPECT_FALSE(WalkingRouteSearch::parse(R"({"code":"NoRoute","routes":[]})", &error));
    EXPECT_EQ(error, WalkingRouteSearch::NotFound);
    EXPECT_FALSE(WalkingRouteSearch::parse("<html>", &error));
    EXPECT_EQ(error, WalkingRouteSearch::NetworkError);
    EXPECT_FALSE(WalkingRouteSearch::parse(R"({"code":"Ok","routes":[{"legs":[]}],"waypoints":[]})", &error));
    EXPECT_EQ(error, WalkingRouteSearch::NetworkError);
}

TEST_F(MapServicesTest, WalkingRouteAgainstTheRouteService) {
    WalkingRouteSearch search;
    QList<std::pair<std::optional<WalkingRoute>, int>> got;
    search.setListener([&](const std::optional<WalkingRoute>& r, int e) { got.append({r, e}); });
    search.walkingSearch({30.5931, 114.3049}, {30.6050, 114.3000});
    ASSERT_TRUE(waitUntil([&] { return got.size() == 1; }));
    // The route path gives longitude before latitude, each with seven decimals.
    EXPECT_EQ(requestsTo("/map/route/").last().path, "/map/route/route/v1/foot/114.3049000,30.5931000;114.3000000,30.6050000");
    ASSERT_TRUE(got[0].first);
    EXPECT_EQ(got[0].second, 0);
    EXPECT_EQ(got[0].first->steps.size(), 3);
    EXPECT_EQ(got[0].first->steps[0].direction, 0); // north first
    EXPECT_TRUE(got[0].first->steps[1].entranceInstruction.startsWith("左转进入解放大道"));

    search.walkingSearch({30.59, 114.30}, {31.6, 115.5}); // too far to walk
    ASSERT_TRUE(waitUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[1].second, WalkingRouteSearch::NotFound);
    map->routeFault = sd::MapService::Fault::ServerError;
    search.walkingSearch({30.59, 114.30}, {30.6, 114.31});
    ASSERT_TRUE(waitUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got[2].second, WalkingRouteSearch::NetworkError);
}

TEST_F(MapServicesTest, FixedPositionArrivesOnTheClockAndBadOnesFail) {
    // Records each fix and each failure reason the service reports.
    struct Recorder : LocationDelegate {
        QList<GeoCoordinate> fixes;
        QStringList failures;
        void didUpdateLocation(const GeoCoordinate& f) override { fixes << f; }
        void didFailToLocate(const QString& r) override { failures << r; }
    } recorder;
    LocationService location;
    location.setDelegate(&recorder);
    location.start();
    EXPECT_TRUE(recorder.fixes.isEmpty());
    // Nothing arrives until the clock runs, and the first fix is the default fixed position.
    advance(0);
    ASSERT_EQ(recorder.fixes.size(), 1);
    EXPECT_EQ(recorder.fixes[0], (GeoCoordinate{30.5931, 114.3049}));
    location.stop();

    // An unparseable override gives a failure and no new fix.
    pf::Strings::setOverride(LocationService::kFixedPosition, "north,east");
    location.start();
    advance(0);
    EXPECT_EQ(recorder.fixes.size(), 1);
    EXPECT_EQ(recorder.failures.size(), 1);
    // Refused: empty text, a single number, a latitude past 90, a longitude past 180, and three
    // parts.
    for (const char* bad : {"", "1", "91,0", "0,181", "1,2,3"}) EXPECT_FALSE(LocationService::parsePosition(bad)) << bad;
}
