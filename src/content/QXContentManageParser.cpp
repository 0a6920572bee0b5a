/*
 * Turns reply bytes into QXContentReply values. Both entry points first pass through succeeded(),
 * which yields an invalid document unless the reply parses and its root's "result" child reads
 * "succeed". Parse reads a reply with a "version" element under the root as a version list, and
 * any other reply as content. contentLists builds each content list with its own element-to-record
 * function.
 */
#include "QXContentManageParser.h"
#include "QXIntValue.h"

namespace {

// The items of the first list element a path selects, each made by `make`.
template <class Record, class Make>
QList<Record> items(const QXXmlDocument& doc, const char* path, Make make) {
    QList<Record> out;
    // Only the first element the path selects is read, and later ones are ignored. Every child of
    // that element becomes one item, whatever its name.
    const QList<QXXmlElement> lists = doc.select(QLatin1String(path));
    if (lists.isEmpty()) return out;
    for (const QXXmlElement& item : lists.first().children()) out.append(make(item));
    return out;
}

} // namespace

QXXmlDocument QXContentManageParser::succeeded(const QByteArray& reply) {
    QXXmlDocument doc = QXXmlDocument::parse(reply);
    // textAt gives an optional, so a missing "result" child compares unequal to "succeed" and
    // fails just like a wrong value.
    if (!doc.isValid() || doc.root().textAt(QStringLiteral("result")) != QStringLiteral("succeed")) return {};
    return doc;
}

QXContentReply QXContentManageParser::Parse(const QByteArray& reply) const {
    QXContentReply out;
    const QXXmlDocument doc = succeeded(reply);
    if (!doc.isValid()) return out;
    // A reply with a "version" element is never read for content lists, even if it also has them.
    const QList<QXXmlElement> version = doc.root().select(QStringLiteral("version"));
    if (!version.isEmpty()) {
        out.kind = QXContentReply::Kind::Versions;
        out.versions = pairs(version.first());
        return out;
    }
    out.kind = QXContentReply::Kind::Content;
    out.content = contentLists(doc);
    return out;
}

QList<QXContentPair> QXContentManageParser::ParseLoadingImagexml(const QByteArray& reply) const {
    const QXXmlDocument doc = succeeded(reply);
    if (!doc.isValid()) return {};
    const QList<QXXmlElement> splash = doc.root().select(QStringLiteral("splash"));
    return splash.isEmpty() ? QList<QXContentPair>() : pairs(splash.first());
}

QString QXContentManageParser::getNodeValue(const QXXmlElement& element, const QString& nodeName, QString* error) {
    if (element.isNull()) {
        if (error) *error = QStringLiteral("no element to read \"%1\" from").arg(nodeName);
        // An empty string is returned, not a null one, so callers get the same value for a null
        // element and for a missing node.
        return QStringLiteral("");
    }
    return element.textAt(nodeName).value_or(QStringLiteral(""));
}

QList<QXContentPair> QXContentManageParser::pairs(const QXXmlElement& parent) {
    QList<QXContentPair> out;
    // Keeps the children in document order. Children with the same name stay as separate entries.
    for (const QXXmlElement& child : parent.children()) out.append({child.name(), child.text()});
    return out;
}

QXContentLists QXContentManageParser::contentLists(const QXXmlDocument& doc) {
    QXContentLists lists;
    // Each list is read on its own, and an element the reply lacks gives an empty list.
    lists.netpoints = items<QXSaleNetwork>(doc, "//netpoint", &QXSaleNetwork::fromElement);
    lists.guides = items<QXUserGuide>(doc, "//guide", &article);
    // Guides and generals share the same article function. The ladder list is recorded in present
    // under the key "elecprice".
    lists.ladders = items<QXLadder>(doc, "//ladder", &ladder);
    lists.periods = items<QXPeriod>(doc, "//period", &period);
    lists.generals = items<QXUserGuide>(doc, "//general", &article);
    lists.notices = items<QXPowerOffNotice>(doc, "//notice", &QXPowerOffNotice::fromElement);
    lists.orgcitys = items<QXOrgCity>(doc, "//orgcitys", &orgCity);
    const QList<QXXmlElement> agreement = doc.select(QStringLiteral("//agreement"));
    if (!agreement.isEmpty()) lists.agreement = agreement.first().text();
    // The period list has no entry here, so periods never appear in present.
    static const struct { const char* key; const char* path; } kElements[] = {
        {"netpoint", "//netpoint"}, {"guide", "//guide"},      {"elecprice", "//ladder"}, {"general", "//general"},
        {"notice", "//notice"},     {"orgcity", "//orgcitys"}, {"agreement", "//agreement"}};
    // An element with no children still adds its key, while its list stays empty. Only the
    // presence of the element is recorded.
    for (const auto& e : kElements)
        if (!doc.select(QLatin1String(e.path)).isEmpty()) lists.present << QLatin1String(e.key);
    return lists;
}

QXUserGuide QXContentManageParser::article(const QXXmlElement& item) {
    // The sequence number goes through QXIntValue::of. The deletion flag is passed on as text.
    return QXUserGuide(QXIntValue::of(getNodeValue(item, QStringLiteral("sequenceno"))),
                       getNodeValue(item, QStringLiteral("title")), getNodeValue(item, QStringLiteral("content")),
                       getNodeValue(item, QStringLiteral("isdelete")));
}

QXLadder QXContentManageParser::ladder(const QXXmlElement& item) {
    return QXLadder(QXIntValue::of(getNodeValue(item, QStringLiteral("ladderno"))),
                    getNodeValue(item, QStringLiteral("level")), getNodeValue(item, QStringLiteral("addprice")));
}

QXPeriod QXContentManageParser::period(const QXXmlElement& item) {
    // Parsed periods carry row id 0. Stored rows are matched on TYPE, and their ROW_ID is set by
    // the table.
    return QXPeriod(0, getNodeValue(item, QStringLiteral("type")), getNodeValue(item, QStringLiteral("monthscope")),
                    getNodeValue(item, QStringLiteral("price_f")), getNodeValue(item, QStringLiteral("price_g")),
                    getNodeValue(item, QStringLiteral("price_p")));
}

QXOrgCity QXContentManageParser::orgCity(const QXXmlElement& item) {
    QXOrgCity org(getNodeValue(item, QStringLiteral("org_no")), getNodeValue(item, QStringLiteral("org_area")),
                  getNodeValue(item, QStringLiteral("org_name")), getNodeValue(item, QStringLiteral("attr4")));
    // The use state is not a constructor argument, so it is set afterwards.
    org.setUSE_STATE(getNodeValue(item, QStringLiteral("use_state")));
    return org;
}
