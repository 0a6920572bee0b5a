/*
 * Stands in for the business-application paths of the REST service: region and code tables,
 * filing, updating, listing and fetching applications, their photograph, the customer-data lookup
 * and the online-purchase request. install publishes the region prefix and three salts as
 * deployment strings and wraps each handler so that tests can force a result word or lose answers.
 * Handlers find the caller's phone through SessionBook and decrypt XML bodies with the account
 * service's key and IV. Most also check a signcode, an MD5 over the session key, request values
 * and a salt. Applications are kept per phone in applications_ and numbered from one shared
 * counter.
 */
#include "ServiceApplicationService.h"
#include "SessionBook.h"
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>
#include "AccountService.h"
#include "ServiceCipher.h"
#include "ServiceDouble.h"
#include "XmlReply.h"

namespace sd {

const QString ServiceApplicationService::kRegionPrefixKey = QStringLiteral("busi_region_prefix");
const QString ServiceApplicationService::kFetchSaltKey = QStringLiteral("busi_fetch_salt");
const QString ServiceApplicationService::kNewSaltKey = QStringLiteral("busi_new_salt");
const QString ServiceApplicationService::kUpdateSaltKey = QStringLiteral("busi_update_salt");
const QString ServiceApplicationService::kRegionPrefix = QStringLiteral("qxsv_reg");             // 4 + "_" + 3
const QString ServiceApplicationService::kFetchSalt = QStringLiteral("qxbusifetchsal");          // 14
const QString ServiceApplicationService::kNewSalt = QStringLiteral("qxbusinewsl");               // 11
const QString ServiceApplicationService::kUpdateSalt = QStringLiteral("qxbusiupdatesaltw");      // 17

namespace {
// Regions form a tree through parent. level is compared with the {type} path parameter, so type 03
// with code 990100 lists the three districts under 990100.
struct Region { const char* code; const char* parent; const char* level; const char* name; const char* orgNo; };
// The operating province "990000": its cities, their counties and the counties' townships.
const Region kRegions[] = {
    {"990100", "990000", "02", "中州市", "99421"},       {"990200", "990000", "02", "北岭市", "99422"},
    {"990101", "990100", "03", "东城区", "9942101"},     {"990102", "990100", "03", "西城区", "9942002"},
    {"990103", "990100", "03", "朝阳区", "9942103"},     {"990201", "990200", "03", "岭南区", "9942201"},
    {"99010101", "990101", "04", "东华门街道", "9942101"}, {"99010102", "990101", "04", "景山街道", "9942101"},
    {"99010201", "990102", "04", "西长安街街道", "9942002"}, {"99020101", "990201", "04", "岭南镇", "9942201"},
    {"99010301", "990103", "04", "安慧里街道", "9942103"},
};
struct Code { const char* code; const char* type; const char* name; };
// The same code string recurs across types, so an entry is only told apart by code and type
// together.
const Code kCodes[] = {
    {"01", "cust_type_code", "居民"},         {"02", "cust_type_code", "非居民"},
    {"01", "cert_type_code", "居民身份证"},   {"02", "cert_type_code", "护照"},
    {"03", "cert_type_code", "营业执照"},     {"101", "request_busi_code", "新装"},
    {"102", "request_busi_code", "增容"},     {"103", "request_busi_code", "过户"},
    {"104", "request_busi_code", "销户"},
};
// The customer data the utility holds for a customer number of the demo set.
struct ConsInfo { const char* consNo; const char* name; const char* cert; const char* certCode; const char* addr;
                  const char* codes; const char* names; const char* tel; const char* contact; };
// consInform reaches this data only after checking that the caller has bound the number.
const ConsInfo kConsInfo[] = {
    {"0101234567", "张伟", "居民身份证,110101199001011234", "01", "东华门街道南池子大街12号",
     "990000,990100,990101,99010101", "中原省,中州市,东城区,东华门街道", "13800138000", "张伟"},
    {"0109876543", "张伟", "居民身份证,110101199001011234", "01", "西长安街街道百万庄大街8号院",
     "990000,990100,990102,99010201", "中原省,中州市,西城区,西长安街街道", "", "张伟"},
    {"0105550123", "李秀英", "居民身份证,110105196503124527", "01", "安慧里四区5号楼602",
     "990000,990100,990103,99010301", "中原省,中州市,朝阳区,安慧里街道", "13600136000", "李秀英"},
};

// Each name must be present in a saved application, though its value may be empty.
const char* kApplicationElements[] = {"cons_name", "mobile", "homephone", "province", "city", "county", "township",
                                      "addr", "cons_sort_code", "cert_type_code", "cert_name", "cert_no",
                                      "reason", "operate_status"};
// For an online-purchase request, each of these must be present and be neither empty nor "(null)".
const char* kNetBuyElements[] = {"cons_name", "province", "city", "county", "township",
                                 "addr", "contactname", "mobile", "cert_type_code", "cert_no"};

Reply result(const QString& word) { return XmlReply(word).reply(); }

// A <content type="map"> document: its child elements, each once; nothing when malformed.
std::optional<QHash<QString, QString>> readContent(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    QHash<QString, QString> fields;
    // The root must be a content element whose type attribute is map; any other root, or no
    // attribute, gives nullopt.
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("content") ||
        reader.attributes().value(QLatin1String("type")) != QLatin1String("map"))
        return std::nullopt;
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        // A repeated child element rejects the whole document instead of overwriting the first
        // value.
        if (fields.contains(name)) return std::nullopt;
        // ErrorOnUnexpectedElement makes a child with nested elements an error, which the hasError
        // check then catches.
        fields.insert(name, reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
    }
    // Also catches XML that ends part-way, after the last complete child.
    if (reader.hasError()) return std::nullopt;
    return fields;
}
} // namespace

