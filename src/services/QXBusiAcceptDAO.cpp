/*
 * Builds the service-application requests of the REST service and reads their XML replies. Each
 * request method assembles a path, with caller values placed through seg, and header items. Saves
 * and online purchases also carry a body that encipheredBody enciphers and encodes as Base64; send
 * then takes the request. Signed requests add an MD5 digest of the session key, request fields and
 * a salt looked up from the strings table. The static parsers stand apart from the requests:
 * ParseRequestData and ParseRequestNoticeData give nothing for text that is not XML and only the
 * result when it is not "succeed", while ApplyNetBuyElectricMsg and parseConsinform fall back to
 * defaults or nothing.
 */
#include "QXBusiAcceptDAO.h"
#include "QXCipher.h"
#include "QXNetRequest.h"
#include "QXTool.h"
#include "QXXmlDocument.h"

namespace {
// Every caller-supplied value placed in a path goes through here rather than being concatenated as
// it stands.
QString seg(const QString& value) { return QXNetRequest::pathSegment(value); }

// The child texts of an element as a record (name -> text).
QXTextMap recordOf(const QXXmlElement& element) {
    // Only direct children are read, by name and text; an element without children gives an empty
    // record, which the list page takes to mean no application.
    QXTextMap out;
    for (const QXXmlElement& child : element.children()) out.insert(child.name(), child.text());
    return out;
}

void setIf(QXTextMap& entry, const QString& key, const QXXmlElement& parent, const char* child) {
    // The text is copied under the new key only when the child exists, so an absent child leaves
    // the key out instead of storing an empty text.
    const QXXmlElement e = parent.firstChild(QString::fromLatin1(child));
    if (!e.isNull()) entry.insert(key, e.text());
}

QList<QXTextMap> regionEntries(const QXXmlElement& addr) {
    QList<QXTextMap> list;
    // Each child yields one entry in either of two layouts, district records or code records, both
    // mapped onto code, value and type. A child holding both layouts takes its code, value and
    // type from the second. A child holding neither still adds an empty entry, so positions stay
    // aligned with the children.
    for (const QXXmlElement& child : addr.children()) {
        QXTextMap entry;
        if (!child.firstChild(QStringLiteral("district_no")).isNull()) {
            setIf(entry, QStringLiteral("code"), child, "district_no");
            setIf(entry, QStringLiteral("value"), child, "district_name");
            setIf(entry, QStringLiteral("type"), child, "district_type");
            setIf(entry, QStringLiteral("org_no"), child, "org_no");
        }
        if (!child.firstChild(QStringLiteral("value")).isNull()) {
            setIf(entry, QStringLiteral("code"), child, "value");
            setIf(entry, QStringLiteral("value"), child, "name");
            setIf(entry, QStringLiteral("type"), child, "code_type");
        }
        list << entry;
    }
    return list;
}

QXXmlElement first(const QXXmlDocument& doc, const char* xpath) {
    // The first match of the XPath, or a null element when nothing matches, so callers test isNull
    // rather than an empty list.
    const QList<QXXmlElement> found = doc.select(QString::fromLatin1(xpath));
    return found.isEmpty() ? QXXmlElement() : found.first();
}
} // namespace

QXBusiAcceptDAO::QXBusiAcceptDAO(QObject* parent) : QXServiceRestDAO(parent) {}

QXBusiAcceptDAO::~QXBusiAcceptDAO() = default;

std::optional<QString> QXBusiAcceptDAO::sessionItem(const QString& sessionKey) {
    // An empty session key is passed on as nothing rather than as an empty text; any other key is
    // passed on unchanged.
    if (sessionKey.isEmpty()) return std::nullopt;
    return sessionKey;
}

// --- digests and body -------------------------------------------------------------------

QString QXBusiAcceptDAO::regionDigest(const QString& type, const QString& code) {
    // The looked-up prefix, then type, then code are hashed in that order; for type "02" and code
    // "990000" the hashed text is the prefix followed by "02990000".
    return QXTool::getMD5FromString(lookedUp(kRegionPrefixKey) + type + code);
}

QString QXBusiAcceptDAO::fetchDigest(const QString& sessionKey, const QString& id) {
    // Both fetches use this: session key, then id, then the fetch salt, so a list id and an
    // application id with the same text give the same digest.
    return QXTool::getMD5FromString(sessionKey + id + lookedUp(kFetchSaltKey));
}

