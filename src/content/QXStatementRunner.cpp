/*
 * Routes each statement to the transaction when the runner was built on one, otherwise to the
 * data-access object's own update and query calls.
 */
#include "QXStatementRunner.h"
#include "QXBaseDAO.h"
#include "QXTransaction.h"

bool QXStatementRunner::exec(const QString& sql, const QVariantList& binds) {
    return transaction_ ? transaction_->exec(sql, binds) : dao_->exeUpdate(sql, binds);
}

QXRowSet QXStatementRunner::query(const QString& sql, const QVariantList& binds) {
    return transaction_ ? transaction_->query(sql, binds) : dao_->exeQuery(sql, binds);
}

bool QXStatementRunner::exists(const QString& sql, const QVariantList& binds) {
    const QXRowSet rows = query(sql, binds);
    // A failed query, no rows, or a first column of 0 all read as false, so a COUNT query serves
    // as an existence test.
    return rows.ok() && !rows.isEmpty() && rows.at(0).toInt64(0) > 0;
}
