#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include "QXXmlElement.h"

struct _xmlDoc;

// The application's one way of reading XML (service replies, resource files), over
// libxml2. Parsing is safe for untrusted bytes: no network access, no DTD loading, no
// entity expansion (entity references read as nothing), no XInclude; a malformed document
// is a clear failure (isValid() false, errorString() says why), never a crash.
//
//   QXXmlDocument doc = QXXmlDocument::parse(replyBytes);
//   if (!doc.isValid()) return fail(doc.errorString());
//   QString word = doc.textAt("/response/result").value_or(QString());
//   for (const QXXmlElement& cons : doc.select("/response/consnos/*"))
//       add(cons.textAt("consno"), cons.textAt("orgno"));
//   QHash<QString, QString> fields = doc.root().childTexts();   // {"result": "succeed", ...}
class QXXmlDocument {
public:
    QXXmlDocument() = default;
    static QXXmlDocument parse(const QByteArray& bytes);

    bool isValid() const { return doc_ != nullptr; }
    QString errorString() const { return error_; }

    QXXmlElement root() const;                                  // null when not valid
    QList<QXXmlElement> select(const QString& xpath) const;     // XPath from the document
    std::optional<QString> textAt(const QString& xpath) const;  // text of the first selected node

private:
    std::shared_ptr<_xmlDoc> doc_;
    QString error_;
};