QString QXBusiAcceptDAO::newDigest(const QString& sessionKey, const QXTextMap& values) {
    // A new application is bound to its mobile and certificate number; a missing key adds nothing
    // to the text, and changing either field needs a new digest.
    return QXTool::getMD5FromString(sessionKey + values.value(QStringLiteral("mobile")) +
                                    values.value(QStringLiteral("cert_no")) + lookedUp(kNewSaltKey));
}

QString QXBusiAcceptDAO::updateDigest(const QString& sessionKey, const QXTextMap& values) {
    // Built like newDigest, but with the application's bussid in place of the mobile and under its
    // own salt.
    return QXTool::getMD5FromString(sessionKey + values.value(QStringLiteral("bussid")) +
                                    values.value(QStringLiteral("cert_no")) + lookedUp(kUpdateSaltKey));
}

QByteArray QXBusiAcceptDAO::encipheredBody(const QString& plain) {
    // When ciphering fails the body is empty, and callers still send their request with it.
    const auto cipher = QXCipher::EncryptWithKey(QXCipher::accountKey(), plain);
    return cipher ? cipher->toBase64() : QByteArray();
}

// --- requests ---------------------------------------------------------------------------

void QXBusiAcceptDAO::RequestData(const QString&, const QString& type, const QString& code) {
    // The first argument is ignored; for any type other than "02" or "03" no request is sent.
    if (type != QLatin1String("02") && type != QLatin1String("03")) return;
    send(QStringLiteral("business/addr/%1/%2").arg(seg(type), seg(code)), QStringLiteral("GET"),
         {{QStringLiteral("session_key"), regionDigest(type, code)}});
}

void QXBusiAcceptDAO::RequestDataV1(const QString& sessionKey, const QString& type, const QString& code) {
    // For "all" the code is ignored; every other type, "04" included, uses the region path with
    // the session key instead of a region digest.
    const QString path = type == QLatin1String("all") ? QStringLiteral("business/code/all")
                                                      : QStringLiteral("business/addr/%1/%2").arg(seg(type), seg(code));
    send(path, QStringLiteral("GET"), {{QStringLiteral("session_key"), sessionItem(sessionKey)}});
}

void QXBusiAcceptDAO::RequestNoticeData(const QString&, const QString& orgNo) {
    // Path parts come from the strings table; this request carries the organisation number but no
    // session key, while RequestMyPowerCut joins the same parts with "/my" and sends the key
    // instead.
    send(lookedUp("contentmanage") + QLatin1Char('/') + lookedUp("notice"), QStringLiteral("GET"),
         {{QStringLiteral("orgno"), orgNo}});
}

void QXBusiAcceptDAO::RequestMyPowerCut(const QString& sessionKey) {
    send(lookedUp("contentmanage") + QStringLiteral("/my") + lookedUp("notice"), QStringLiteral("GET"),
         {{QStringLiteral("session_key"), sessionItem(sessionKey)}});
}

void QXBusiAcceptDAO::AddPowerOffFocus(const QString& sessionKey, const QString& noticeId) {
    // Adding and removing a followed notice share path and header items and differ only in the
    // method, PUT here and DELETE below.
    send(lookedUp("notice") + QStringLiteral("/focus/0"), QStringLiteral("PUT"),
         {{QStringLiteral("session_key"), sessionItem(sessionKey)}, {QStringLiteral("noticeid"), noticeId}});
}

void QXBusiAcceptDAO::removePowerOffFocus(const QString& sessionKey, const QString& noticeId) {
    send(lookedUp("notice") + QStringLiteral("/focus/0"), QStringLiteral("DELETE"),
         {{QStringLiteral("session_key"), sessionItem(sessionKey)}, {QStringLiteral("noticeid"), noticeId}});
}

void QXBusiAcceptDAO::RequstConsInform(const QString& sessionKey, const QString& consNo) {
    send(QStringLiteral("newbusi/reqconsinfo/") + seg(consNo), QStringLiteral("GET"),
         {{QStringLiteral("session_key"), sessionItem(sessionKey)}});
}

void QXBusiAcceptDAO::ConfirmApplyNetBuyPower(const QString& sessionKey, const QString& tel, const QString& consNo,
                                              const QXTextMap& values) {
    // The purchase XML is enciphered the same way as a saved application; the telephone goes as a
    // plain header item beside the session key.
    send(QStringLiteral("newbusi/buyreq/") + seg(consNo), QStringLiteral("PUT"),
         {{QStringLiteral("session_key"), sessionItem(sessionKey)}, {QStringLiteral("tel"), tel}},
         encipheredBody(QXBusiXmlBody::netBuy(values)));
}

