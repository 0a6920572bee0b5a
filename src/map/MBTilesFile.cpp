/*
 * Keeps an MBTiles store as one SQLite connection, opened only inside the home folder and never
 * through a link. open first checks the way to the file and the file's place with findDamage. It
 * then opens the file by the home's canonical path with SQLITE_OPEN_NOFOLLOW and, when creating,
 * makes both tables. fail closes the handle and records SQLite's not-a-database or corrupt answers
 * as damage. The tile calls turn XYZ keys into stored TMS rows through Statement, which prepares
 * and finalizes one query per call.
 */
#include "MBTilesFile.h"
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>
#include "HomeFile.h"
#include "Paths.h"

namespace qxmap {

namespace {
const QLatin1String kLinkInPlace("a link stands in its place");

// A function-local static, so the hook exists before first use; every MBTilesFile shares it.
std::function<void(const QString&)>& beforeOpen() {
    static std::function<void(const QString&)> call;
    return call;
}

// Flips the row so it counts from the south. At z=2 there are 4 rows, so XYZ row 0 becomes TMS row
// 3 and row 3 becomes 0.
int tmsRow(const TileKey& k) { return (1 << k.z) - 1 - k.y; }

struct Statement {
    sqlite3_stmt* s = nullptr;
    // A failed prepare leaves s null; open tests for this through check.s.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    void bindKey(const TileKey& k) {
        sqlite3_bind_int(s, 1, k.z);
        sqlite3_bind_int(s, 2, k.x);
        sqlite3_bind_int(s, 3, tmsRow(k));
    }
};
} // namespace

MBTilesFile::MBTilesFile(const QString& path) : path_(path) {}

MBTilesFile::~MBTilesFile() {
    if (db_) sqlite3_close(db_);
}

bool MBTilesFile::exec(const char* sql) const {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    // SQLite fills error only on failure, and it is freed either way; sqlite3_free ignores null.
    if (rc != SQLITE_OK) qWarning() << "offline map store:" << error;
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

void MBTilesFile::setBeforeOpenForTesting(std::function<void(const QString& path)> call) { beforeOpen() = std::move(call); }

bool MBTilesFile::open(bool create, qint64 maxSize) {
    // Opening an already open file does nothing and keeps the earlier why() and damaged(); both
    // are cleared only on a fresh attempt.
    if (db_) return true;
    why_.clear();
    damaged_.clear();
    const QString home = pf::Paths::home();
    // Appending '/' to the prefix keeps a sibling such as <home>2/x.mbtiles, or the home itself,
    // from passing the check.
    if (!path_.startsWith(home + QLatin1Char('/')) || findDamage(home, maxSize)) return false;
    if (!pf::HomeFile::occupied(path_)) {
        // Without create, a missing file returns false with why() empty, so callers can tell
        // absence from damage.
        if (!create) return false;
        QDir().mkpath(QFileInfo(path_).absolutePath());
    }
    if (beforeOpen()) beforeOpen()(path_);
    // Named from the home's real path (the home itself may lie behind a link), so that SQLite
    // refuses a link put on the way below the home since it was looked at: it refuses any link
    // on the way it is given.
    const QString real = QFileInfo(home).canonicalFilePath();
    // An empty canonical path means the home does not exist or cannot be resolved.
    if (real.isEmpty()) return false;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (create ? SQLITE_OPEN_CREATE : 0);
    // The part after the home is appended to its real path. For example, home /h resolving to
    // /data/h turns /h/maps/a.mbtiles into /data/h/maps/a.mbtiles.
    if (sqlite3_open_v2(QFile::encodeName(real + path_.mid(home.size())).constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db_);
        // A link put on the way since it was looked at: looked at again, to be named where it stands.
        if (code == SQLITE_CANTOPEN_SYMLINK) findDamage(home, maxSize);
        return fail(code);
    }
    // Waits up to two seconds on a lock held by another connection before a call gives
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
    const bool ok = !create
        || (exec("CREATE TABLE IF NOT EXISTS metadata (name TEXT PRIMARY KEY, value TEXT)")
            && exec("CREATE TABLE IF NOT EXISTS tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
                    "tile_data BLOB, PRIMARY KEY (zoom_level, tile_column, tile_row))"));
    if (!ok) return fail(sqlite3_errcode(db_));
    // Preparing a query on tiles proves the table exists even when create is false, so a SQLite
    // file without it is rejected; LIMIT 0 reads no rows.
    Statement check(db_, "SELECT 1 FROM tiles LIMIT 0");
    if (!check.s) return fail(sqlite3_errcode(db_));
    return true;
}

// What stands on the file's way from the home and in its place, looked at without following a
// link: true when it is damage, then named.
bool MBTilesFile::findDamage(const QString& home, qint64 maxSize) {
    // When something on the way is not a folder, damaged_ names that entry and not the file.
    damaged_ = pf::HomeFile::notAFolderOnTheWay(home, path_, &why_);
    if (!damaged_.isEmpty()) return true;
    // A link leads out of the home, into a database that is not ours: none is looked through.
    if (QFileInfo(path_).isSymLink()) {
        why_ = kLinkInPlace;
    } else if (pf::HomeFile::occupied(path_)) {
        why_ = pf::HomeFile::whyNoFile(path_, maxSize);
        // SQLite would open a zero-length file as a new empty database, so an empty file is
        // reported here as damage instead.
        if (why_.isEmpty() && QFileInfo(path_).size() == 0) why_ = QStringLiteral("it is empty");
    }
    if (!why_.isEmpty()) damaged_ = path_;
    return !why_.isEmpty();
}

bool MBTilesFile::fail(int code) {
    sqlite3_close(db_);
    db_ = nullptr;
    // Masking with 0xff reduces an extended code to its primary code, so every variant of NOTADB
    // and CORRUPT counts. Other failures, such as busy or can't-open, leave why() untouched.
    if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT) {
        why_ = QStringLiteral("SQLite cannot read it as a database");
        damaged_ = path_;
    }
    return false;
}