ServiceApplicationService::ServiceApplicationService(ServiceDouble& service, AccountService& account)
    : QObject(&service), service_(&service), account_(&account) {
    install(service);
}

void ServiceApplicationService::install(ServiceDouble& service) {
    service.setDeploymentString(kRegionPrefixKey, kRegionPrefix);
    service.setDeploymentString(kFetchSaltKey, kFetchSalt);
    service.setDeploymentString(kNewSaltKey, kNewSalt);
    service.setDeploymentString(kUpdateSaltKey, kUpdateSalt);
    const QString p = AccountService::kRestPath;
    // on registers a handler under the REST base path. call is the key for the lost-answer
    // counters, and defaults to -1 for handlers that tests do not name by a Call value.
    auto on = [this, &service, &p](const QByteArray& method, const QString& path,
                                   Reply (ServiceApplicationService::*h)(const Request&), int call = -1) {
        service.route(method, p + path, [this, h, call](const Request& r) {
            // A forced word answers every wrapped path before its handler runs, so nothing is
            // filed or changed while it is set.
            if (!forced_.isEmpty()) return result(forced_);
            // The handler runs first, so a filing or change takes effect even when its answer is
            // then lost.
            const Reply reply = (this->*h)(r);
            // Done, and the answer never reaches the client.
            if (lost_.value(call) > 0) {
                // Each loss counts down once per call; lostAs_ may give another reply in place of
                // noAnswer.
                --lost_[call];
                return lostAs_.value(call, Reply::noAnswer());
            }
            return reply;
        });
    };
    on("GET", "business/addr/{type}/{code}", &ServiceApplicationService::regions);
    on("GET", "business/code/all", &ServiceApplicationService::codeTables);
    on("PUT", "business/accept", &ServiceApplicationService::save, int(Call::Save));
    on("POST", "business/accept/{id}", &ServiceApplicationService::update);
    on("GET", "business/accept/{id}", &ServiceApplicationService::fetch);
    on("GET", "business/acceptlist/{id}", &ServiceApplicationService::list);
    on("POST", "business/pic/{id}", &ServiceApplicationService::picture, int(Call::Picture));
    on("GET", "business/image/{id}", &ServiceApplicationService::image);
    on("GET", "newbusi/reqconsinfo/{consno}", &ServiceApplicationService::consInform);
    on("PUT", "newbusi/buyreq/{consno}", &ServiceApplicationService::netBuy, int(Call::NetBuy));
    // The agreement of the online-purchase application, on the mobile web site.
    service.route("GET", QStringLiteral("/wxlh/xy.html"), [](const Request&) {
        return Reply::html(QStringLiteral(
            "<html><head><meta charset=\"utf-8\"><title>网上购电协议</title></head><body>"
            "<h3>网上购电（远程充值）服务协议</h3>"
            "<p>一、用户申请开通网上购电后，可通过本应用为已绑定的用电户号购电，购电金额经供电企业确认后远程充值到电能表。</p>"
            "<p>二、用户应保证申请资料真实、准确；资料变更时应及时办理变更。</p>"
            "<p>三、电能表剩余电量不足时，供电企业将按约定方式提醒用户，用户应及时购电。</p>"
            "</body></html>").toUtf8());
    });
}