void QXBusiAcceptDAO::GetBusiDataList(const QString& sessionKey, const QString& listId) {
    // Signed with fetchDigest over the list id; GetBusiData signs the application id the same way.
    send(QStringLiteral("business/acceptlist/") + seg(listId), QStringLiteral("GET"),
         {{QStringLiteral("session_key"), sessionItem(sessionKey)},
          {QStringLiteral("signcode"), fetchDigest(sessionKey, listId)}});
}

void QXBusiAcceptDAO::GetBusiData(const QString& sessionKey, const QString& applicationId) {
    send(QStringLiteral("business/accept/") + seg(applicationId), QStringLiteral("GET"),
         {{QStringLiteral("session_key"), sessionItem(sessionKey)},
          {QStringLiteral("signcode"), fetchDigest(sessionKey, applicationId)}});
}

void QXBusiAcceptDAO::SaveData(const QString& sessionKey, const QXTextMap& values) {
    // The body is built before the request is chosen, so new and amended applications carry the
    // same enciphered form.
    const QByteArray body = encipheredBody(QXBusiXmlBody::application(values));
    const auto bussid = values.constFind(QStringLiteral("bussid"));
    // Only the presence of "bussid" decides the request, even when its value is empty; each choice
    // signs with its own digest.
    if (bussid == values.constEnd()) {
        send(QStringLiteral("business/accept"), QStringLiteral("PUT"),
             {{QStringLiteral("session_key"), sessionItem(sessionKey)},
              {QStringLiteral("signcode"), newDigest(sessionKey, values)}},
             body);
    } else {
        send(QStringLiteral("business/accept/") + seg(bussid.value()), QStringLiteral("POST"),
             {{QStringLiteral("session_key"), sessionItem(sessionKey)},
              {QStringLiteral("signcode"), updateDigest(sessionKey, values)}},
             body);
    }
}

void QXBusiAcceptDAO::PostBusiPic(const QString& sessionKey, const QString& applicationId, const QString& picture,
                                  const QString& type) {
    // The picture text is sent as its UTF-8 bytes without ciphering; type goes as a header item.
    send(QStringLiteral("business/pic/") + seg(applicationId), QStringLiteral("POST"),
         {{QStringLiteral("session_key"), sessionItem(sessionKey)}, {QStringLiteral("type"), type}},
         picture.toUtf8());
}

void QXBusiAcceptDAO::GetBusiPic(const QString& sessionKey, const QString& applicationId) {
    send(QStringLiteral("business/image/") + seg(applicationId), QStringLiteral("GET"),
         {{QStringLiteral("session_key"), sessionItem(sessionKey)}});
}

// --- parsers ----------------------------------------------------------------------------

std::optional<QXBusiReply> QXBusiAcceptDAO::ParseRequestData(const QByteArray& reply) {
    const QXXmlDocument doc = QXXmlDocument::parse(reply);
    if (!doc.isValid()) return std::nullopt;
    QXBusiReply out;
    out.result = doc.textAt(QStringLiteral("/response/result")).value_or(QString());
    // A reply whose result is not "succeed" carries only its result, so callers check it before
    // reading any list.
    if (out.result != QLatin1String("succeed")) return out;

    if (const QXXmlElement addr = first(doc, "/response/addr"); !addr.isNull()) out.addr = regionEntries(addr);
    if (const QXXmlElement props = first(doc, "/response/props"); !props.isNull()) {
        // Once props exists, all three code lists are present, even when empty, so an empty table
        // can be told from an absent one; entries of any other prop_type are dropped.
        out.cust_type_code.emplace();
        out.cert_type_code.emplace();
        out.request_busi_code.emplace();
        for (const QXXmlElement& child : props.children()) {
            QXTextMap entry;
            setIf(entry, QStringLiteral("code"), child, "prop_type_list");
            setIf(entry, QStringLiteral("type"), child, "prop_type");
            setIf(entry, QStringLiteral("value"), child, "prop_list_name");
            const QString type = entry.value(QStringLiteral("type"));
            if (type == QLatin1String("cust_type_code")) *out.cust_type_code << entry;
            else if (type == QLatin1String("cert_type_code")) *out.cert_type_code << entry;
            else if (type == QLatin1String("request_busi_code")) *out.request_busi_code << entry;
        }
    }
    if (const QXXmlElement busi = first(doc, "/response/bussiness"); !busi.isNull()) {
        const QList<QXXmlElement> children = busi.children();
        // The first child's name decides the shape. When it is "entity", every child becomes a
        // record whatever its own name. Otherwise the element itself is one record, and an element
        // with no children gives an empty record.
        if (!children.isEmpty() && children.first().name() == QLatin1String("entity")) {
            QList<QXTextMap> list;
            for (const QXXmlElement& child : children) list << recordOf(child);
            out.busiList = list;
        } else {
            out.busiRecord = recordOf(busi);
        }
    }
    return out;
}

