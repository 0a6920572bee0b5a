#pragma once
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include "QXHttpClient.h"

// The enterprise edition's JSON requests, and the shared client of the personal REST
// service that some pages use directly.
//
// Enterprise: post() sends one form field "params" holding the JSON envelope
// {"client_type": "ios", "account_id": <enterprise phone>, "data": <parameters or "">} to the
// enterprise base followed by the path. The reply body is Base64 text of the DES cipher
// (QXCipher) of a JSON object {code, msg, data} under the key made from the strings-table word
// "QXEnterpriseReplyWord" (8 lower-case letters). code 0 (or absent, or "0") calls success
// with data; any other code calls failure with msg; a transport failure (no answer, time-out,
// HTTP error) calls failure with QXTool::kNetworkFailureText; a reply that does not decipher or is not
// a JSON object calls failure.
//
//   QXHttpHelper::post("/elec_pq/getEletype.do", QJsonObject{{"cons_no", consNo}},
//       [](const QJsonValue& data) { ... }, [](const QString& message) { ... }, this);
//
// Every request has an owner (`context`): blocks run on the main thread, never after the
// owner is destroyed, and the transfer ends with it.
class QXHttpHelper {
public:
    using Success = std::function<void(const QJsonValue& data)>;
    using Failure = std::function<void(const QString& message)>;

    // The enterprise client: whole addresses, form content type, 20 s.
    static const QXHttpClient& shareHelper();
    // The personal REST client: paths relative to the REST base, header "session_key" with the
    // enterprise session's current key (none when it has none), 20 s.
    static const QXHttpClient& shareManager();

    // {"params": <the envelope as pretty-printed JSON text>}; null or undefined parameters send "".
    static QVariantMap params(const QJsonValue& parameters);
    static void post(const QString& path, const QJsonValue& parameters, Success success, Failure failure,
                     QObject* context);

    // Asks for the SMS check code that binds a customer number; tells the customer the
    // outcome by an alert and its caller nothing. The request dies with `owner` (its page).
    static void nh_getBindCodeWithConson(const QString& consNo, const QString& sign, QObject* owner);
    // The payment channel codes of a supply organisation, in the reply's order.
    static void getBuyChannelsWithCons_org(const QString& orgNo, std::function<void(const QStringList&)> success,
                                           Failure failure, QObject* context);

    // The enterprise base: the strings-table entry keyed by the default address itself.
    static QString enterpriseBase();
    static constexpr const char* kDefaultEnterpriseBase = "http://qy.power.example:8082/hyd_qy";

    // Texts given to failure blocks.
    static constexpr const char* kUnreadableReply = "服务器返回的数据无法识别";
    static constexpr const char* kNoChannels = "暂未获取到支持的支付方式！";
    static constexpr const char* kChannelsUnreachable = "链接服务器失败,请稍后再试!";

    // Reads a deciphered enterprise reply and calls the matching block (exposed for tests).
    static void handleEnterpriseReply(const QXHttpResult& result, const Success& success, const Failure& failure);
    // The reply-key text: Base64 of the reply word's UTF-8 bytes.
    static QString enterpriseReplyKey();

private:
    static QString bindCodeAlertText(const QByteArray& body);
};
