/*
 * Implements the wire format of the enterprise service. readEnterpriseEnvelope parses and checks
 * the form-encoded "params" envelope. enterpriseRoute registers a POST under kEnterprisePath that
 * refuses an unreadable or non-"ios" envelope and otherwise hands the envelope to the route's
 * handler. enterpriseReply turns the handler's {code, msg, data} object into Base64 DES cipher
 * text. The key is the fixed reply word, and the initialisation vector is looked up in the
 * double's deployment strings on every call, so changing "QXCipherIV" changes enciphering and
 * deciphering alike.
 */
#include "EnterpriseService.h"
#include <QJsonDocument>
#include "CoreServices.h"
#include "ServiceCipher.h"

namespace sd {

namespace {
QByteArray replyKey() { return QByteArray(kEnterpriseReplyWord); }
QByteArray iv(const ServiceDouble& service) {
    const QString shared = service.deploymentStrings().value("QXCipherIV", kCipherIvHex);
    return QByteArray::fromHex(shared.toLatin1());
}
}

std::optional<EnterpriseEnvelope> readEnterpriseEnvelope(const Request& request) {
    // The service reads its form fields only from a form-encoded body, as a servlet does.
    const QByteArray type = request.header("Content-Type").split(';').value(0).trimmed().toLower();
    if (type != "application/x-www-form-urlencoded") return std::nullopt;
    if (!request.body.contains("params=")) return std::nullopt;
    const QString params = request.formField("params");
    const QJsonDocument doc = QJsonDocument::fromJson(params.toUtf8());
    if (!doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    if (!o.value("client_type").isString() || !o.value("account_id").isString() || !o.contains("data"))
        return std::nullopt;
    const QJsonValue data = o.value("data");
    // Numbers, booleans, null and any non-empty text are refused as data.
    if (!data.isObject() && !data.isArray() && data != QJsonValue(QString(""))) return std::nullopt;
    return EnterpriseEnvelope{o.value("client_type").toString(), o.value("account_id").toString(), data,
                              params.toUtf8()};
}

QByteArray encipherEnterpriseReply(const ServiceDouble& service, const QJsonObject& reply) {
    const auto cipher = ServiceCipher::desEncrypt(replyKey(), iv(service), QJsonDocument(reply).toJson(QJsonDocument::Compact));
    // A failed encipher gives an empty body rather than an error.
    return cipher ? cipher->toBase64() : QByteArray();
}

std::optional<QJsonObject> decipherEnterpriseReply(const ServiceDouble& service, const QByteArray& body) {
    const auto plain = ServiceCipher::desDecrypt(replyKey(), iv(service), QByteArray::fromBase64(body));
    if (!plain) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*plain);
    if (!doc.isObject()) return std::nullopt;
    return doc.object();
}

Reply enterpriseReply(const ServiceDouble& service, const QJsonObject& reply) {
    return Reply::text(encipherEnterpriseReply(service, reply));
}

QJsonObject enterpriseOk(const QJsonValue& data) { return {{"code", 0}, {"msg", "成功"}, {"data", data}}; }
QJsonObject enterpriseRefused(const QString& msg) { return {{"code", 1}, {"msg", msg}, {"data", ""}}; }

void enterpriseRoute(ServiceDouble& service, const QString& path, EnterpriseHandler handler) {
    service.route("POST", QString(kEnterprisePath) + path, [&service, handler = std::move(handler)](const Request& r) {
        const auto envelope = readEnterpriseEnvelope(r);
        // Account and customer checks belong to the handler; this gate only refuses a bad envelope
        // or client type, and in that case the handler is never called.
        if (!envelope || envelope->clientType != "ios")
            return enterpriseReply(service, enterpriseRefused(QStringLiteral("参数错误")));
        return enterpriseReply(service, handler(*envelope, r));
    });
}

void installEnterpriseService(ServiceDouble& service) {
    service.setDeploymentString("http://qy.power.example:8082/hyd_qy", service.baseUrl() + kEnterprisePath);
    service.setDeploymentString("QXEnterpriseReplyWord", kEnterpriseReplyWord);
}

} // namespace sd