bool MBTilesFile::setMetadata(const QString& name, const QString& value) {
    if (!db_) return false;
    Statement st(db_, "INSERT OR REPLACE INTO metadata (name, value) VALUES (?, ?)");
    const QByteArray n = name.toUtf8(), v = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at bind time instead of keeping pointers into n
    // and v.
    sqlite3_bind_text(st.s, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.s, 2, v.constData(), v.size(), SQLITE_TRANSIENT);
    return sqlite3_step(st.s) == SQLITE_DONE;
}

QString MBTilesFile::metadata(const QString& name) const {
    if (!db_) return {};
    Statement st(db_, "SELECT value FROM metadata WHERE name = ?");
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(st.s, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
    if (sqlite3_step(st.s) != SQLITE_ROW) return {};
    // A NULL value gives a null pointer, which becomes an empty string.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
}

bool MBTilesFile::putTile(const TileKey& key, const QByteArray& data) {
    if (!db_) return false;
    Statement st(db_, "INSERT OR REPLACE INTO tiles (zoom_level, tile_column, tile_row, tile_data) VALUES (?, ?, ?, ?)");
    st.bindKey(key);
    sqlite3_bind_blob(st.s, 4, data.constData(), data.size(), SQLITE_TRANSIENT);
    return sqlite3_step(st.s) == SQLITE_DONE;
}

QByteArray MBTilesFile::tile(const TileKey& key) const {
    if (!db_) return {};
    Statement st(db_, "SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?");
    st.bindKey(key);
    if (sqlite3_step(st.s) != SQLITE_ROW) return {};
    // A zero-length or NULL blob gives an empty array, the same result as an absent tile.
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(st.s, 0)), sqlite3_column_bytes(st.s, 0));
}

bool MBTilesFile::hasTile(const TileKey& key) const {
    if (!db_) return false;
    Statement st(db_, "SELECT 1 FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?");
    st.bindKey(key);
    return sqlite3_step(st.s) == SQLITE_ROW;
}

int MBTilesFile::tileCount() const {
    if (!db_) return 0;
    Statement st(db_, "SELECT COUNT(*) FROM tiles");
    return sqlite3_step(st.s) == SQLITE_ROW ? sqlite3_column_int(st.s, 0) : 0;
}

} // namespace qxmap
