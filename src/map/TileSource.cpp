/*
 * Serves map tiles from the fastest place that has them: a bounded memory cache keyed by
 * TileKey::packed, then the offline MBTiles store, then the disk cache, and otherwise a network
 * fetch. Each decoded tile is converted to premultiplied ARGB and put in memory. A fetched tile is
 * also written to the disk cache, and tileArrived is emitted. pending_ keeps at most one request
 * per tile in flight, and failedAt_ holds back a failed tile for 30 s.
 */
#include "TileSource.h"
#include "Clock.h"
#include "MBTilesFile.h"
#include "MapRequest.h"
#include "OfflineMapService.h"
#include "Strings.h"

namespace qxmap {

namespace {
// How long, in ms by pf::Clock, a failed tile waits before fetch asks for it again.
constexpr qint64 kRetryAfterMs = 30000;
// Each insert uses QCache's default cost of 1, so memory holds at most 256 images and evicts the
// least recently used.
constexpr int kMemoryTiles = 256;
} // namespace

TileSource::TileSource(QObject* parent)
    : QObject(parent), disk_(TileDiskCache::defaultDirectory()), offlinePath_(OfflineMapService::storePath()) {
    memory_.setMaxCost(kMemoryTiles);
}

TileSource::~TileSource() = default;

QString TileSource::tileAddress(const TileKey& key) {
    // The template comes from the strings table. For key (3, 5, 2), "{z}/{x}/{y}.png" becomes
    // "3/5/2.png".
    QString address = pf::Strings::localized(QString::fromLatin1(kTileAddress));
    address.replace(QLatin1String("{z}"), QString::number(key.z));
    address.replace(QLatin1String("{x}"), QString::number(key.x));
    address.replace(QLatin1String("{y}"), QString::number(key.y));
    return address;
}

void TileSource::setOfflineStorePath(const QString& path) {
    // Dropping the open store makes the next offline() call build and open one at the new path.
    offline_.reset();
    offlinePath_ = path;
}

MBTilesFile* TileSource::offline() {
    if (!offline_) offline_ = std::make_unique<MBTilesFile>(offlinePath_);
    // A store that will not open gives null, and the next call tries to open it again.
    if (!offline_->isOpen() && !offline_->open(false)) return nullptr;
    return offline_.get();
}

QImage TileSource::decodeAndKeep(const TileKey& key, const QByteArray& data) {
    QImage image = QImage::fromData(data);
    // Bytes that do not decode are never kept in memory.
    if (image.isNull()) return {};
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    memory_.insert(key.packed(), new QImage(image));
    return image;
}

QImage TileSource::cachedTile(const TileKey& key) {
    if (const QImage* hit = memory_.object(key.packed())) return *hit;
    if (MBTilesFile* store = offline()) {
        const QByteArray data = store->tile(key);
        // An empty result means the store lacks the tile, and the search falls through to the disk
        // cache.
        if (!data.isEmpty()) return decodeAndKeep(key, data);
    }
    const QByteArray data = disk_.get(key);
    if (data.isEmpty()) return {};
    const QImage image = decodeAndKeep(key, data);
    // Kept, it would be read again on every visit: it goes, and is fetched again.
    if (image.isNull()) disk_.drop(key, QStringLiteral("it is no picture"));
    return image;
}

QImage TileSource::tile(const TileKey& key) {
    QImage image = cachedTile(key);
    // The fetch is asynchronous: the caller gets null now and hears tileArrived later.
    if (image.isNull()) fetch(key);
    return image;
}

void TileSource::fetch(const TileKey& key) {
    const quint64 id = key.packed();
    if (pending_.contains(id)) return;
    const qint64 now = pf::Clock::current().nowMs();
    // For example, a tile that failed at 100000 ms and is asked for at 120000 is skipped (20000 <
    // 30000), but at 130000 it is fetched again.
    if (auto it = failedAt_.constFind(id); it != failedAt_.constEnd() && now - *it < kRetryAfterMs) return;
    pending_.insert(id);
    MapRequest::get(QUrl(tileAddress(key)), this, [this, key, id](bool ok, const QByteArray& body) {
        pending_.remove(id);
        // A reply that does not decode counts as a failure, so its bytes never reach the disk
        // cache.
        if (!ok || decodeAndKeep(key, body).isNull()) {
            failedAt_.insert(id, pf::Clock::current().nowMs());
            return;
        }
        failedAt_.remove(id);
        disk_.put(key, body);
        emit tileArrived(key);
    });
}

} // namespace qxmap
