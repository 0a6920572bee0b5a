/*
 * Supplies the fixture for outlet store tests. SetUp resets the app and opens the database before
 * each test. `sql` reads the same database file through the sqlite3 tool. `outlet` builds rows
 * with fixed codes from a name and position, and `store` writes them through the DAO with an empty
 * version.
 */
#include "OutletTestSupport.h"
#include "../../data/SqliteCli.h"
#include "AppDelegate.h"
#include "QXDBHelper.h"
#include "QXNetPoint2Dao.h"

void OutletStoreTest::SetUp() {
    QxTest::SetUp();
    AppDelegate::resetApp();
    QXDBHelper().getDatabase();
}

void OutletStoreTest::TearDown() {
    // Pending events are processed before the app is reset.
    runUntilIdle();
    AppDelegate::resetApp();
    QxTest::TearDown();
}

QStringList OutletStoreTest::sql(const QString& statement) { return sqliteCli(QXDBHelper::getDatabasePath(), statement); }

// An empty latitude gives a null position text, used for an outlet with no position. Otherwise the
// position is "lat,lon", and the address is the name plus "地址".
QXSaleNetwork OutletStoreTest::outlet(int id, const QString& name, const QString& lat, const QString& lon,
                                      const QString& type) {
    return QXSaleNetwork(id, "420102", "42401", name, type, name + "地址", "027-1", "08:30-17:30",
                         lat.isEmpty() ? QString() : lat + "," + lon, "", lat, lon);
}

QXSaleNetwork OutletStoreTest::outlet(int id, const QString& name, double lat, double lon, const QString& type) {
    // Eight fixed decimals turn 30.5 into "30.50000000", the form the stored-row checks expect.
    return outlet(id, name, QString::number(lat, 'f', 8), QString::number(lon, 'f', 8), type);
}

void OutletStoreTest::store(const QList<QXSaleNetwork>& outlets) {
    QXNetPoint2Dao dao;
    // The empty version string is passed for plain data writes.
    ASSERT_TRUE(dao.applyUpdate(outlets, QString()));
}

QList<int> OutletStoreTest::ids(const QList<QXSaleNetwork>& outlets) {
    QList<int> out;
    for (const auto& o : outlets) out << o.NETWORK_ID();
    return out;
}

// `newest` fills `QX_PROP_TYPE` and `held` fills `QX_PROP_VERSION`. Both are spliced into the
// text, so callers pass plain digits.
void OutletStoreTest::versionRow(const QString& newest, const QString& held) {
    sql(QString("INSERT INTO QxPropConfig(QX_PROP_TYPE,QX_PROP_ID,QX_PROP_NAME,QX_ORDER_ID,QX_PROP_VERSION) "
                "VALUES ('%1','netpoint','营业网点版本','5','%2')").arg(newest, held));
}
