/*
 * Builds an XML reply step by step. The constructor opens the document and a response element, and
 * add, open and close append children through chained calls. bytes ends the document, which closes
 * any elements still open, and returns the buffer.
 */
#include "XmlReply.h"

namespace sd {

XmlReply::XmlReply() : w_(&out_) {
    w_.writeStartDocument();
    w_.writeStartElement(QStringLiteral("response"));
}

XmlReply::XmlReply(const QString& result) : XmlReply() { add(QStringLiteral("result"), result); }

XmlReply& XmlReply::add(const QString& name, const QString& text) {
    w_.writeTextElement(name, text);
    return *this;
}

XmlReply& XmlReply::open(const QString& name) {
    w_.writeStartElement(name);
    return *this;
}

XmlReply& XmlReply::close() {
    w_.writeEndElement();
    return *this;
}

QByteArray XmlReply::bytes() {
    w_.writeEndDocument();
    return out_;
}

} // namespace sd
