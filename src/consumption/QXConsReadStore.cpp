/*
 * Reads and writes ConsReadElectric rows through the borrowed QXBaseDAO, with every value bound as
 * a parameter. Only whitelisted operator and order words ever enter the SQL text. The existence
 * check, row-id update and insert combine into insertReadObject's choice between updating and
 * inserting by customer and day.
 */
#include "QXConsReadStore.h"
#include "QXBaseDAO.h"
#include "QXRecordRows.h"

namespace {
const QString kTable = QStringLiteral("ConsReadElectric");

// Operators and orders are the only words written into the statement text.
QString comparisonWord(const QString& op) {
    // The whitelist is matched after trimming and lowering, so " LIKE " passes as "like". Any
    // other text gives a null string, which the query methods turn into an empty list instead of
    // pasting it into the statement.
    static const QStringList known = {"<", "<=", "=", ">=", ">", "<>", "like", "not like"};
    const QString word = op.trimmed().toLower();
    return known.contains(word) ? word : QString();
}
QString orderWord(const QString& order) {
    // Only "asc" or "desc", in any case, are accepted; anything else yields the null string.
    const QString word = order.trimmed().toLower();
    return word == QLatin1String("asc") || word == QLatin1String("desc") ? word : QString();
}
} // namespace

bool QXConsReadStore::exists(const QString& consNo, const QString& readDate) {
    return dao_.isExists(QXBaseDAO::SQL(QStringLiteral("SELECT count(*) as RECCOUNT FROM %1 WHERE CONS_NO=? AND READ_DATE=?"), kTable),
                         {QXRecordRows::stored(consNo), QXRecordRows::stored(readDate)});
}

void QXConsReadStore::insertReadObject(const QXConsReadElectric& reading) {
    // The customer and day decide between insert and update, but the update targets the record's
    // own row id, not the row that matched.
    if (exists(reading.CONS_NO(), reading.READ_DATE())) updateReadAtRow(reading.GetRowId(), reading.values());
    else insertReadWithValues(reading.values());
}

bool QXConsReadStore::insertReadWithValues(const QXConsReadElectric::Values& values) {
    const auto& cols = QXConsReadElectric::kColumns;
    // The column names and the "?" placeholders both come from kColumns, and the values are bound
    // by the same column count, so their order must follow kColumns.
    return dao_.exeUpdate(QXBaseDAO::SQL(QStringLiteral("INSERT INTO %1 (") + QXRecordRows::columnList(cols, cols.size())
                                             + QStringLiteral(")VALUES(") + QXRecordRows::placeholders(cols.size())
                                             + QStringLiteral(")"),
                                         kTable),
                          QXRecordRows::binds(values, cols.size()));
}

bool QXConsReadStore::updateReadAtRow(int rowId, const QXConsReadElectric::Values& values) {
    const auto& cols = QXConsReadElectric::kColumns;
    QStringList sets;
    for (const char* c : cols) sets << QLatin1String(c) + QStringLiteral("=?");
    QVariantList binds = QXRecordRows::binds(values, cols.size());
    // The row id is appended last because the WHERE placeholder follows all the SET placeholders.
    binds << rowId;
    return dao_.exeUpdate(QXBaseDAO::SQL(QStringLiteral("UPDATE %1 SET ") + sets.join(QLatin1Char(','))
                                             + QStringLiteral(" WHERE ROW_ID=?"),
                                         kTable),
                          binds);
}

bool QXConsReadStore::deleteReadAtRow(int rowId) {
    return dao_.exeUpdate(QXBaseDAO::SQL(QStringLiteral("DELETE FROM %1 WHERE ROW_ID=?"), kTable), {rowId});
}

QList<QXConsReadElectric> QXConsReadStore::resultReadSet(const QString& consNo, const QString& date,
                                                         const QString& comparison, const QString& order, int count) {
    const QString op = comparisonWord(comparison), by = orderWord(order);
    if (op.isNull() || by.isNull()) return {};
    // The date is compared as text, so yyyyMMdd days order like dates. For example ("<=",
    // "20260615", "desc", 3) gives the three newest readings up to that day, and "limit 0,?" binds
    // the count.
    const QString sql = QStringLiteral("SELECT * FROM %1 where READ_TXT<>'(null)' AND CONS_NO=? and READ_DATE ") + op
                        + QStringLiteral(" ? order by read_date ") + by + QStringLiteral(" limit 0,?");
    return QXRecordRows::records<QXConsReadElectric>(
        dao_.exeQuery(QXBaseDAO::SQL(sql, kTable), {QXRecordRows::stored(consNo), QXRecordRows::stored(date), count}));
}

QList<QXConsReadElectric> QXConsReadStore::resultMonthReadSet(const QString& consNo, const QString& date,
                                                              const QString& comparison, const QString& order,
                                                              int count) {
    const QString op = comparisonWord(comparison), by = orderWord(order);
    if (op.isNull() || by.isNull()) return {};
    const QString sql = QStringLiteral("SELECT * FROM %1 where READ_TXT<>'(null)' AND CONS_NO=? and READ_DATE ") + op
                        + QStringLiteral(" ? AND READ_DATE>=? order by read_date ") + by + QStringLiteral(" limit 0,?");
    // The binds follow placeholder order: the customer, then "%25" for the operator, then `date`
    // for the lower bound. With "like", "%25" keeps only days ending in 25.
    return QXRecordRows::records<QXConsReadElectric>(dao_.exeQuery(
        QXBaseDAO::SQL(sql, kTable),
        {QXRecordRows::stored(consNo), QStringLiteral("%25"), QXRecordRows::stored(date), count}));
}

QList<QXConsReadElectric> QXConsReadStore::all() {
    return QXRecordRows::records<QXConsReadElectric>(dao_.exeQuery(QXBaseDAO::SQL(QStringLiteral("SELECT * FROM %1 "), kTable)));
}
