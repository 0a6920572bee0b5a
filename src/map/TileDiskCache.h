#pragma once
#include <QByteArray>
#include <QString>
#include "TileKey.h"

namespace qxmap {

// Tiles fetched from the network, kept as files "<dir>/z/x/y.png" in the caches folder.
// When the files together pass the size bound the oldest go until a tenth is free.
class TileDiskCache {
public:
    static constexpr qint64 kDefaultBound = 64LL * 1024 * 1024;
    explicit TileDiskCache(const QString& directory, qint64 bound = kDefaultBound);

    QByteArray get(const TileKey& key) const; // empty when not cached
    void put(const TileKey& key, const QByteArray& data);
    qint64 totalBytes() const { return total_; }
    qint64 bound() const { return bound_; }
    QString directory() const { return dir_; }

    // <caches>/MapTiles
    static QString defaultDirectory();

private:
    QString fileOf(const TileKey& key) const;
    void prune(const QString& keep);
    QString dir_;
    qint64 bound_;
    qint64 total_ = 0;
};

} // namespace qxmap
