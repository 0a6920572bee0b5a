/*
 * Reads one node of a libxml2 tree: its name, gathered text, attributes, child elements and XPath
 * selections. Every element returned copies the shared document pointer, so results keep the tree
 * alive. Text is collected by walking child lists recursively and keeping only text and CDATA
 * content. select takes a shortcut for bare names and otherwise evaluates XPath with errors
 * silenced, so a bad expression yields an empty list. textAt and childTexts are built on select
 * and children.
 */
#include "QXXmlElement.h"
#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace {
QString fromXml(const xmlChar* text) { return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString(); }

// Installed as the XPath context's error handler, so a failing expression reports nothing and only
// produces an empty result.
void noError(void*, xmlErrorPtr) {}

// A plain element name ("consno") selects the children of that name without a namespace,
// exactly as the XPath would; walking the children directly spares building an XPath context.
bool isPlainName(const QString& xpath) {
    // "consno" and "cons-no.x" pass; "./a", "a/b", "@id" and "1x" fail at the first or a later
    // character and go to full XPath.
    if (xpath.isEmpty() || !(xpath[0].isLetter() || xpath[0] == '_')) return false;
    for (QChar c : xpath)
        if (!(c.isLetterOrNumber() || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// Walks a sibling chain and descends into element and attribute children, so <a>x<b>y</b>z</a>
// read from a's children gives "xyz".
void appendText(const xmlNode* node, QString& out) {
    for (const xmlNode* n = node; n; n = n->next) {
        switch (n->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            out += fromXml(n->content);
            break;
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE:
            appendText(n->children, out);
            break;
        default: // entity references, comments, processing instructions: nothing
            break;
        }
    }
}
}

QString QXXmlElement::name() const { return node_ ? fromXml(node_->name) : QString(); }

QString QXXmlElement::text() const {
    if (!node_) return {};
    QString out;
    // A selected text or CDATA node has no children; its own content is the whole text.
    if (node_->type == XML_TEXT_NODE || node_->type == XML_CDATA_SECTION_NODE) out = fromXml(node_->content);
    else appendText(node_->children, out);
    return out;
}

std::optional<QString> QXXmlElement::attribute(const QString& name) const {
    // Only element nodes carry properties; an attribute node reached by XPath gives nothing here.
    if (!node_ || node_->type != XML_ELEMENT_NODE) return std::nullopt;
    const QByteArray key = name.toUtf8();
    for (xmlAttrPtr a = node_->properties; a; a = a->next) {
        // The match is on the local name alone, without a namespace check, so the first attribute
        // with that name is returned.
        if (key == reinterpret_cast<const char*>(a->name)) {
            QString value;
            appendText(a->children, value);
            return value;
        }
    }
    return std::nullopt;
}

QList<QXXmlElement> QXXmlElement::children() const {
    QList<QXXmlElement> out;
    if (!node_) return out;
    for (xmlNodePtr n = node_->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) out.append(QXXmlElement(doc_, n));
    return out;
}

QXXmlElement QXXmlElement::firstChild(const QString& name) const {
    for (const auto& child : children())
        if (child.name() == name) return child;
    return {};
}

QList<QXXmlElement> QXXmlElement::select(const QString& xpath) const {
    QList<QXXmlElement> out;
    if (!node_ || xpath.isEmpty()) return out;
    if (isPlainName(xpath)) {
        const QByteArray name = xpath.toUtf8();
        for (xmlNodePtr n = node_->children; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE && !n->ns && name == reinterpret_cast<const char*>(n->name))
                out.append(QXXmlElement(doc_, n));
        return out;
    }
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc_.get());
    if (!ctx) return out;
    // Relative expressions are evaluated from this node, while an absolute one still starts at the
    // document root.
    ctx->node = node_;
    ctx->error = noError;
    const QByteArray expr = xpath.toUtf8();
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.constData()), ctx);
    if (result && result->type == XPATH_NODESET && result->nodesetval) {
        const xmlNodeSetPtr set = result->nodesetval;
        for (int i = 0; i < set->nodeNr; ++i)
            if (set->nodeTab[i]->type != XML_NAMESPACE_DECL) out.append(QXXmlElement(doc_, set->nodeTab[i]));
    }
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(ctx);
    return out;
}

std::optional<QString> QXXmlElement::textAt(const QString& xpath) const {
    const auto found = select(xpath);
    if (found.isEmpty()) return std::nullopt;
    return found.first().text();
}

QHash<QString, QString> QXXmlElement::childTexts() const {
    QHash<QString, QString> out;
    for (const auto& child : children()) {
        const QString key = child.name();
        // Only the first child of a name is kept: <a><x>1</x><x>2</x></a> gives {"x": "1"}.
        if (!out.contains(key)) out.insert(key, child.text());
    }
    return out;
}
