/*
 * Stores and reads a customer's history rows in the table named at construction, putting the table
 * name into each statement and passing every value as a bind. Public writes go through a Runner
 * from direct(), which sends each statement to the data-access object. storeMonths instead builds
 * a Runner over one transaction, so its existence checks, inserts and updates share that
 * transaction and stop at the first failure. Reads go through read(), which turns result rows into
 * records. The Remainder mode chosen at construction decides whether inserts write the three
 * remainder columns and whether reads fill them.
 */
#include "QXHisMeterReadStore.h"
#include <QRegularExpression>
#include "QXBaseDAO.h"
#include "QXConsumptionCalc.h"
#include "QXReplyXml.h"
#include "QXRecordRows.h"
#include "QXRefreshRules.h"

namespace {
constexpr int kRemainderRowLimit = 5;
// A SELECT * row has one column before CONS_NO, so REMAND_METERNO sits at 1 + 20 = 21, with
// REMAND_MONEY and REMAND_THEDATE at 22 and 23.
constexpr int kRemainderColumn = 1 + int(QXHisMeterRead::kRowTextCount); // REMAND_METERNO
// The two forms of a history period: a billing month "yyyyMM" and a span between two
// reading days "yyyyMMdd-yyyyMMdd".
const QString kMonthPattern = QStringLiteral("[0-9][0-9][0-9][0-9][01][0-9]");
// A period of the month shape is a billing month only when its month is 01 to 12.
const QString kRealMonth = QStringLiteral("(THEDATE GLOB ? AND substr(THEDATE, 5, 2) BETWEEN '01' AND '12')");
// Spans are checked by shape alone, unlike months, so a day such as 39 still matches.
const QString kSpanPattern = QStringLiteral("[0-9][0-9][0-9][0-9][01][0-9][0-3][0-9]-[0-9][0-9][0-9][0-9][01][0-9][0-3][0-9]");
} // namespace

// Time stamp written to UPDATE_DATE on every insert and update here.
QString QXHisMeterReadStore::now() { return QXBaseDAO::getStringFromCurrentNow(QStringLiteral("yyyyMMddHHmmss")); }

QString QXHisMeterReadStore::sql(const QString& format) const { return QXBaseDAO::SQL(format, table_); }

// Runner whose statements go straight to the data-access object one call at a time; the public
// single-statement methods use it.
QXHisMeterReadStore::Runner QXHisMeterReadStore::direct() {
    return {[this](const QString& q, const QVariantList& b) { return dao_.exeUpdate(q, b); },
            [this](const QString& q, const QVariantList& b) { return dao_.exeQuery(q, b); }};
}

bool QXHisMeterReadStore::exists(const QString& consNo, const QString& theDate) {
    Runner run = direct();
    return exists(run, consNo, theDate);
}

bool QXHisMeterReadStore::exists(Runner& run, const QString& consNo, const QString& theDate) {
    const QXRowSet rows = run.query(sql(QStringLiteral("SELECT count(*) as RECCOUNT FROM %1 WHERE  CONS_NO=? AND THEDATE=?")),
                                    {QXRecordRows::stored(consNo), QXRecordRows::stored(theDate)});
    // A failed query or an empty result counts as absent, so storeMonths then inserts the month.
    return rows.ok() && !rows.isEmpty() && rows.at(0).toInt64(0) > 0;
}

bool QXHisMeterReadStore::insert(const QXHisMeterRead& month, bool withRemainder) {
    Runner run = direct();
    return insert(run, month, withRemainder);
}

