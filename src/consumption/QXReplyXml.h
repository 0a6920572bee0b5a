#pragma once
#include <QString>
#include "QXConsReadElectric.h"
#include "QXHisMeterRead.h"
#include "QXXmlDocument.h"

// Reading the personal service's XML replies: element texts, the result word, and the
// month and reading elements every history and balance reply shares.
class QXReplyXml {
public:
    static const QString kSucceed; // "succeed"
    static const QString kMissing; // "-"

    // The whole text of the first node the XPath selects under `node`; null when there
    // is none (or the node is null), the empty text for an empty element.
    static QString text(const QXXmlElement& node, const QString& xpath, QString* error = nullptr);
    // As text(), with "-" for a missing element.
    static QString textOrMissing(const QXXmlElement& node, const QString& xpath);
    // The first "result" element directly under the root; null when there is none.
    static QString result(const QXXmlDocument& doc);

    // One month of a month-history reply ("thedate", "total", "read1" ...), for a customer.
    static QXHisMeterRead month(const QXXmlElement& element, const QString& consNo);
    // One meter reading of a balance or reading reply ("total", "read2" peak, "read4"
    // flat, "read3" valley, "thedate"); the sharp register is always "".
    static QXConsReadElectric reading(const QXXmlElement& element, const QString& consNo);
};
