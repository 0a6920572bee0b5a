#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include "QXHisMeterRead.h"
#include "QXRowSet.h"

class QXBaseDAO;

// The month rows of HisMeterRead (with the prepaid remainder) or HisMeterReadNew
// (without it): at most one row per customer number and period.
class QXHisMeterReadStore {
public:
    enum class Remainder { Kept, Ignored };
    // What storing a reply does with a month that is stored already: nothing, or carry
    // its remainder (if any) onto every row of the customer, else mark the rows fresh.
    enum class StoredMonth { Left, Refreshed };
    QXHisMeterReadStore(QXBaseDAO& dao, const QString& table, Remainder remainder)
        : dao_(dao), table_(table), remainder_(remainder) {}

    bool exists(const QString& consNo, const QString& theDate);
    // Inserts the record's texts with UPDATE_DATE = now, and its remainder when the table
    // keeps one and `withRemainder` (else those columns stay NULL).
    bool insert(const QXHisMeterRead& month, bool withRemainder = true);

    // Which periods a read keeps: any, only billing months "yyyyMM", or only the two forms a
    // history row can have, billing months and reading spans "yyyyMMdd-yyyyMMdd".
    enum class Periods { Any, Months, MonthsAndSpans };
    // Rows whose THEDATE is not before the month `monthsBack` before the current one,
    // newest first, at most `limit`, of the periods asked for.
    QList<QXHisMeterRead> recent(const QString& consNo, int monthsBack, int limit, Periods periods = Periods::Any);
    // Removes the customer's rows whose period has neither history form.
    bool removeMalformedPeriods(const QString& consNo);
    // Whether a period is a billing month "yyyyMM".
    static bool isMonth(const QString& theDate);
    // The prepaid-remainder rows, at most 5.
    QList<QXHisMeterRead> remainderRows(const QString& consNo);
    // The rows of one period (remainder fields left null).
    QList<QXHisMeterRead> period(const QString& consNo, const QString& theDate);

    // Remaining money and its time on every row of the customer, UPDATE_DATE now.
    bool updateRemainder(const QString& consNo, const QString& money, const QString& theDate);
    // UPDATE_DATE now on every row of the customer.
    bool touch(const QString& consNo);
    bool remove(int rowId);

    // A reply's months in one transaction on one connection, all or nothing: a month not
    // stored yet is inserted, a stored one is never rewritten (see StoredMonth).
    bool storeMonths(const QList<QXHisMeterRead>& months, StoredMonth stored);

    static QString now();

private:
    // Whether a month carries a prepaid remainder worth keeping.
    static bool carriesRemainder(const QXHisMeterRead& month);
    // Where statements run: the data-access object (a connection each) or one transaction.
    struct Runner {
        std::function<bool(const QString&, const QVariantList&)> exec;
        std::function<QXRowSet(const QString&, const QVariantList&)> query;
    };
    Runner direct();
    bool exists(Runner& run, const QString& consNo, const QString& theDate);
    bool insert(Runner& run, const QXHisMeterRead& month, bool withRemainder);
    bool updateRemainder(Runner& run, const QString& consNo, const QString& money, const QString& theDate);
    bool touch(Runner& run, const QString& consNo);
    QList<QXHisMeterRead> read(const QString& whereAndOrder, const QVariantList& binds, bool withRemainder);
    QString sql(const QString& format) const;

    QXBaseDAO& dao_;
    QString table_;
    Remainder remainder_;
};
