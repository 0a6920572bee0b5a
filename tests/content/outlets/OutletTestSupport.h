#pragma once
#include <QStringList>
#include "QXSaleNetwork.h"
#include "QxTest.h"

// A fresh home with the database in place; outlets are written through the store.
class OutletStoreTest : public QxTest {
public:
    void SetUp() override;
    void TearDown() override;
    static QStringList sql(const QString& statement); // through the sqlite3 tool
    static QXSaleNetwork outlet(int id, const QString& name, double lat, double lon, const QString& type = "1");
    static QXSaleNetwork outlet(int id, const QString& name, const QString& lat, const QString& lon,
                                const QString& type = "1");
    static void store(const QList<QXSaleNetwork>& outlets);
    static QList<int> ids(const QList<QXSaleNetwork>& outlets);
    // The outlet version row as the published-content chain leaves it.
    static void versionRow(const QString& newest, const QString& held);
};
