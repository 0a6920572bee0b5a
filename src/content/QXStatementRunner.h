#pragma once
#include <QString>
#include <QVariantList>
#include "QXRowSet.h"

class QXBaseDAO;
class QXTransaction;

// Where the content statements run: each on a connection of its own through a
// data-access object, or all on the one connection of an open transaction. The same
// table code thus serves single writes and writes that must land together.
class QXStatementRunner {
public:
    explicit QXStatementRunner(QXBaseDAO& dao) : dao_(&dao) {}
    explicit QXStatementRunner(QXTransaction& transaction) : transaction_(&transaction) {}

    bool exec(const QString& sql, const QVariantList& binds = {});
    QXRowSet query(const QString& sql, const QVariantList& binds = {});
    // True when the query yields a row whose first column, as an integer, is above 0.
    bool exists(const QString& sql, const QVariantList& binds = {});

private:
    QXBaseDAO* dao_ = nullptr;
    QXTransaction* transaction_ = nullptr;
};
