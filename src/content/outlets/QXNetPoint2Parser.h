#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include "QXSaleNetwork.h"

class QXXmlElement;

// Reads the outlet update reply: a root whose child "result" is "succeed" and an element
// "netpoint" (anywhere) with one child per changed outlet. Anything else is no outlets.
class QXNetPoint2Parser {
public:
    static QList<QXSaleNetwork> Parse(const QByteArray& data);
    // The text of the first node `name` selects from the element; "" when none.
    static QString getNodeValue(const QXXmlElement& element, const QString& name);
};
