#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>
#include "ServiceDouble.h"

namespace sd {

// The enterprise JSON service: every call is a POST to "/hyd_qy" + path with one form field
// "params" holding the JSON envelope {"client_type", "account_id", "data"}; every answer is the
// Base64 text of the DES cipher of {"code", "msg", "data"} under the reply key (the 8 bytes of
// the reply word), with the shared initialisation vector.
struct EnterpriseEnvelope {
    QString clientType;
    QString accountId;
    QJsonValue data;     // an object, a list, or the empty text "" when the caller gave nothing
    QByteArray rawParams; // the "params" text as received
};

// Answers one enterprise path (e.g. "/elec_pq/getEletype.do"); the handler returns the
// {code, msg, data} object to encipher. An envelope that does not read is answered with
// code 1 "参数错误" before the handler is asked.
using EnterpriseHandler = std::function<QJsonObject(const EnterpriseEnvelope&, const Request&)>;
void enterpriseRoute(ServiceDouble& service, const QString& path, EnterpriseHandler handler);
// The two answers: code 0 "成功" with the data, and code 1 with the reason and no data.
QJsonObject enterpriseOk(const QJsonValue& data);
QJsonObject enterpriseRefused(const QString& msg);

// Reads the envelope of a request; nothing when the body is not form-encoded, or "params"
// is missing or not the envelope.
std::optional<EnterpriseEnvelope> readEnterpriseEnvelope(const Request& request);
// The enciphered reply of an object, and the object of an enciphered reply (for checks), with
// the initialisation vector the service publishes ("QXCipherIV", shared with the account service).
Reply enterpriseReply(const ServiceDouble& service, const QJsonObject& reply);
QByteArray encipherEnterpriseReply(const ServiceDouble& service, const QJsonObject& reply);
std::optional<QJsonObject> decipherEnterpriseReply(const ServiceDouble& service, const QByteArray& body);

inline constexpr const char* kEnterpriseReplyWord = "mqzvtrke"; // "QXEnterpriseReplyWord"
inline constexpr const char* kEnterprisePath = "/hyd_qy";

// Publishes the enterprise base address and reply word.
void installEnterpriseService(ServiceDouble& service);

} // namespace sd