namespace {
const Region* regionOf(const QString& code) {
    for (const Region& r : kRegions)
        if (QLatin1String(r.code) == code) return &r;
    return nullptr;
}
} // namespace

QString ServiceApplicationService::regionName(const QString& code) {
    const Region* r = regionOf(code);
    // An unknown code gives an empty name.
    return r ? QString::fromUtf8(r->name) : QString();
}

QString ServiceApplicationService::regionParent(const QString& code) {
    const Region* r = regionOf(code);
    return r ? QString::fromUtf8(r->parent) : QString();
}

const QList<ServiceApplicationService::Application>& ServiceApplicationService::applications(const QString& phone) const {
    static const QList<Application> none;
    const auto it = applications_.constFind(phone);
    // Phones with no filings share one static empty list. The reference into applications_ may not
    // survive a later filing for any phone.
    return it == applications_.constEnd() ? none : it.value();
}

QString ServiceApplicationService::phoneOf(const Request& r) const {
    // An empty phone means no live session, which every handler answers with sessionisold.
    return SessionBook::of(*service_).accountOf(r);
}

std::optional<QHash<QString, QString>> ServiceApplicationService::decipherContent(const Request& r) const {
    // A body that fails to decrypt and one with bad XML both give nullopt, which the handlers
    // report as parametererror.
    const auto plain = ServiceCipher::decryptBase64(account_->cipherKey(), account_->cipherIv(), r.body);
    if (!plain) return std::nullopt;
    return readContent(*plain);
}

// Signed with the region-list digest (no login needed, the district form of entries) or
// with a live session key (the value form).
Reply ServiceApplicationService::regions(const Request& r) {
    const QString type = r.params.value("type"), code = r.params.value("code");
    const QString key = QString::fromUtf8(r.header("session_key"));
    // In the signed form, session_key holds the MD5 of the prefix, type and code: for type 03 and
    // code 990100, the digest of the prefix followed by "03990100". No login is needed then.
    const bool signedList = key == ServiceCipher::md5Hex((kRegionPrefix + type + code).toUtf8());
    if (!signedList && phoneOf(r).isEmpty()) return result(QStringLiteral("sessionisold"));
    // The type is checked after the session, so an unsigned request without a session gets
    // sessionisold even when its type is wrong.
    if (type != QLatin1String("02") && type != QLatin1String("03") && type != QLatin1String("04"))
        return result(QStringLiteral("parametererror"));
    XmlReply reply(QStringLiteral("succeed"));
    reply.open(QStringLiteral("addr"));
    for (const Region& region : kRegions) {
        // Only direct children at that level are listed: type 03 under 990000 lists nothing,
        // because districts have cities as parents.
        if (QLatin1String(region.level) != type || QLatin1String(region.parent) != code) continue;
        // The signed list (the region requests of the forms) names its entries "entity".
        reply.open(signedList ? QStringLiteral("entity") : QStringLiteral("item"));
        if (signedList) {
            reply.add(QStringLiteral("district_no"), QString::fromUtf8(region.code))
                .add(QStringLiteral("district_name"), QString::fromUtf8(region.name))
                .add(QStringLiteral("district_type"), type)
                .add(QStringLiteral("org_no"), QString::fromUtf8(region.orgNo));
        } else {
            reply.add(QStringLiteral("value"), QString::fromUtf8(region.code))
                .add(QStringLiteral("name"), QString::fromUtf8(region.name))
                .add(QStringLiteral("code_type"), type);
        }
        reply.close();
    }
    reply.close();
    return reply.reply();
}

