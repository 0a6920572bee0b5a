/*
 * Turns a byte array into a parsed libxml2 tree held by a shared pointer, or into an error string.
 * The tree's reads are then handed to QXXmlElement. parse rejects blank and oversized input before
 * touching the library and sets up libxml2 once per process. It then parses with a fresh context
 * that is freed on every path. root, select and textAt each return nothing on an invalid document.
 */
#include "QXXmlDocument.h"
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <climits>

namespace {
// Network access, DTD loading, entity substitution and XInclude all stay off.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Defence in depth: whatever a document declares, nothing outside it is ever read.
xmlParserInputPtr refuseExternal(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

void initLibrary() {
    // The function-local static makes this block run once, on the first parse, even when first
    // calls overlap, by the C++ rules for static initialisation.
    static const bool done = [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternal);
        return true;
    }();
    Q_UNUSED(done);
}

QString describe(const xmlError* error) {
    if (!error || !error->message) return QStringLiteral("malformed XML");
    return QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed());
}
}

QXXmlDocument QXXmlDocument::parse(const QByteArray& bytes) {
    QXXmlDocument result;
    if (bytes.trimmed().isEmpty()) {
        result.error_ = QStringLiteral("empty document");
        return result;
    }
    // xmlCtxtReadMemory takes an int length, so a larger buffer is refused here rather than cut
    // short by the int cast below.
    if (bytes.size() > INT_MAX) {
        result.error_ = QStringLiteral("document too large");
        return result;
    }
    initLibrary();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        result.error_ = QStringLiteral("out of memory");
        return result;
    }
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, nullptr, kParseOptions);
    // A parse can yield a document with no root element; it counts as a failure, so a valid
    // document always has a root for root() to return.
    if (doc && !xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    if (doc) result.doc_ = std::shared_ptr<xmlDoc>(doc, xmlFreeDoc);
    else result.error_ = describe(xmlCtxtGetLastError(ctxt));
    xmlFreeParserCtxt(ctxt);
    return result;
}

QXXmlElement QXXmlDocument::root() const {
    if (!doc_) return {};
    return QXXmlElement(doc_, xmlDocGetRootElement(doc_.get()));
}

QList<QXXmlElement> QXXmlDocument::select(const QString& xpath) const {
    if (!doc_) return {};
    // The document node itself is the starting node, so the context sits above the root element
    // and "/response/x" matches from the top.
    return QXXmlElement(doc_, reinterpret_cast<xmlNodePtr>(doc_.get())).select(xpath);
}

std::optional<QString> QXXmlDocument::textAt(const QString& xpath) const {
    if (!doc_) return std::nullopt;
    return QXXmlElement(doc_, reinterpret_cast<xmlNodePtr>(doc_.get())).textAt(xpath);
}
