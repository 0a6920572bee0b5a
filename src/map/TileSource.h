#pragma once
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <memory>
#include "TileDiskCache.h"
#include "TileKey.h"

namespace qxmap {

class MBTilesFile;

// Where a map view gets its tiles: memory, then the offline store (documents folder),
// then the disk cache, then the tile server whose address template ("{z}", "{x}", "{y}")
// is the strings-table entry kTileAddress. A tile not at hand comes back null and is
// fetched; tileArrived tells when it is. A failed tile is not asked for again for 30 s.
// Whatever the disk cache holds for a tile that is no picture is dropped and fetched again.
class TileSource : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kTileAddress = "http://tiles.map.example/{z}/{x}/{y}.png";

    explicit TileSource(QObject* parent = nullptr);
    ~TileSource() override;

    // The tile if at hand (null otherwise, and then it is fetched).
    QImage tile(const TileKey& key);
    // Only what is at hand, nothing fetched.
    QImage cachedTile(const TileKey& key);
    void setOfflineStorePath(const QString& path);
    int pendingCount() const { return int(pending_.size()); }
    static QString tileAddress(const TileKey& key);

signals:
    void tileArrived(const qxmap::TileKey& key);

private:
    QImage decodeAndKeep(const TileKey& key, const QByteArray& data);
    MBTilesFile* offline();
    void fetch(const TileKey& key);

    QCache<quint64, QImage> memory_;
    TileDiskCache disk_;
    std::unique_ptr<MBTilesFile> offline_;
    QString offlinePath_;
    QSet<quint64> pending_;
    QHash<quint64, qint64> failedAt_;
};

} // namespace qxmap
