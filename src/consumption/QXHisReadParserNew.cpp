/*
 * Reads the history page's replies: Parse yields the result, the customer number and the months
 * with neither remainder nor UPDATE_DATE, and ParseV1 hands the bytes to the balance reply's
 * parser.
 */
#include "QXHisReadParserNew.h"
#include "QXConsElectricParser.h"
#include "QXReplyXml.h"
#include "QXXmlDocument.h"

QXHisMonthList QXHisReadParserNew::Parse(const QByteArray& data) const {
    QXHisMonthList list;
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    list.result = QXReplyXml::result(doc);
    // A null result leaves the list empty; any other non-success result ends it after the result
    // word.
    if (list.result != QXReplyXml::kSucceed) return list;
    const QXXmlElement root = doc.root();
    list.consNo = getNodeValue(root, QStringLiteral("consno"));
    if (list.consNo.isNull()) return list;
    const QList<QXXmlElement> meter = root.select(QStringLiteral("meter"));
    if (meter.isEmpty()) return list;
    for (const QXXmlElement& child : meter.first().children()) list.months.append(QXReplyXml::month(child, list.consNo));
    return list;
}

QXConsElectricList QXHisReadParserNew::ParseV1(const QByteArray& data) const {
    return QXConsElectricParser().Parse(data);
}

QString QXHisReadParserNew::getNodeValue(const QXXmlElement& node, const QString& xpath, QString* error) {
    return QXReplyXml::text(node, xpath, error);
}
