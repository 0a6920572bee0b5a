#pragma once
#include <QByteArray>
#include <QString>
#include "TileKey.h"

namespace qxmap {

// Tiles fetched from the network, kept as files "<dir>/z/x/y.png" in the caches folder.
// When the files together pass the size bound the oldest go until a tenth is free.
//
// A tile is read as the home files are (pf::HomeFile): only a file no larger than any tile is
// opened, and no more of it is read. Anything else in a tile's place (a folder, a pipe, a
// device, a huge file) is damage: it is dropped, not kept aside, since the tile is the tile
// server's and is fetched again, and damage kept aside would lie outside the cache's bound.
class TileDiskCache {
public:
    static constexpr qint64 kDefaultBound = 64LL * 1024 * 1024;
    // No tile a server sends comes near it.
    static constexpr qint64 kMaxTileBytes = 1024 * 1024;
    explicit TileDiskCache(const QString& directory, qint64 bound = kDefaultBound);

    // The tile's bytes; empty when not cached, or when what stood there was damage (dropped).
    QByteArray get(const TileKey& key);
    // Keeps the tile as a new file that takes the place of whatever stood there; a tile larger
    // than any tile is not kept.
    void put(const TileKey& key, const QByteArray& data);
    // Drops a cached tile that read but is no tile (a picture cut short, say), with a warning.
    void drop(const TileKey& key, const QString& why);
    qint64 totalBytes() const { return total_; }
    qint64 bound() const { return bound_; }
    QString directory() const { return dir_; }

    // <caches>/MapTiles
    static QString defaultDirectory();

private:
    QString fileOf(const TileKey& key) const;
    void dropFile(const QString& path, const QString& why);
    void prune(const QString& keep);
    QString dir_;
    qint64 bound_;
    qint64 total_ = 0;
};

} // namespace qxmap
