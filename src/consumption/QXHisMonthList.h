#pragma once
#include <QList>
#include <QString>
#include "QXHisMeterRead.h"

// The list a month-history reply reads into: [result word, customer number, months...].
// Empty for a reply that is not XML or has no result; the result word alone when it is
// not "succeed" (or no customer number came with it).
struct QXHisMonthList {
    QString result;               // null: the list is empty
    QString consNo;               // null: the list ends after the result
    QList<QXHisMeterRead> months; // items 2...

    bool isEmpty() const { return result.isNull(); }
    qsizetype size() const { return isEmpty() ? 0 : consNo.isNull() ? 1 : 2 + months.size(); }
};
