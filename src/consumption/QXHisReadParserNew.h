#pragma once
#include <QByteArray>
#include "QXConsElectricList.h"
#include "QXHisMonthList.h"
#include "QXXmlElement.h"

// Reads the replies of the history page's cache: the month history with fees and prices
// (no remainder, no time stamp) and the month-end readings. Keeps no state.
class QXHisReadParserNew {
public:
    // [result, customer number, one month per child of the root's first "meter"...].
    QXHisMonthList Parse(const QByteArray& data) const;
    // The month-end readings: read exactly as the balance reply is.
    QXConsElectricList ParseV1(const QByteArray& data) const;

    static QString getNodeValue(const QXXmlElement& node, const QString& xpath, QString* error = nullptr);
};
