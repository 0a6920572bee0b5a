#include "OfflineMapService.h"
#include <QImage>
#include "HomeFile.h"
#include "MBTilesFile.h"
#include "MapRequest.h"
#include "Paths.h"
#include "QXSqlite.h"
#include "Strings.h"
#include "TileDiskCache.h"
#include "TileSource.h"
#include "WebMercator.h"

namespace qxmap {

OfflineMapService::OfflineMapService(QObject* parent, int minZoom, int maxZoom)
    : QObject(parent), minZoom_(minZoom), maxZoom_(maxZoom) {}

OfflineMapService::OfflineMapService(QObject* parent) : OfflineMapService(parent, 9, 13) {
    const QStringList levels = pf::Strings::localized(QString::fromLatin1(kZoomLevels)).split(QLatin1Char('-'));
    bool okMin = false, okMax = false;
    const int lo = levels.value(0).toInt(&okMin), hi = levels.value(1).toInt(&okMax);
    if (levels.size() == 2 && okMin && okMax && lo >= 0 && lo <= hi && hi <= 16) {
        minZoom_ = lo;
        maxZoom_ = hi;
    }
}

OfflineMapService::~OfflineMapService() = default;

QString OfflineMapService::storePath() {
    return pf::Paths::documentsDirectory() + QStringLiteral("/OfflineMaps/province.mbtiles");
}

QList<OfflineRegion> OfflineMapService::searchCity(const QString& name) const {
    const OfflineRegion* region = OfflineRegion::named(name);
    return region ? QList<OfflineRegion>{*region} : QList<OfflineRegion>();
}

QList<TileKey> OfflineMapService::tilesOf(const OfflineRegion& region) const {
    QList<TileKey> keys;
    for (int z = minZoom_; z <= maxZoom_; ++z) keys += WebMercator::tilesIn(region.box, z);
    return keys;
}

bool OfflineMapService::openStore() {
    if (store_ && store_->isOpen()) return true;
    store_ = std::make_unique<MBTilesFile>(storePath());
    if (!store_->open(true, maxStoreBytes()) &&
        (store_->why().isEmpty() || !keepStoreAside() || !store_->open(true, maxStoreBytes())))
        return false;
    const OfflineRegion& p = OfflineRegion::province();
    if (store_->metadata(QStringLiteral("name")).isEmpty()) {
        store_->setMetadata(QStringLiteral("name"), p.cityName);
        store_->setMetadata(QStringLiteral("format"), QStringLiteral("png"));
        store_->setMetadata(QStringLiteral("type"), QStringLiteral("baselayer"));
        store_->setMetadata(QStringLiteral("version"), QStringLiteral("1"));
        store_->setMetadata(QStringLiteral("description"), QStringLiteral("offline maps of the province"));
        store_->setMetadata(QStringLiteral("bounds"), QStringLiteral("%1,%2,%3,%4")
                                                          .arg(p.box.west).arg(p.box.south).arg(p.box.east).arg(p.box.north));
        store_->setMetadata(QStringLiteral("minzoom"), QString::number(minZoom_));
        store_->setMetadata(QStringLiteral("maxzoom"), QString::number(maxZoom_));
    }
    return true;
}

// Damaged, the store would stop every download for good: what is damaged goes aside as it
// stands (a link as the link, never what it leads to), and the listener hears it once. The store
// goes with its journals (an old journal would be played into the new store); a folder on its
// way goes whole, and with it all that was reached through it. Nothing was counted of it: the
// store is opened before the first count.
bool OfflineMapService::keepStoreAside() {
    const QString damaged = store_->damaged();
    const QStringList companions = damaged == store_->path() ? QXSqlite::journalSuffixes() : QStringList();
    if (pf::HomeFile::keepAside(damaged, store_->why(), companions).isEmpty()) return false;
    if (delegate_) delegate_->onGetOfflineMapState(TypeStoreDamaged, 0);
    return true;
}

// No store of ours is larger: every tile of the province down to the deepest level stored, each
// as large as a tile may be, twice over for the file's own pages.
qint64 OfflineMapService::maxStoreBytes() const {
    qint64 tiles = 1;
    for (int z = 0; z <= maxZoom_; ++z) tiles += WebMercator::tilesIn(OfflineRegion::province().box, z).size();
    return tiles * 2 * TileDiskCache::kMaxTileBytes;
}

OfflineMapService::Progress& OfflineMapService::progressOf(const OfflineRegion& region) {
    auto it = progress_.find(region.cityID);
    if (it != progress_.end()) return *it;
    Progress p;
    const QList<TileKey> keys = tilesOf(region);
    p.total = int(keys.size());
    // Counted in the store the download writes into: a city is never shown complete from one
    // that is then found damaged and kept aside.
    if (openStore())
        for (const auto& k : keys) p.stored += store_->hasTile(k) ? 1 : 0;
    return *progress_.insert(region.cityID, p);
}

std::optional<OfflineUpdateInfo> OfflineMapService::getUpdateInfo(int cityID) {
    const OfflineRegion* region = OfflineRegion::withID(cityID);
    if (!region) return std::nullopt;
    const Progress& p = progressOf(*region);
    return OfflineUpdateInfo{cityID, region->cityName, p.ratio(), p.stored, p.total};
}

bool OfflineMapService::start(int cityID) {
    const OfflineRegion* region = OfflineRegion::withID(cityID);
    if (!region || !openStore()) return false;
    for (const auto& q : queue_)
        if (q.first == cityID) return true;
    progressOf(*region);
    for (const auto& key : tilesOf(*region))
        if (!store_->hasTile(key)) queue_.append({cityID, key});
    pump();
    return true;
}

void OfflineMapService::pump() {
    while (running_ < kParallel && !queue_.isEmpty()) {
        const auto next = queue_.takeFirst();
        const auto cityID = next.first; // named copies: clang 14 cannot capture structured bindings
        const auto key = next.second;
        ++running_;
        MapRequest::get(QUrl(TileSource::tileAddress(key)), this,
                        [this, cityID, key](bool ok, const QByteArray& body) { arrived(cityID, key, ok, body); });
    }
}

void OfflineMapService::arrived(int cityID, const TileKey& key, bool ok, const QByteArray& body) {
    --running_;
    const OfflineRegion* region = OfflineRegion::withID(cityID);
    if (ok && body.size() <= TileDiskCache::kMaxTileBytes && !QImage::fromData(body).isNull() &&
        store_->putTile(key, body)) {
        Progress& p = progressOf(*region);
        const int before = p.ratio();
        ++p.stored;
        if (p.ratio() != before && delegate_) delegate_->onGetOfflineMapState(TypeDownloadUpdate, cityID);
    }
    pump();
}

} // namespace qxmap