Reply ServiceApplicationService::codeTables(const Request& r) {
    // Needs a live session but no signcode.
    if (phoneOf(r).isEmpty()) return result(QStringLiteral("sessionisold"));
    XmlReply reply(QStringLiteral("succeed"));
    reply.open(QStringLiteral("props"));
    for (const Code& c : kCodes)
        reply.open(QStringLiteral("prop"))
            .add(QStringLiteral("prop_type_list"), QString::fromUtf8(c.code))
            .add(QStringLiteral("prop_type"), QString::fromUtf8(c.type))
            .add(QStringLiteral("prop_list_name"), QString::fromUtf8(c.name))
            .close();
    reply.close();
    return reply.reply();
}

Reply ServiceApplicationService::save(const Request& r) {
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    const auto fields = decipherContent(r);
    if (!fields) return result(QStringLiteral("parametererror"));
    for (const char* name : kApplicationElements)
        if (!fields->contains(QString::fromLatin1(name))) return result(QStringLiteral("parametererror"));
    const QString key = QString::fromUtf8(r.header("session_key"));
    // The signcode is the MD5 of the session key, mobile, cert_no and the new-application salt.
    const QString sign = ServiceCipher::md5Hex(
        (key + fields->value("mobile") + fields->value("cert_no") + kNewSalt).toUtf8());
    if (QString::fromLatin1(r.header("signcode")) != sign) return result(QStringLiteral("parametererror"));
    // Only operate_status "01" files an application.
    if (fields->value("operate_status") != QLatin1String("01")) return result(QStringLiteral("parametererror"));
    const Application& a = file(phone, *fields);
    // With bareSave_ set, the application is still filed, but the reply leaves out its numbers.
    if (bareSave_) return result(QStringLiteral("succeed"));
    return XmlReply(QStringLiteral("succeed"))
        .open(QStringLiteral("bussiness"))
        .add(QStringLiteral("bussid"), a.bussid)
        .add(QStringLiteral("appno"), a.appno)
        .close()
        .reply();
}

const ServiceApplicationService::Application& ServiceApplicationService::file(const QString& phone,
                                                                              const QHash<QString, QString>& fields) {
    const QString created =
        createTime_.isEmpty() ? ServiceDouble::now().toString(QStringLiteral("yyyyMMddHHmmss")) : createTime_;
    // bussid is 7000 plus the counter, and appno is the fixed prefix with the counter padded to
    // six digits. With the counter at 1 this gives bussid 7001. The counter is shared by all
    // phones.
    applications_[phone] << Application{fields, QString::number(7000 + nextNumber_),
                                        QStringLiteral("SQ2024%1").arg(nextNumber_, 6, 10, QLatin1Char('0')), created, {}};
    ++nextNumber_;
    // The returned reference points into the phone's list.
    return applications_[phone].last();
}

QString ServiceApplicationService::fileAgain(const QString& phone, const QString& bussid) {
    const QList<Application>& filed = applications(phone);
    const auto standing =
        std::find_if(filed.cbegin(), filed.cend(), [&](const Application& a) { return a.bussid == bussid; });
    // An unknown bussid files nothing and gives an empty string.
    if (standing == filed.cend()) return QString();
    // The fields are copied because file appends to the same list, which may move its elements
    // away from standing.
    const QHash<QString, QString> fields = standing->fields; // the list grows below
    return file(phone, fields).bussid;
}

