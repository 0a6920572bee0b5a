#pragma once
#include <QByteArray>
#include <QStringList>
#include "QXHisMonthList.h"
#include "QXXmlElement.h"

// Reads the replies the home page's month history cache receives: the month history
// (with the prepaid remainder) and the two replies of a real-time balance query.
// Paths are relative to the root element. Keeps no state.
class QXHisReadParser {
public:
    // [result, customer number, months...]: every month carries the reply's remainder
    // ("-" each when absent) and now as UPDATE_DATE. Without a "meter" element the one
    // month is the prepaid-remainder row ("19000101000000", every figure "-"). With an
    // empty "meter" and a remaining money, the cached months of the customer follow,
    // carrying the new remainder.
    QXHisMonthList Parse(const QByteArray& data) const;
    // [result, task id]: ["05"] not XML; ["exception", "-"] no result; the task id is "-"
    // unless the result is "succeed" and an "acctid" came.
    QStringList ParseRealXml(const QByteArray& data) const;
    // [result, status, customer number, task id, money], each "-" when missing;
    // ["exception", "05", "-", "-", "-"] not XML; ["exception", "-", "-", "-", "-"] no result;
    // four items (result and three "-") without a "remand" element.
    QStringList ParseRealV1Xml(const QByteArray& data) const;
    // Reads the result elements and keeps nothing: always the empty list.
    QStringList ParseHisMonthReadXml(const QByteArray& data) const;

    static QString getNodeValue(const QXXmlElement& node, const QString& xpath, QString* error = nullptr);
    static QString getStringFromNow(const QString& format);
};
