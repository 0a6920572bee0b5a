#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "QXRowSet.h"

struct sqlite3;
struct sqlite3_stmt;

// One statement with its bound values: "?" placeholders in the text, one value each.
struct QXSqlStatement {
    QString sql;
    QVariantList binds;
};

// The statement runner every database access goes through. Values are always bound,
// never written into the statement text:
//   invalid QVariant (or nullptr)   -> NULL
//   bool, integer types             -> INTEGER
//   double / float                  -> REAL
//   QByteArray                      -> BLOB
//   anything else (QString, ...)    -> TEXT of its toString(), a null QString as ""
// A text holding more than one statement, or a bind count that does not match the
// placeholders, is refused before anything runs.
class QXSqlite {
public:
    QXSqlite() = delete;

    // Opens a file. Without `create`, a missing file is an error, not a new empty one.
    static sqlite3* open(const QString& path, bool create = false, bool readOnly = false);
    static void close(sqlite3* db);
    // The busy time-out of every connection.
    static constexpr int BusyTimeoutMs = 100;
    // What SQLite keeps beside a database file while it writes it ("-journal", "-wal", "-shm"):
    // they go with the file, and one left without it would be played into the next file of that name.
    static QStringList journalSuffixes();

    // Runs one statement to its end; false (and the SQLite error in `error`) on failure.
    static bool execute(sqlite3* db, const QString& sql, const QVariantList& binds = {}, QString* error = nullptr);
    // Runs one query and reads all its rows.
    static QXRowSet query(sqlite3* db, const QString& sql, const QVariantList& binds = {});

private:
    static sqlite3_stmt* prepare(sqlite3* db, const QString& sql, const QVariantList& binds, QString* error);
    static bool bind(sqlite3_stmt* statement, int index, const QVariant& value);
};
