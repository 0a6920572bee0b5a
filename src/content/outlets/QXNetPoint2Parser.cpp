/*
 * Turns the outlet update reply into records. It returns an empty list unless the document parses,
 * the root's result is "succeed" and some netpoint element exists.
 */
#include "QXNetPoint2Parser.h"
#include "QXXmlDocument.h"
#include "QXXmlElement.h"

QString QXNetPoint2Parser::getNodeValue(const QXXmlElement& element, const QString& name) {
    if (element.isNull()) return QStringLiteral("");
    return element.textAt(name).value_or(QStringLiteral(""));
}

QList<QXSaleNetwork> QXNetPoint2Parser::Parse(const QByteArray& data) {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    if (!doc.isValid()) return {};
    const QXXmlElement root = doc.root();
    if (root.isNull() || getNodeValue(root, QStringLiteral("result")) != QLatin1String("succeed")) return {};
    const QList<QXXmlElement> lists = doc.select(QStringLiteral("//netpoint"));
    if (lists.isEmpty()) return {};
    QList<QXSaleNetwork> outlets;
    // Only the first netpoint element is read, and each of its children becomes one record.
    for (const QXXmlElement& child : lists.first().children()) outlets.append(QXSaleNetwork::fromElement(child));
    return outlets;
}
