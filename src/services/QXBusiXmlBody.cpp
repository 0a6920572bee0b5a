/*
 * Builds the one-line XML bodies of the two applications. Each static table of children names an
 * element, the value key it reads, and whether it goes as CDATA. document() then joins the escaped
 * elements in table order under one <content> root.
 */
#include "QXBusiXmlBody.h"

namespace {
// A key missing from the map yields the text "(null)"; a key present with an empty value yields an
// empty element.
QString valueOf(const QXTextMap& values, const char* key) {
    const auto it = values.constFind(QString::fromLatin1(key));
    return it == values.constEnd() ? QStringLiteral("(null)") : it.value();
}
} // namespace

QString QXBusiXmlBody::plainElement(const QString& name, const QString& text) {
    QString escaped = text;
    // & is replaced first, so the & of a later &lt; or &gt; is not escaped again: "a<b&c" becomes
    // "a&lt;b&amp;c".
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return QLatin1Char('<') + name + QLatin1Char('>') + escaped + QLatin1String("</") + name + QLatin1Char('>');
}

QString QXBusiXmlBody::cdataElement(const QString& name, const QString& text) {
    QString split = text;
    // Each "]]>" ends one section after "]]" and opens another for ">": "x]]>y" gives
    // <![CDATA[x]]]]><![CDATA[>y]]>.
    split.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QLatin1Char('<') + name + QLatin1String("><![CDATA[") + split + QLatin1String("]]></") + name +
           QLatin1Char('>');
}

template <size_t N> QString QXBusiXmlBody::document(const Child (&children)[N], const QXTextMap& values) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><content type=\"map\">");
    for (const Child& c : children) {
        const QString name = QString::fromLatin1(c.element);
        const QString text = c.key ? valueOf(values, c.key) : QStringLiteral("01");
        xml += c.cdata ? cdataElement(name, text) : plainElement(name, text);
    }
    return xml + QStringLiteral("</content>");
}

QString QXBusiXmlBody::application(const QXTextMap& values) {
    static const Child children[] = {
        {"cons_name", "cons_name", true},   {"mobile", "mobile", false},
        {"homephone", "homephone", false},  {"province", "province", false},
        {"city", "city", false},            {"county", "county", false},
        {"township", "township", false},    {"addr", "addr", true},
        {"cons_sort_code", "cons_sort_code", false}, {"cert_type_code", "cert_type_code", false},
        {"cert_name", "cert_name", false},  {"cert_no", "cert_no", false},
        {"reason", "reason", false},        {"operate_status", nullptr, false}, // always "01"
    };
    return document(children, values);
}

QString QXBusiXmlBody::netBuy(const QXTextMap& values) {
    // An empty map returns before any XML is built, so no document full of (null) elements is
    // produced for it.
    if (values.isEmpty()) return QStringLiteral(" ");
    // Element names differ from the keys here: the province element reads the value under
    // provincecode, the addr element the one under address, and so on.
    static const Child children[] = {
        {"cons_name", "consname", true},         {"province", "provincecode", false},
        {"city", "citycode", false},             {"county", "countrycode", false},
        {"township", "towncode", false},         {"addr", "address", true},
        {"contactname", "contactperson", true},  {"mobile", "contactnumber", true},
        {"cert_type_code", "cert_type_code", false}, {"cert_no", "cert_no", true},
    };
    return document(children, values);
}
