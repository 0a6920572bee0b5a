/*
 * Looks up a month's band in PQ_DISTRIBUTION and lets QXConsumptionCalc turn the use and the band
 * into the comparison texts.
 */
#include "QXHouseholdDistribution.h"
#include "QXBaseDAO.h"
#include "QXConsumptionCalc.h"

QStringList QXHouseholdDistribution::ReadAna(QXBaseDAO& dao, const QXHisMeterRead& month) {
    QXConsumptionCalc::Band band;
    // Only a strictly numeric total is queried; otherwise, or when no band starts above it, the
    // default-constructed Band is used.
    if (const auto total = QXConsumptionCalc::strictNumber(month.READ_TOTAL())) {
        const QXRowSet rows = dao.exeQuery(
            QXBaseDAO::SQL(QStringLiteral("SELECT RANGE_S,RANGE_E,CONS_PERCENT,TOTAL_PERCENT FROM %1 "
                                          "WHERE RANGE_S>? ORDER BY RANGE_S ASC LIMIT 1"),
                           QStringLiteral("PQ_DISTRIBUTION")),
            {*total});
        if (!rows.isEmpty()) {
            const auto& r = rows.at(0);
            band = {r.toDouble(0), r.toDouble(1), r.toDouble(2), r.toDouble(3)};
        }
    }
    return QXConsumptionCalc::householdComparison(QXConsumptionCalc::number(month.READ_TOTAL()), band);
}
