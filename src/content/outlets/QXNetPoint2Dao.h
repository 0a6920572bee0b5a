#pragma once
#include <QList>
#include <optional>
#include "QXBaseDAO.h"
#include "QXQxPropConfig.h"
#include "QXSaleNetwork.h"

class QXStatementRunner;

// Writes the service outlets (table SaleNetwork) and the held outlet version (row
// "netpoint" of QxPropConfig). An outlet update lands whole or not at all.
class QXNetPoint2Dao : public QXBaseDAO {
    Q_OBJECT
public:
    explicit QXNetPoint2Dao(QObject* parent = nullptr);

    // The version row of that key ("QxPropConfig", "netpoint"); nothing when absent.
    std::optional<QXQxPropConfig> QuerySaleNetWorkConfig(const QString& table, const QString& key);
    // Writes one outlet: replaces the texts of an existing outlet number, else adds it.
    bool insertObject(const QXSaleNetwork& outlet);
    bool updateAtRow(const QXSaleNetwork& outlet);
    bool insertWithValues(const QXSaleNetwork& outlet);
    bool updateSaleNetWorkConfig(const QString& version);

    // The whole update in one transaction: every outlet written (an outlet marked
    // isdelete "1" removed), then the held version set to `newestVersion` when it is not
    // empty. False, and nothing changed, when any write failed.
    bool applyUpdate(const QList<QXSaleNetwork>& outlets, const QString& newestVersion);

private:
    static bool write(QXStatementRunner& statements, const QXSaleNetwork& outlet);
    static bool setVersion(QXStatementRunner& statements, const QString& version);
};
