#pragma once
#include <QList>
#include "QXUserConsRela.h"

class QXQxUserDAO;

// The bound customer numbers as the list pages show them: the stored rows of the
// signed-in account, in table order, each with the name and city of its supply
// organisation looked up in ORGCITY (both stay empty when the organisation is unknown).
class QXBoundConsRecords {
public:
    static QList<QXUserConsRela> load(QXQxUserDAO& dao);
    static void lookUpOrganisation(QXUserConsRela& record);
};
