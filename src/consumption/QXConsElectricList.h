#pragma once
#include <QList>
#include <QString>
#include <optional>
#include "QXConsElectric.h"
#include "QXConsReadElectric.h"

// The list a balance or reading reply reads into: [result word, balance record,
// readings...]. Empty for a reply that is not XML or has no result; the result word
// alone when it is not "succeed".
struct QXConsElectricList {
    QString result;                          // null: the list is empty
    std::optional<QXConsElectric> electric;  // item 1
    QList<QXConsReadElectric> reads;         // items 2...

    bool isEmpty() const { return result.isNull(); }
    qsizetype size() const { return isEmpty() ? 0 : 1 + (electric ? 1 : 0) + reads.size(); }
};
