#pragma once
#include <QByteArray>
#include <QStringList>
#include <optional>
#include "QXConsElectricList.h"
#include "QXXmlElement.h"

// Reads the balance service's replies: the balance with its readings, the start of a
// real-time balance query (its task id) and that query's result. Keeps no state.
class QXConsElectricParser {
public:
    // [result, QXConsElectric, readings of the first "//meter"...]; "result" counts only
    // as a direct child of the root. A "succeed" reply without a customer number reads
    // as the empty list (every caller takes that for a failure).
    QXConsElectricList Parse(const QByteArray& data) const;
    // The task id; "-1" not XML, "-2" no result, "-3" result not "succeed", "-4" no "acctid".
    QString PaserRequestTaskId(const QByteArray& data) const;
    // [customer number, status, money ("-1" when missing), account id] of the first
    // "//remand"; empty when the reply is not XML, has no result, is not "succeed", or
    // its remand lacks the customer number, status or account id.
    QStringList ParserRequestResult(const QByteArray& data) const;

    // The result of a real-time query, with the money told apart from a missing one.
    struct RealResult {
        QString consNo, status, acctId;
        std::optional<QString> money;
    };
    std::optional<RealResult> realResult(const QByteArray& data) const;

    static QString getNodeValue(const QXXmlElement& node, const QString& xpath, QString* error = nullptr);
};