bool QXHisMeterReadStore::insert(Runner& run, const QXHisMeterRead& month, bool withRemainder) {
    // Works on a copy, so the caller's UPDATE_DATE is left alone while the stored row carries the
    // insert time.
    QXHisMeterRead row = month;
    row.setUPDATE_DATE(now());
    // All 23 columns are written only when the table keeps remainders and the caller asks for
    // them; otherwise the statement names only CONS_NO to UPDATE_DATE.
    const std::size_t count = remainder_ == Remainder::Kept && withRemainder ? QXHisMeterRead::kTextCount
                                                                             : QXHisMeterRead::kRowTextCount;
    const auto& cols = QXHisMeterRead::kColumns;
    return run.exec(sql(QStringLiteral("INSERT INTO %1 (") + QXRecordRows::columnList(cols, count)
                        + QStringLiteral(")VALUES(") + QXRecordRows::placeholders(count) + QStringLiteral(")")),
                    QXRecordRows::binds(row.values(), count));
}

bool QXHisMeterReadStore::carriesRemainder(const QXHisMeterRead& month) {
    return !QXConsumptionCalc::isNullText(month.remand_money()) && month.remand_money() != QXReplyXml::kMissing;
}

bool QXHisMeterReadStore::storeMonths(const QList<QXHisMeterRead>& months, StoredMonth stored) {
    // Individual exec results are not checked; the transaction's failed() flag is read after each
    // month, and the first failure returns false and leaves the remaining months unprocessed.
    return dao_.exeTransaction([&](QXTransaction& t) {
        // Routes exists, insert, updateRemainder and touch through the transaction, so the whole
        // batch shares it.
        Runner run{[&t](const QString& q, const QVariantList& b) { return t.exec(q, b); },
                   [&t](const QString& q, const QVariantList& b) { return t.query(q, b); }};
        for (const QXHisMeterRead& month : months) {
            // Example: with StoredMonth::Refreshed, a stored month arriving with a money value
            // rewrites REMAND_MONEY and REMAND_THEDATE on all of the customer's rows, not just
            // that period; the stored month's own figures are never rewritten.
            if (!exists(run, month.CONS_NO(), month.THEDATE())) insert(run, month, true);
            else if (stored == StoredMonth::Left) continue;
            // A row without a remainder (a month derived from readings) must not wipe the
            // remainder the customer's rows hold.
            else if (carriesRemainder(month)) updateRemainder(run, month.CONS_NO(), month.remand_money(), month.remand_thedate());
            else touch(run, month.CONS_NO());
            if (t.failed()) return false;
        }
        return true;
    });
}

QList<QXHisMeterRead> QXHisMeterReadStore::read(const QString& whereAndOrder, const QVariantList& binds,
                                                bool withRemainder) {
    // whereAndOrder is appended verbatim after "where", so callers pass constant text and bind
    // every value.
    const QXRowSet rows = dao_.exeQuery(sql(QStringLiteral("SELECT * FROM %1 where ") + whereAndOrder), binds);
    QList<QXHisMeterRead> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        QXHisMeterRead r = QXRecordRows::record<QXHisMeterRead>(row);
        // The remainder columns are read by position, so this relies on the table's column order
        // matching kColumns after the leading column.
        if (withRemainder) {
            r.setRemand_meterno(row.text(kRemainderColumn));
            r.setRemand_money(row.text(kRemainderColumn + 1));
            r.setRemand_thedate(row.text(kRemainderColumn + 2));
        }
        out.append(r);
    }
    return out;
}

QList<QXHisMeterRead> QXHisMeterReadStore::recent(const QString& consNo, int monthsBack, int limit, Periods periods) {
    // The lower bound is compared with THEDATE as text.
    const QString since = QXBaseDAO::getLastAnyMonth(QXRefreshRules::currentMonth(), monthsBack);
    QString shape;
    // Bind order follows the placeholders: customer, lower bound, the GLOB patterns of the chosen
    // shape, then the limit.
    QVariantList binds{QXRecordRows::stored(consNo), since};
    switch (periods) {
    case Periods::Any: break;
    case Periods::Months:
        shape = QStringLiteral("AND ") + kRealMonth + QStringLiteral(" ");
        binds << kMonthPattern;
        break;
    case Periods::MonthsAndSpans:
        // Only month-shaped periods get the 01 to 12 check; a span passes on its shape.
        shape = QStringLiteral("AND (") + kRealMonth + QStringLiteral(" OR THEDATE GLOB ?) ");
        binds << kMonthPattern << kSpanPattern;
        break;
    }
    binds << limit;
    return read(QStringLiteral("CONS_NO=? AND THEDATE>=? ") + shape + QStringLiteral("order by THEDATE DESC limit 0,?"), binds,
                remainder_ == Remainder::Kept);
}

