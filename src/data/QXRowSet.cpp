/*
 * Copies every row of a stepped SQLite statement into plain cells, so the results outlive the
 * statement's finalization. read stores each cell's storage class together with all its
 * conversions at once, and Row accessors then pick one. An out-of-range column resolves to a
 * shared cell of type 0, which reads as NULL, empty text and zero. All rows share one list of
 * column names.
 */
#include "QXRowSet.h"
#include <sqlite3.h>

const QXRowSet::Row::Cell& QXRowSet::Row::cell(int column) const {
    static const Cell missing;
    // A function-local static gives a stable reference for any out-of-range index, such as the -1
    // from a failed name lookup.
    return (column >= 0 && column < cells_.size()) ? cells_[column] : missing;
}

int QXRowSet::Row::indexOf(const QString& column) const {
    if (!names_) return -1;
    // An exact match wins before case is ignored, so with columns "Id" and "ID" a lookup of "ID"
    // returns 1, not 0.
    const int exact = names_->indexOf(column);
    if (exact >= 0) return exact;
    for (int i = 0; i < names_->size(); ++i)
        if (names_->at(i).compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString QXRowSet::Row::text(int column) const {
    const Cell& c = cell(column);
    if (c.type == SQLITE_NULL || c.type == 0) return QStringLiteral("");
    // A BLOB cell keeps no text, so its bytes are decoded as UTF-8 here.
    const QString t = c.type == SQLITE_BLOB ? QString::fromUtf8(c.blob) : c.text;
    return t.isNull() ? QStringLiteral("") : t;
}

int QXRowSet::Row::toInt(int column) const { return int(cell(column).i); }
qint64 QXRowSet::Row::toInt64(int column) const { return cell(column).i; }
double QXRowSet::Row::toDouble(int column) const { return cell(column).d; }
bool QXRowSet::Row::isNull(int column) const {
    const int t = cell(column).type;
    return t == SQLITE_NULL || t == 0;
}

QVariant QXRowSet::Row::value(int column) const {
    const Cell& c = cell(column);
    switch (c.type) {
    case SQLITE_INTEGER: return QVariant(c.i);
    case SQLITE_FLOAT: return QVariant(c.d);
    case SQLITE_TEXT: return QVariant(c.text);
    case SQLITE_BLOB: return QVariant(c.blob);
    default: return QVariant();
    }
}

QString QXRowSet::Row::text(const QString& column) const { return text(indexOf(column)); }
int QXRowSet::Row::toInt(const QString& column) const { return toInt(indexOf(column)); }
qint64 QXRowSet::Row::toInt64(const QString& column) const { return toInt64(indexOf(column)); }
double QXRowSet::Row::toDouble(const QString& column) const { return toDouble(indexOf(column)); }
bool QXRowSet::Row::isNull(const QString& column) const { return isNull(indexOf(column)); }

QXRowSet QXRowSet::failure(const QString& error) {
    QXRowSet set;
    // A null message becomes "", because ok() treats only a null error_ as success.
    set.error_ = error.isNull() ? QStringLiteral("") : error;
    return set;
}

QXRowSet QXRowSet::read(sqlite3_stmt* statement) {
    if (!statement) return failure(QStringLiteral("no statement"));
    QXRowSet set;
    const int count = sqlite3_column_count(statement);
    QStringList names;
    for (int c = 0; c < count; ++c) names << QString::fromUtf8(sqlite3_column_name(statement, c));
    set.names_ = std::make_shared<const QStringList>(names);

    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Row row;
        row.names_ = set.names_;
        row.cells_.resize(count);
        for (int c = 0; c < count; ++c) {
            Row::Cell& cell = row.cells_[c];
            // The storage class first: the conversions below may change it.
            cell.type = sqlite3_column_type(statement, c);
            if (cell.type == SQLITE_BLOB) {
                cell.blob = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, c)),
                                       sqlite3_column_bytes(statement, c));
            } else if (cell.type != SQLITE_NULL) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                cell.text = QString::fromUtf8(t, sqlite3_column_bytes(statement, c));
            }
            cell.i = sqlite3_column_int64(statement, c);
            cell.d = sqlite3_column_double(statement, c);
        }
        set.rows_.append(std::move(row));
    }
    // Any stop other than SQLITE_DONE, such as a busy database, drops the rows read so far and
    // returns a failure instead.
    if (rc != SQLITE_DONE) {
        sqlite3* db = sqlite3_db_handle(statement);
        return failure(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    }
    return set;
}
