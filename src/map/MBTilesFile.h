#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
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

    // Opens the file, which lies in the home; with `create` makes it, its tables and the folders
    // on its way from the home when missing. False when the file cannot be opened or is not an
    // MBTiles file; then why() says what is wrong with what stands at damaged(), when it is
    // damage: a folder on the file's way from the home that is no folder of its own (a link,
    // whatever it leads to, a file), or the file's place: a link (never opened, whatever it
    // leads to), no file (nothing but a file is opened), empty, larger than maxSize, or a file
    // SQLite cannot read as a database. No link below the home is ever followed: it would lead
    // the store out of the home, into a database that is not ours.
    bool open(bool create, qint64 maxSize = std::numeric_limits<qint64>::max());
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    QString why() const { return why_; }
    QString damaged() const { return damaged_; }

    // Test seam: called with the file's path once all that stands on its way and in its place
    // has been looked at, just before SQLite opens it (none: nothing is called).
    static void setBeforeOpenForTesting(std::function<void(const QString& path)> call);

    bool setMetadata(const QString& name, const QString& value);
    QString metadata(const QString& name) const;
    bool putTile(const TileKey& key, const QByteArray& data);
    QByteArray tile(const TileKey& key) const; // empty when absent
    bool hasTile(const TileKey& key) const;
    int tileCount() const;

private:
    bool exec(const char* sql) const;
    bool findDamage(const QString& home, qint64 maxSize);
    bool fail(int code);
    QString path_;
    QString why_;
    QString damaged_;
    sqlite3* db_ = nullptr;
};

} // namespace qxmap
