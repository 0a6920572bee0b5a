// The outlets' map as a customer reaches it (a guest: the service tab, then its outlet tile),
// with the cached tile under the customer's position damaged in each way a map tile can be.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include "CustomerRoadTest.h"
#include "HomeDamage.h"
#include "LocationService.h"
#include "MapService.h"
#include "MapView.h"
#include "QXNetPoint2ViewController.h"
#include "Strings.h"
#include "TileDiskCache.h"
#include "WebMercator.h"

namespace {

class OutletMapRoadTest : public CustomerRoadTest {
protected:
    // From the start page as a guest to the outlets' map, its first fix taken and its search run.
    QXNetPoint2ViewController* reachTheMap() {
        start();
        EXPECT_TRUE(ui::tap("btn_passanger"));
        idle();
        if (!openTile<QXNetPoint2ViewController>("btn_BussinessNetwork", RootViewController::ServiceTab)) return nullptr;
        advance(0);
        advance(QXNetPoint2ViewController::kSearchDelay);
        idle();
        return qobject_cast<QXNetPoint2ViewController*>(root());
    }
    // The map as the customer sees it, and how much of it no tile covers (its bare ground).
    static int bareGround(qxmap::MapView* map) {
        const QImage seen = map->grab().toImage();
        int bare = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x) bare += seen.pixelColor(x, y) == QColor(0xee, 0xec, 0xe6);
        return bare;
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

// A tile file of 1 TiB, a pipe, a link to a device, a folder or a picture cut short where the
// tile under the customer lies: the map shows (each visit, never aborting or hanging), the tile
// is fetched again, and the cache then holds the server's tile. Nothing there but a file is opened.
TEST_F(OutletMapRoadTest, ADamagedTileIsFetchedAgainAndTheMapShows) {
    const auto position = qxmap::LocationService::parsePosition(pf::Strings::localized(qxmap::LocationService::kFixedPosition));
    ASSERT_TRUE(position);
    const qxmap::TileKey key = qxmap::WebMercator::tileAt(*position, 16);
    const QString file = qxmap::TileDiskCache::defaultDirectory() + "/" + key.path() + ".png";
    const QString address = "/map/tiles/" + key.path() + ".png";
    const QByteArray whole = sd::MapService::tilePng(key.z, key.x, key.y);
    const QStringList kinds = {"larger than any file of ours", "a pipe", "a link to a device", "a folder in its place", "cut"};
    int tried = 0;
    for (const HomeDamage& damage : HomeDamage::all()) {
        if (!kinds.contains(QLatin1String(damage.name))) continue;
        ++tried;
        SCOPED_TRACE(damage.name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        damage.apply(file, whole);
        service->clearRequests();
        QXNetPoint2ViewController* page = reachTheMap();
        ASSERT_TRUE(page);
        ASSERT_EQ(page->bmapView()->zoomLevel(), 16);
        ASSERT_EQ(qxmap::WebMercator::tileAt(page->bmapView()->centerCoordinate(), 16), key);
        bareGround(page->bmapView()); // the customer looks: what is no tile goes, and is asked for
        idle();
        EXPECT_EQ(service->requestsTo(address).size(), 1) << "fetched again";
        EXPECT_EQ(bareGround(page->bmapView()), 0) << "the map shows";
        EXPECT_EQ(bytesOf(file), whole);
        EXPECT_TRUE(ui::alerts().isEmpty()) << ui::alerts().join(" / ").toStdString();
    }
    EXPECT_EQ(tried, kinds.size());
    EXPECT_FALSE(HomeDamage::pipeOpened());
}