Reply ServiceApplicationService::update(const Request& r) {
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    const auto fields = decipherContent(r);
    if (!fields) return result(QStringLiteral("parametererror"));
    const QString id = r.params.value("id");
    const QString key = QString::fromUtf8(r.header("session_key"));
    // The signcode is the MD5 of the session key, the id path parameter, cert_no and the update
    // salt.
    if (QString::fromLatin1(r.header("signcode")) !=
        ServiceCipher::md5Hex((key + id + fields->value("cert_no") + kUpdateSalt).toUtf8()))
        return result(QStringLiteral("parametererror"));
    // operator[] makes an empty list for a phone with no filings, so the loop simply finds
    // nothing.
    for (Application& a : applications_[phone])
        if (a.bussid == id) {
            // The new field set replaces the old one whole: absent fields are dropped, and no
            // required elements are checked.
            a.fields = *fields;
            return result(QStringLiteral("succeed"));
        }
    return result(QStringLiteral("parametererror"));
}

Reply ServiceApplicationService::list(const Request& r) {
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    const QString key = QString::fromUtf8(r.header("session_key"));
    // Signed with the id path parameter and the fetch salt, yet the list holds every application
    // of the phone, whatever the id.
    if (QString::fromLatin1(r.header("signcode")) !=
        ServiceCipher::md5Hex((key + r.params.value("id") + kFetchSalt).toUtf8()))
        return result(QStringLiteral("parametererror"));
    XmlReply reply(QStringLiteral("succeed"));
    reply.open(QStringLiteral("bussiness"));
    for (const Application& a : applications(phone))
        reply.open(QStringLiteral("entity"))
            .add(QStringLiteral("bussid"), a.bussid)
            .add(QStringLiteral("reason"), a.fields.value("reason"))
            .add(QStringLiteral("createtime"), a.createtime)
            .add(QStringLiteral("cons_name"), a.fields.value("cons_name"))
            .add(QStringLiteral("mobile"), a.fields.value("mobile"))
            .add(QStringLiteral("appno"), a.appno)
            .close();
    reply.close();
    return reply.reply();
}

Reply ServiceApplicationService::fetch(const Request& r) {
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    const QString id = r.params.value("id"), key = QString::fromUtf8(r.header("session_key"));
    // Uses the same salt as the list.
    if (QString::fromLatin1(r.header("signcode")) != ServiceCipher::md5Hex((key + id + kFetchSalt).toUtf8()))
        return result(QStringLiteral("parametererror"));
    for (const Application& a : applications(phone)) {
        if (a.bussid != id) continue;
        XmlReply reply(QStringLiteral("succeed"));
        reply.open(QStringLiteral("bussiness"));
        // Every stored field is echoed as an element, in QHash iteration order, which is not
        // fixed.
        for (auto it = a.fields.begin(); it != a.fields.end(); ++it) reply.add(it.key(), it.value());
        reply.add(QStringLiteral("bussid"), a.bussid).add(QStringLiteral("appno"), a.appno).close();
        return reply.reply();
    }
    return result(QStringLiteral("parametererror"));
}

// The photograph: Base64 text of a JPEG; "add" for the first one, "update" to replace it.
Reply ServiceApplicationService::picture(const Request& r) {
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    const QByteArray type = r.header("type");
    // Any character outside Base64 fails the decoding, and the decoded bytes must start with the
    // JPEG start marker FF D8.
    const auto jpeg = QByteArray::fromBase64Encoding(r.body, QByteArray::AbortOnBase64DecodingErrors);
    if (!jpeg || !jpeg.decoded.startsWith("\xFF\xD8") || (type != "add" && type != "update"))
        return result(QStringLiteral("parametererror"));
    for (Application& a : applications_[phone])
        if (a.bussid == r.params.value("id")) {
            // "add" is accepted only while there is no picture and "update" only once there is
            // one; a mismatch gives parametererror.
            if ((type == "add") != a.picture.isEmpty()) return result(QStringLiteral("parametererror"));
            a.picture = jpeg.decoded;
            return result(QStringLiteral("succeed"));
        }
    return result(QStringLiteral("parametererror"));
}

