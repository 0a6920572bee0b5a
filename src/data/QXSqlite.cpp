/*
 * Wraps the SQLite C API for opening files and running one statement at a time. prepare compiles
 * the text, refuses trailing statements and bind-count mismatches, and binds each value. execute
 * and query both go through prepare, then step and finalize the statement themselves, so no
 * statement handle escapes a call. Errors come back as SQLite's message text.
 */
#include "QXSqlite.h"
#include <sqlite3.h>

namespace {
// Callers pass a null pointer when they do not want the message.
void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

QString lastError(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }
} // namespace

sqlite3* QXSqlite::open(const QString& path, bool create, bool readOnly) {
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // SQLite accepts CREATE only together with READWRITE, so a read-only open never creates a
    // file.
    if (create && !readOnly) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db); // a failed open may still hand out a handle
        return nullptr;
    }
    // Waits up to BusyTimeoutMs for another connection's lock before a statement reports busy.
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    return db;
}

void QXSqlite::close(sqlite3* db) {
    // The v2 close defers the real close until outstanding statements are finalized, rather than
    // failing.
    if (db) sqlite3_close_v2(db);
}

bool QXSqlite::bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr) return sqlite3_bind_null(statement, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, since bytes is destroyed when this
        // branch returns.
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QByteArray text = value.toString().toUtf8(); // constData() is never null: "" stays ""
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    }
    }
}

sqlite3_stmt* QXSqlite::prepare(sqlite3* db, const QString& sql, const QVariantList& binds, QString* error) {
    if (!db) {
        setError(error, QStringLiteral("no database connection"));
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // Only the first statement is compiled; tail is set to where its text ended.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, &tail) != SQLITE_OK) {
        setError(error, lastError(db));
        // sqlite3_finalize accepts a null handle, so this runs whether or not a statement was
        // made.
        sqlite3_finalize(statement);
        return nullptr;
    }
    // Text of only blanks or comments compiles to no statement while still returning SQLITE_OK.
    if (!statement) {
        setError(error, QStringLiteral("empty statement"));
        return nullptr;
    }
    // Exactly one statement per call: whatever follows may only be blanks or comments.
    const qsizetype rest = text.size() - (tail - text.constData());
    // "SELECT 1; SELECT 2" leaves " SELECT 2", which compiles to a statement and is refused;
    // "SELECT 1; -- note" leaves only a comment, which compiles to nothing and passes.
    if (rest > 0) {
        sqlite3_stmt* next = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, int(rest), &next, nullptr);
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next) {
            setError(error, QStringLiteral("more than one statement in one call"));
            sqlite3_finalize(statement);
            return nullptr;
        }
    }
    // Each "?" counts as one parameter, so "a = ? AND b = ?" with one value is refused before any
    // binding.
    if (sqlite3_bind_parameter_count(statement) != binds.size()) {
        setError(error, QStringLiteral("statement has %1 placeholders but %2 values were given")
                            .arg(sqlite3_bind_parameter_count(statement)).arg(binds.size()));
        sqlite3_finalize(statement);
        return nullptr;
    }
    for (int i = 0; i < binds.size(); ++i) {
        if (!bind(statement, i + 1, binds.at(i))) {
            setError(error, lastError(db));
            sqlite3_finalize(statement);
            return nullptr;
        }
    }
    return statement;
}

bool QXSqlite::execute(sqlite3* db, const QString& sql, const QVariantList& binds, QString* error) {
    sqlite3_stmt* statement = prepare(db, sql, binds, error);
    if (!statement) return false;
    int rc;
    // Rows the statement returns are stepped past and dropped; only the final code decides
    // success.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {}
    const bool ok = rc == SQLITE_DONE;
    if (!ok) setError(error, lastError(db));
    sqlite3_finalize(statement);
    return ok;
}

QXRowSet QXSqlite::query(sqlite3* db, const QString& sql, const QVariantList& binds) {
    QString error;
    sqlite3_stmt* statement = prepare(db, sql, binds, &error);
    if (!statement) return QXRowSet::failure(error);
    QXRowSet rows = QXRowSet::read(statement);
    sqlite3_finalize(statement);
    return rows;
}

QStringList QXSqlite::journalSuffixes() {
    return {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
}