// Also deletes the prepaid-remainder row, because its fourteen-digit "19000101000000" fits neither
// the six-character month pattern nor the span pattern.
bool QXHisMeterReadStore::removeMalformedPeriods(const QString& consNo) {
    return dao_.exeUpdate(sql(QStringLiteral("DELETE FROM %1 WHERE CONS_NO=? AND NOT (") + kRealMonth +
                              QStringLiteral(" OR THEDATE GLOB ?)")),
                          {QXRecordRows::stored(consNo), kMonthPattern, kSpanPattern});
}

// The same pattern as the store's queries use, read as a whole-text wildcard, and a real
// month ("202613" and "202600" fit the pattern but are none).
bool QXHisMeterReadStore::isMonth(const QString& theDate) {
    // wildcardToRegularExpression anchors the pattern to the whole text, so "2026011" fails here,
    // while "202613" passes this step and is then rejected by the month check.
    static const QRegularExpression month(QRegularExpression::wildcardToRegularExpression(kMonthPattern));
    if (!month.match(theDate).hasMatch()) return false;
    const int m = theDate.mid(4, 2).toInt();
    return m >= 1 && m <= 12;
}

QList<QXHisMeterRead> QXHisMeterReadStore::remainderRows(const QString& consNo) {
    // Returns at most kRemainderRowLimit rows; when the table is set to ignore remainders, their
    // remainder fields stay null.
    return read(QStringLiteral("CONS_NO=? AND THEDATE=? limit 0,?"),
                {QXRecordRows::stored(consNo), QString::fromLatin1(QXHisMeterRead::kRemainderDate), kRemainderRowLimit},
                remainder_ == Remainder::Kept);
}

QList<QXHisMeterRead> QXHisMeterReadStore::period(const QString& consNo, const QString& theDate) {
    // Remainder columns are never read here, even when the table keeps them.
    return read(QStringLiteral("CONS_NO=? AND THEDATE=? order by THEDATE"),
                {QXRecordRows::stored(consNo), QXRecordRows::stored(theDate)}, false);
}

bool QXHisMeterReadStore::updateRemainder(const QString& consNo, const QString& money, const QString& theDate) {
    Runner run = direct();
    return updateRemainder(run, consNo, money, theDate);
}

bool QXHisMeterReadStore::updateRemainder(Runner& run, const QString& consNo, const QString& money, const QString& theDate) {
    // There is no THEDATE filter, so the money and its time land on every row of the customer,
    // month rows and the placeholder row alike.
    return run.exec(sql(QStringLiteral("UPDATE %1 SET REMAND_MONEY=?,REMAND_THEDATE=?,UPDATE_DATE=? WHERE CONS_NO=?")),
                    {QXRecordRows::stored(money), QXRecordRows::stored(theDate), now(), QXRecordRows::stored(consNo)});
}

bool QXHisMeterReadStore::touch(const QString& consNo) {
    Runner run = direct();
    return touch(run, consNo);
}

bool QXHisMeterReadStore::touch(Runner& run, const QString& consNo) {
    // Changes only UPDATE_DATE; storeMonths uses it for a stored month that arrives without a
    // remainder.
    return run.exec(sql(QStringLiteral("UPDATE %1 SET UPDATE_DATE=? WHERE CONS_NO=?")), {now(), QXRecordRows::stored(consNo)});
}

bool QXHisMeterReadStore::remove(int rowId) {
    // Deletes by row id alone, whatever the customer or period.
    return dao_.exeUpdate(sql(QStringLiteral("DELETE FROM %1 WHERE row_id=?")), {rowId});
}