Reply ServiceApplicationService::image(const Request& r) {
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    for (const Application& a : applications(phone))
        if (a.bussid == r.params.value("id") && !a.picture.isEmpty())
            return Reply::text(givesBack_ ? givesBack_(a.picture) : a.picture.toBase64());
    // No photograph: a short reply (100 bytes or fewer), as the service gives.
    return result(QStringLiteral("nopic"));
}

Reply ServiceApplicationService::consInform(const Request& r) {
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    const QString consNo = r.params.value("consno");
    // The binding is checked first, so a bound number outside the demo set gets systemerror rather
    // than consnonotbinded.
    if (!account_->boundConsNos(phone).contains(consNo)) return result(QStringLiteral("consnonotbinded"));
    for (const ConsInfo& c : kConsInfo) {
        if (QLatin1String(c.consNo) != consNo) continue;
        return XmlReply(QStringLiteral("succeed"))
            .open(QStringLiteral("consinfo"))
            .add(QStringLiteral("cons_no"), consNo)
            .add(QStringLiteral("cons_name"), QString::fromUtf8(c.name))
            .add(QStringLiteral("certinfo"), QString::fromUtf8(c.cert))
            .add(QStringLiteral("cert_type_code"), QString::fromUtf8(c.certCode))
            .add(QStringLiteral("detailaddr"), QString::fromUtf8(c.addr))
            .add(QStringLiteral("structaddrcode"), QString::fromUtf8(c.codes))
            .add(QStringLiteral("structaddr"), QString::fromUtf8(c.names))
            .add(QStringLiteral("tel"), QString::fromUtf8(c.tel))
            .add(QStringLiteral("contact_name"), QString::fromUtf8(c.contact))
            .close()
            .reply();
    }
    return result(QStringLiteral("systemerror"));
}

Reply ServiceApplicationService::netBuy(const Request& r) {
    const QString phone = phoneOf(r);
    // The online-purchase request has its own reply shapes: its sessionisold carries state 0.
    if (phone.isEmpty()) return XmlReply(QStringLiteral("sessionisold")).add(QStringLiteral("state"), "0").reply();
    const QString consNo = r.params.value("consno");
    if (!account_->boundConsNos(phone).contains(consNo))
        return XmlReply(QStringLiteral("consnonotbinded")).add(QStringLiteral("info"), QStringLiteral("用户未绑定")).reply();
    const auto fields = decipherContent(r);
    // Only the presence of the tel header is required; it may be empty.
    if (!fields || !r.hasHeader("tel")) return result(QStringLiteral("parametererror"));
    for (const char* name : kNetBuyElements)
        if (fields->value(QString::fromLatin1(name)).isEmpty() || fields->value(QString::fromLatin1(name)) == "(null)")
            return XmlReply(QStringLiteral("failed")).add(QStringLiteral("info"), QStringLiteral("申请资料不完整")).reply();
    // Only the operating province 990000 is accepted.
    if (fields->value("province") != QLatin1String("990000")) return result(QStringLiteral("parametererror"));
    netBuys_ << NetBuy{consNo, QString::fromUtf8(r.header("tel")), *fields};
    // Records status "00" at the account service for this customer number.
    account_->setRequestStatus(consNo, QStringLiteral("00")); // under way
    return XmlReply(QStringLiteral("succeed"))
        .add(QStringLiteral("info"), QStringLiteral("申请已受理"))
        .add(QStringLiteral("state"), QStringLiteral("01"))
        .reply();
}

ServiceApplicationService* installServiceApplicationService(ServiceDouble& service) {
    // Reuses an installed AccountService, or installs one, so the decryption key and bound numbers
    // come from the one account service on the double.
    AccountService* account = service.findChild<AccountService*>();
    if (!account) account = installAccountService(service);
    return new ServiceApplicationService(service, *account);
}

} // namespace sd
