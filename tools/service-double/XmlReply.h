#pragma once
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include "ServiceDouble.h"

namespace sd {

// The personal services' reply document: one <response> whose children carry the
// result word and the data. Texts are escaped by the writer.
class XmlReply {
public:
    XmlReply();
    explicit XmlReply(const QString& result);
    XmlReply& add(const QString& name, const QString& text);
    XmlReply& open(const QString& name);
    XmlReply& close();
    QByteArray bytes();
    Reply reply() { return Reply::xml(bytes()); }

private:
    QByteArray out_;
    QXmlStreamWriter w_;
};

} // namespace sd