std::optional<QXBusiAcceptDAO::NoticeReply> QXBusiAcceptDAO::ParseRequestNoticeData(const QByteArray& reply) {
    const QXXmlDocument doc = QXXmlDocument::parse(reply);
    if (!doc.isValid()) return std::nullopt;
    NoticeReply out;
    out.result = doc.textAt(QStringLiteral("/response/result")).value_or(QString());
    if (out.result != QLatin1String("succeed")) return out;
    QList<QXTextMap> list;
    // Followed notices come first, then the organisation's, and either group may be missing; after
    // "succeed" the notice list is always present, possibly empty.
    for (const char* group : {"/response/focus", "/response/notice"}) {
        if (const QXXmlElement e = first(doc, group); !e.isNull())
            for (const QXXmlElement& child : e.children()) list << recordOf(child);
    }
    out.notice = list;
    return out;
}

QStringList QXBusiAcceptDAO::ApplyNetBuyElectricMsg(const QByteArray& reply) {
    // Each slot keeps its default until its path is found, so a reply with only a result gives
    // that result, "NF", "NF"; an empty or non-XML reply gives the three defaults.
    QStringList out{QStringLiteral("NS"), QStringLiteral("NF"), QStringLiteral("NF")};
    if (reply.isEmpty()) return out;
    const QXXmlDocument doc = QXXmlDocument::parse(reply);
    if (!doc.isValid()) return out;
    const char* paths[] = {"/response/result", "/response/info", "/response/state"};
    for (int i = 0; i < 3; ++i)
        if (const auto text = doc.textAt(QString::fromLatin1(paths[i]))) out[i] = *text;
    return out;
}

std::optional<QXAppConsInform> QXBusiAcceptDAO::parseConsinform(const QByteArray& reply) {
    if (reply.isEmpty()) return std::nullopt;
    const QXXmlDocument doc = QXXmlDocument::parse(reply);
    // Any result other than "succeed" gives nothing, so a partial customer record is never
    // returned.
    if (!doc.isValid() || doc.textAt(QStringLiteral("/response/result")) != QStringLiteral("succeed"))
        return std::nullopt;
    auto at = [&doc](const char* name) { return doc.textAt(QStringLiteral("/response/consinfo/") + QLatin1String(name)); };
    // Fields are comma-separated and read by position; parts is called only after at has found the
    // field.
    auto parts = [&at](const char* name) { return at(name).value_or(QString()).split(QLatin1Char(',')); };
    QXAppConsInform c;
    // The province code is always the fixed constant; the first part of the structured address
    // code is never read.
    c.provincecode = QString::fromLatin1(kProvinceCode);
    if (at("certinfo")) {
        // For "A,B" the type is A and the number B; a single part leaves the number unset.
        const QStringList p = parts("certinfo");
        c.certtype = p.value(0);
        if (p.size() >= 2) c.certno = p.at(1);
    }
    c.address = at("detailaddr");
    if (at("structaddrcode")) {
        // For "P,C,D,T" the city, county and town codes are C, D and T; fewer parts leave the
        // later codes unset.
        const QStringList p = parts("structaddrcode");
        if (p.size() >= 2) c.cityCode = p.at(1);
        if (p.size() >= 3) c.countryCode = p.at(2);
        if (p.size() >= 4) c.townCode = p.at(3);
    }
    c.contactnumber = at("tel");
    c.contactperson = at("contact_name");
    if (at("structaddr")) {
        const QStringList p = parts("structaddr");
        // Unlike the codes, the province name is taken from the first part of the structured
        // address.
        c.provin = p.value(0);
        if (p.size() >= 2) c.city = p.at(1);
        if (p.size() >= 3) c.country = p.at(2);
        if (p.size() >= 4) c.town = p.at(3);
    }
    c.consname = at("cons_name");
    c.consno = at("cons_no");
    c.certtypcode = at("cert_type_code");
    return c;
}
