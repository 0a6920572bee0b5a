#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include "QXContentReply.h"
#include "QXXmlDocument.h"

// Reads the XML replies of the published-content chain into plain lists; stores nothing.
// A reply counts only when its root has a "result" child reading "succeed".
//   version reply: <result/>, <version> with one child per content type, <splash>
//   content reply: <result/> and list elements anywhere: guide, ladder, period, general,
//                  orgcitys, netpoint, notice, each child one item; <agreement> text
class QXContentManageParser {
public:
    QXContentReply Parse(const QByteArray& reply) const;
    // The splash description of a version reply ({element name, text} per child of
    // "splash"); empty when the reply is unusable or has none.
    QList<QXContentPair> ParseLoadingImagexml(const QByteArray& reply) const;
    // The text of the first node `nodeName` selects from the element; "" when there is none
    // or the element is null (then `error`, when given, says so).
    static QString getNodeValue(const QXXmlElement& element, const QString& nodeName, QString* error = nullptr);

private:
    static QXXmlDocument succeeded(const QByteArray& reply); // invalid unless the result is "succeed"
    static QList<QXContentPair> pairs(const QXXmlElement& parent);
    static QXContentLists contentLists(const QXXmlDocument& doc);
    static QXUserGuide article(const QXXmlElement& item);
    static QXLadder ladder(const QXXmlElement& item);
    static QXPeriod period(const QXXmlElement& item);
    static QXOrgCity orgCity(const QXXmlElement& item);
};
