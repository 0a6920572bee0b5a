#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

struct _xmlDoc;
struct _xmlNode;

// One node of a parsed QXXmlDocument (usually an element). It keeps its document alive,
// so elements stay valid after the document object that gave them is gone.
// A default-made element is null: every read on it gives nothing.
class QXXmlElement {
public:
    QXXmlElement() = default;

    bool isNull() const { return node_ == nullptr; }
    QString name() const;                                   // local name, e.g. "result"
    // The character data below this node (text and CDATA, in document order). Entity
    // references are never expanded: they contribute nothing.
    QString text() const;
    std::optional<QString> attribute(const QString& name) const;
    QList<QXXmlElement> children() const;                   // child elements, in document order
    QXXmlElement firstChild(const QString& name) const;     // null when there is none

    // XPath relative to this node ("consno", "./a/b", "//x" from the document root).
    // An invalid expression selects nothing.
    QList<QXXmlElement> select(const QString& xpath) const;
    // The text of the first node the XPath selects, or nothing when it selects none.
    std::optional<QString> textAt(const QString& xpath) const;
    // Child elements as name -> text; the first of several equally named children counts.
    QHash<QString, QString> childTexts() const;

private:
    friend class QXXmlDocument;
    QXXmlElement(std::shared_ptr<_xmlDoc> doc, _xmlNode* node) : doc_(std::move(doc)), node_(node) {}
    std::shared_ptr<_xmlDoc> doc_;
    _xmlNode* node_ = nullptr;
};
