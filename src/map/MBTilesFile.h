#pragma once
#include <QByteArray>
#include <QString>
#include <limits>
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
    // file cannot be opened or is not an MBTiles file; then why() says what is wrong with what
    // stands there, when it is damage: a link (never opened, whatever it leads to), no file
    // (nothing but a file is opened), empty, larger than maxSize, or a file SQLite cannot read
    // as a database.
    bool open(bool create, qint64 maxSize = std::numeric_limits<qint64>::max());
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    QString why() const { return why_; }

    bool setMetadata(const QString& name, const QString& value);
    QString metadata(const QString& name) const;
    bool putTile(const TileKey& key, const QByteArray& data);
    QByteArray tile(const TileKey& key) const; // empty when absent
    bool hasTile(const TileKey& key) const;
    int tileCount() const;

private:
    bool exec(const char* sql) const;
    bool fail(int code);
    QString path_;
    QString why_;
    sqlite3* db_ = nullptr;
};

} // namespace qxmap
