/*
 * Loads the bound customer records from the user DAO, or an empty list when it has none. Each
 * record's organisation name and city are filled from the city table. A record whose organisation
 * is not found keeps its own values.
 */
#include "QXBoundConsRecords.h"
#include "QXOrgCityDAO.h"
#include "QXQxUserDAO.h"

QList<QXUserConsRela> QXBoundConsRecords::load(QXQxUserDAO& dao) {
    QList<QXUserConsRela> records = dao.resultConsSet().value_or(QList<QXUserConsRela>());
    for (QXUserConsRela& record : records) lookUpOrganisation(record);
    return records;
}

void QXBoundConsRecords::lookUpOrganisation(QXUserConsRela& record) {
    if (const auto org = QXOrgCityDAO().GetCityByOrg(record.ORGNO())) {
        record.setORGNAME(org->ORGNAME());
        record.setBLONGCITY(org->BELONGCITY());
    }
}
