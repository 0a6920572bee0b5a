/*
 * Runs a caller's body inside one immediate SQLite transaction and commits only if neither the
 * body nor any statement it ran failed. The first error recorded sticks, and later exec or query
 * calls then return at once, so one failed step ends the whole write.
 */
#include "QXTransaction.h"
#include <sqlite3.h>
#include "QXSqlite.h"

bool QXTransaction::run(sqlite3* db, const Body& body, QString* error) {
    QString beginError;
    // BEGIN IMMEDIATE takes the write lock at once, so a busy database fails here before the body
    // runs.
    if (!QXSqlite::execute(db, QStringLiteral("BEGIN IMMEDIATE"), {}, &beginError)) {
        if (error) *error = beginError;
        return false;
    }
    QXTransaction transaction(db);
    const bool wanted = body(transaction);
    // A body that returns false without an error still gets a message, so the caller learns why
    // nothing was kept.
    if (!wanted && !transaction.failed()) transaction.fail(QStringLiteral("rolled back by its caller"));
    if (!transaction.failed()) {
        QString commitError;
        if (QXSqlite::execute(db, QStringLiteral("COMMIT"), {}, &commitError)) return true;
        transaction.fail(commitError);
    }
    QXSqlite::execute(db, QStringLiteral("ROLLBACK"));
    if (error) *error = transaction.error();
    return false;
}

void QXTransaction::fail(const QString& error) {
    if (!failed()) error_ = error.isNull() ? QStringLiteral("") : error;
}

bool QXTransaction::exec(const QString& sql, const QVariantList& binds) {
    if (failed()) return false; // the whole write is lost anyway
    QString error;
    if (QXSqlite::execute(db_, sql, binds, &error)) return true;
    fail(error);
    return false;
}

QXRowSet QXTransaction::query(const QString& sql, const QVariantList& binds) {
    if (failed()) return QXRowSet::failure(error_);
    QXRowSet rows = QXSqlite::query(db_, sql, binds);
    if (!rows.ok()) fail(rows.error());
    return rows;
}

qint64 QXTransaction::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
