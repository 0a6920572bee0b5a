/*
 * Stores outlet records in the SaleNetwork table and the held outlet version in QxPropConfig. Each
 * public call runs its statements through a QXStatementRunner. The single-record calls run them on
 * their own, while applyUpdate runs the same write and setVersion helpers inside exeTransaction,
 * where the first failed write returns false from the transaction body. write chooses delete,
 * update or insert for each record.
 */
#include "QXNetPoint2Dao.h"
#include "QXContentTables.h"
#include "QXStatementRunner.h"

QXNetPoint2Dao::QXNetPoint2Dao(QObject* parent) : QXBaseDAO(parent) {}

namespace {
// These are the eleven non-key columns, in the order both statements list them. update appends the
// id for its WHERE clause, and insert puts the id first.
QVariantList texts(const QXSaleNetwork& o) {
    return {o.NETWORK_AREA(), o.NETWORK_ORG(), o.NETWORK_NAME(), o.NETWORK_TYPE(), o.NETWORK_ADDR(),
            o.NETWORK_PHONE(), o.NETWORK_TIME(), o.NETWORK_GPS(), o.NETWORK_IMAGE(), o.NETWORK_GPS_LAN(),
            o.NETWORK_GPS_LON()};
}

bool update(QXStatementRunner& s, const QXSaleNetwork& o) {
    return s.exec(QStringLiteral("UPDATE SaleNetwork SET NETWORK_AREA=?,NETWORK_ORG=?,NETWORK_NAME=?,NETWORK_TYPE=?,"
                                 "NETWORK_ADDR=?,NETWORK_PHONE=?,NETWORK_TIME=?,NETWORK_GPS=?,NETWORK_IMAGE=?,"
                                 "NETWORK_GPS_LAT=?,NETWORK_GPS_LON=? WHERE NETWORK_ID=?"),
                  texts(o) << o.NETWORK_ID());
}

bool insert(QXStatementRunner& s, const QXSaleNetwork& o) {
    return s.exec(QStringLiteral("INSERT INTO SaleNetwork (NETWORK_ID,NETWORK_AREA,NETWORK_ORG,NETWORK_NAME,NETWORK_TYPE,"
                                 "NETWORK_ADDR,NETWORK_PHONE,NETWORK_TIME,NETWORK_GPS,NETWORK_IMAGE,NETWORK_GPS_LAT,"
                                 "NETWORK_GPS_LON) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                  QVariantList{o.NETWORK_ID()} + texts(o));
}
} // namespace

std::optional<QXQxPropConfig> QXNetPoint2Dao::QuerySaleNetWorkConfig(const QString& table, const QString& key) {
    QXStatementRunner statements(*this);
    return QXContentTables(statements).versionRow(table, key);
}

bool QXNetPoint2Dao::write(QXStatementRunner& s, const QXSaleNetwork& o) {
    // A record whose ISDELETE is "1" is only deleted by id and never re-inserted. Any other value
    // goes on to the update-or-insert below.
    if (o.ISDELETE() == QLatin1String("1"))
        return s.exec(QStringLiteral("DELETE FROM SaleNetwork WHERE NETWORK_ID=?"), {o.NETWORK_ID()});
    // The count query decides between update and insert, so a second write of the same id takes
    // the update path.
    const bool exists = s.exists(QStringLiteral("SELECT count(*) as RECCOUNT FROM SaleNetwork WHERE NETWORK_ID=?"),
                                 {o.NETWORK_ID()});
    return exists ? update(s, o) : insert(s, o);
}

bool QXNetPoint2Dao::setVersion(QXStatementRunner& s, const QString& version) {
    return s.exec(QStringLiteral("UPDATE QxPropConfig SET QX_PROP_VERSION=? WHERE QX_PROP_ID='netpoint'"), {version});
}

bool QXNetPoint2Dao::insertObject(const QXSaleNetwork& outlet) {
    QXStatementRunner s(*this);
    return write(s, outlet);
}

bool QXNetPoint2Dao::updateAtRow(const QXSaleNetwork& outlet) {
    QXStatementRunner s(*this);
    return update(s, outlet);
}

bool QXNetPoint2Dao::insertWithValues(const QXSaleNetwork& outlet) {
    QXStatementRunner s(*this);
    return insert(s, outlet);
}

bool QXNetPoint2Dao::updateSaleNetWorkConfig(const QString& version) {
    QXStatementRunner s(*this);
    return setVersion(s, version);
}

bool QXNetPoint2Dao::applyUpdate(const QList<QXSaleNetwork>& outlets, const QString& newestVersion) {
    return exeTransaction([&](QXTransaction& t) {
        QXStatementRunner s(t);
        for (const auto& o : outlets)
            if (!write(s, o)) return false;
        // An empty version leaves the held version untouched, so the batch then succeeds on the
        // outlet writes alone.
        return newestVersion.isEmpty() || setVersion(s, newestVersion);
    });
}
