#include "QXHisMeterReadStore.h"
#include "QXBaseDAO.h"
#include "QXRecordRows.h"
#include "QXRefreshRules.h"

namespace {
constexpr int kRemainderRowLimit = 5;
constexpr int kRemainderColumn = 1 + int(QXHisMeterRead::kRowTextCount); // REMAND_METERNO
} // namespace

QString QXHisMeterReadStore::now() { return QXBaseDAO::getStringFromCurrentNow(QStringLiteral("yyyyMMddHHmmss")); }

QString QXHisMeterReadStore::sql(const QString& format) const { return QXBaseDAO::SQL(format, table_); }

bool QXHisMeterReadStore::exists(const QString& consNo, const QString& theDate) {
    return dao_.isExists(sql(QStringLiteral("SELECT count(*) as RECCOUNT FROM %1 WHERE  CONS_NO=? AND THEDATE=?")),
                         {QXRecordRows::stored(consNo), QXRecordRows::stored(theDate)});
}

bool QXHisMeterReadStore::insert(const QXHisMeterRead& month, bool withRemainder) {
    QXHisMeterRead row = month;
    row.setUPDATE_DATE(now());
    const std::size_t count = remainder_ == Remainder::Kept && withRemainder ? QXHisMeterRead::kTextCount
                                                                             : QXHisMeterRead::kRowTextCount;
    const auto& cols = QXHisMeterRead::kColumns;
    return dao_.exeUpdate(sql(QStringLiteral("INSERT INTO %1 (") + QXRecordRows::columnList(cols, count)
                              + QStringLiteral(")VALUES(") + QXRecordRows::placeholders(count) + QStringLiteral(")")),
                          QXRecordRows::binds(row.values(), count));
}

QList<QXHisMeterRead> QXHisMeterReadStore::read(const QString& whereAndOrder, const QVariantList& binds,
                                                bool withRemainder) {
    const QXRowSet rows = dao_.exeQuery(sql(QStringLiteral("SELECT * FROM %1 where ") + whereAndOrder), binds);
    QList<QXHisMeterRead> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        QXHisMeterRead r = QXRecordRows::record<QXHisMeterRead>(row);
        if (withRemainder) {
            r.setRemand_meterno(row.text(kRemainderColumn));
            r.setRemand_money(row.text(kRemainderColumn + 1));
            r.setRemand_thedate(row.text(kRemainderColumn + 2));
        }
        out.append(r);
    }
    return out;
}

QList<QXHisMeterRead> QXHisMeterReadStore::recent(const QString& consNo, int monthsBack, int limit, bool monthsOnly) {
    const QString since = QXBaseDAO::getLastAnyMonth(QXRefreshRules::currentMonth(), monthsBack);
    return read(QStringLiteral("CONS_NO=? AND THEDATE>=? ")
                    + (monthsOnly ? QStringLiteral("AND length(THEDATE)=6 ") : QString())
                    + QStringLiteral("order by THEDATE DESC limit 0,?"),
                {QXRecordRows::stored(consNo), since, limit}, remainder_ == Remainder::Kept);
}

QList<QXHisMeterRead> QXHisMeterReadStore::remainderRows(const QString& consNo) {
    return read(QStringLiteral("CONS_NO=? AND THEDATE=? limit 0,?"),
                {QXRecordRows::stored(consNo), QString::fromLatin1(QXHisMeterRead::kRemainderDate), kRemainderRowLimit},
                remainder_ == Remainder::Kept);
}

QList<QXHisMeterRead> QXHisMeterReadStore::period(const QString& consNo, const QString& theDate) {
    return read(QStringLiteral("CONS_NO=? AND THEDATE=? order by THEDATE"),
                {QXRecordRows::stored(consNo), QXRecordRows::stored(theDate)}, false);
}

bool QXHisMeterReadStore::updateRemainder(const QString& consNo, const QString& money, const QString& theDate) {
    return dao_.exeUpdate(sql(QStringLiteral("UPDATE %1 SET REMAND_MONEY=?,REMAND_THEDATE=?,UPDATE_DATE=? WHERE CONS_NO=?")),
                          {QXRecordRows::stored(money), QXRecordRows::stored(theDate), now(), QXRecordRows::stored(consNo)});
}

bool QXHisMeterReadStore::touch(const QString& consNo) {
    return dao_.exeUpdate(sql(QStringLiteral("UPDATE %1 SET UPDATE_DATE=? WHERE CONS_NO=?")),
                          {now(), QXRecordRows::stored(consNo)});
}

bool QXHisMeterReadStore::remove(int rowId) {
    return dao_.exeUpdate(sql(QStringLiteral("DELETE FROM %1 WHERE row_id=?")), {rowId});
}
