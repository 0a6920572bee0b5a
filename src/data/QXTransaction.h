#pragma once
#include <QString>
#include <QVariantList>
#include <functional>
#include "QXRowSet.h"

struct sqlite3;

// Several statements on one connection that take effect together or not at all.
// The body runs between BEGIN IMMEDIATE and COMMIT; it is rolled back when the body
// returns false or any statement of it failed (so a forgotten check cannot commit
// half a write).
class QXTransaction {
public:
    using Body = std::function<bool(QXTransaction&)>;
    // True only when everything ran and the commit succeeded.
    static bool run(sqlite3* db, const Body& body, QString* error = nullptr);

    bool exec(const QString& sql, const QVariantList& binds = {});
    QXRowSet query(const QString& sql, const QVariantList& binds = {});
    bool failed() const { return !error_.isNull(); }
    QString error() const { return error_; }
    // The row id of the last INSERT on this connection.
    qint64 lastInsertRowId() const;

private:
    explicit QXTransaction(sqlite3* db) : db_(db) {}
    void fail(const QString& error);
    sqlite3* db_;
    QString error_;
};
