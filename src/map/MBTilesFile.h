#pragma once
#include <QByteArray>
#include <QString>
#include "TileKey.h"

struct sqlite3;

namespace qxmap {

// An MBTiles file (SQLite): table "metadata" (name, value) and table "tiles"
// (zoom_level, tile_column, tile_row, tile_data) with rows counted from the south as the
// format wants; keys given and taken here are XYZ (rows from the north).
class MBTilesFile {
public:
    explicit MBTilesFile(const QString& path);
    ~MBTilesFile();
    MBTilesFile(const MBTilesFile&) = delete;
    MBTilesFile& operator=(const MBTilesFile&) = delete;

    // Opens the file; with `create` makes it and its tables when missing. False when the
    // file cannot be opened or is not an MBTiles file.
    bool open(bool create);
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }

    bool setMetadata(const QString& name, const QString& value);
    QString metadata(const QString& name) const;
    bool putTile(const TileKey& key, const QByteArray& data);
    QByteArray tile(const TileKey& key) const; // empty when absent
    bool hasTile(const TileKey& key) const;
    int tileCount() const;

private:
    bool exec(const char* sql) const;
    QString path_;
    sqlite3* db_ = nullptr;
};

} // namespace qxmap
