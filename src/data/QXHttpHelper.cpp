/*
 * Sends enterprise requests as one percent-encoded form field that holds a JSON envelope, then
 * deciphers and reads the reply into the caller's success or failure block. It also issues two
 * personal REST calls whose XML replies are flattened into name-to-text fields. Two clients are
 * built on first use and shared afterwards. The enterprise one has no base and a fixed form
 * content type. The REST one resolves paths against restBase and adds the current session key to
 * every request.
 */
#include "QXHttpHelper.h"
#include <cmath>
#include <optional>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include "QXCipher.h"
#include "QXNetRequest.h"
#include "QXNetwork.h"
#include "QXTool.h"
#include "QXUserDefault.h"
#include "QXXmlDocument.h"
#include "Strings.h"

namespace {
const char* kReplyWordKey = "QXEnterpriseReplyWord";

// "code" as the service writes it: an integer or a numeric text; absent reads as 0.
// Anything else (a fraction, a word, true, null, an object) is no code at all.
std::optional<qint64> replyCode(const QJsonValue& code) {
    // An absent code counts as 0, that is, success; a present null is no code.
    if (code.isUndefined()) return 0;
    if (code.isDouble()) {
        const double v = code.toDouble();
        // A number must be whole and at most 9e15 in size, below 2^53, where a double still holds
        // every integer: 3.0 gives 3, and 2.5 gives no code.
        if (v != std::floor(v) || std::abs(v) > 9.0e15) return std::nullopt;
        return qint64(v);
    }
    if (!code.isString()) return std::nullopt;
    // Text may have surrounding spaces and a sign, with at most 18 digits so toLongLong cannot
    // overflow: " -7 " gives -7, and "0x1" gives no code.
    static const QRegularExpression numeric(QStringLiteral("^\\s*([+-]?\\d{1,18})\\s*$"));
    const auto m = numeric.match(code.toString());
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toLongLong();
}

QString jsonText(const QJsonValue& value) {
    if (value.isString()) return value.toString();
    // An absent or null msg reads as empty, which leads the caller to its generic text. Numbers
    // and booleans take QVariant's text form.
    if (value.isUndefined() || value.isNull()) return QString("");
    return value.toVariant().toString();
}

QHash<QString, QString> replyFields(const QByteArray& body) {
    const QXXmlDocument doc = QXXmlDocument::parse(body);
    // A parse failure is only logged; the fields are still read from doc.root().
    if (!doc.isValid()) qCDebug(qxNet) << "reply is not XML:" << doc.errorString();
    const auto fields = doc.root().childTexts();
    // The call's status word and size only: the fields may carry check codes or personal data.
    qCDebug(qxNet) << "reply:" << fields.value(QStringLiteral("result")) << fields.size() << "fields" << body.size() << "bytes";
    return fields;
}
}

const QXHttpClient& QXHttpHelper::shareHelper() {
    // With no base provider, enterprise addresses must be whole, which is why post() prepends
    // enterpriseBase itself.
    static const QXHttpClient client(nullptr, [] {
        return QXHeaderList{{"Content-Type", QString("application/x-www-form-urlencoded; charset=UTF-8")}};
    });
    return client;
}

const QXHttpClient& QXHttpHelper::shareManager() {
    static const QXHttpClient client(&QXNetRequest::restBase, [] {
        const QString key = QXUserDefault::sharedQXUserDefault().sessionKey();
        // A null key sends no header. An empty but non-null key still sends "session_key" with an
        // empty value.
        return key.isNull() ? QXHeaderList() : QXHeaderList{{"session_key", key}};
    });
    return client;
}

QString QXHttpHelper::enterpriseBase() { return pf::Strings::localized(kDefaultEnterpriseBase); }

QString QXHttpHelper::enterpriseReplyKey() {
    // Without the strings-table word the key is empty text, and deciphering is still attempted
    // with it.
    if (!pf::Strings::contains(kReplyWordKey)) return {};
    return QString::fromLatin1(pf::Strings::localized(kReplyWordKey).toUtf8().toBase64());
}

QVariantMap QXHttpHelper::params(const QJsonValue& parameters) {
    const QString phone = QXUserDefault::sharedQXUserDefault().phone();
    QJsonObject envelope{
        {"client_type", "ios"},
        {"account_id", phone.isNull() ? QString("") : phone},
        {"data", (parameters.isNull() || parameters.isUndefined()) ? QJsonValue(QString("")) : parameters},
    };
    // The whole pretty-printed text becomes the single "params" value.
    return {{"params", QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Indented))}};
}

void QXHttpHelper::post(const QString& path, const QJsonValue& parameters, Success success, Failure failure,
                        QObject* context) {
    // The envelope is percent-encoded as one field value, so an "&" or "=" inside the parameters
    // cannot split the form.
    const QByteArray form = "params=" + QUrl::toPercentEncoding(params(parameters).value("params").toString());
    shareHelper().send("POST", enterpriseBase() + path, {}, form, context,
                       [success = std::move(success), failure = std::move(failure)](const QXHttpResult& r) {
                           handleEnterpriseReply(r, success, failure);
                       });
}

void QXHttpHelper::handleEnterpriseReply(const QXHttpResult& result, const Success& success, const Failure& failure) {
    auto fail = [&failure](const QString& message) { if (failure) failure(message); };
    if (!result.ok) {
        // The transport's own words (English, technical) are for the log; the customer reads ours.
        qCDebug(qxNet) << "enterprise request failed:" << result.error;
        return fail(QXTool::kNetworkFailureText);
    }
    // An empty optional means the body did not decipher under the key.
    const auto plain = QXCipher::DecryptDataWithKey(enterpriseReplyKey(), result.body);
    if (!plain) {
        qCDebug(qxNet) << "enterprise reply does not decipher";
        return fail(kUnreadableReply);
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(*plain, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCDebug(qxNet) << "enterprise reply is not a JSON object:" << error.errorString();
        return fail(kUnreadableReply);
    }
    const QJsonObject reply = doc.object();
    qCDebug(qxNet) << "enterprise reply: code" << reply.value(QStringLiteral("code")).toVariant().toString()
                   << plain->size() << "bytes";
    // A value that is no code (nullopt) does not equal 0, so it takes the failure branch like any
    // non-zero code.
    if (replyCode(reply.value("code")) == qint64(0)) {
        if (success) success(reply.value("data"));
    } else {
        // A refusal without words still has to tell the customer something.
        const QString message = jsonText(reply.value("msg")).trimmed();
        // The message is trimmed, so a msg of only spaces also gets the generic network text.
        fail(message.isEmpty() ? QString::fromUtf8(QXTool::kNetworkFailureText) : message);
    }
}


void QXHttpHelper::nh_getBindCodeWithConson(const QString& consNo, const QString& sign, QObject* owner) {
    // Both values are percent-encoded single segments: a consNo of "a/b" becomes "a%2Fb" and
    // cannot add a path level.
    const QString path = "b/" + QXNetRequest::pathSegment(consNo) + "/" + QXNetRequest::pathSegment(sign);
    shareManager().send("GET", path, {}, {}, owner, [](const QXHttpResult& r) {
        // Any transport or HTTP failure shows the fixed no-server alert; only an ok reply's body
        // is read for text.
        QXTool::FailAlertView(r.ok ? bindCodeAlertText(r.body) : QString("未连接到服务器,请稍后再试！"));
    });
}

QString QXHttpHelper::bindCodeAlertText(const QByteArray& body) {
    const auto fields = replyFields(body);
    const QString result = fields.value("result");
    if (result == "sessionisold") return "您的登录已过期，请退出后重新登录！";
    // On success the alert is the "error" field followed by "msg". With error "" and msg "X" it
    // reads "X"; without an error field it reads "短信X".
    if (result == "succeed") return (fields.contains("error") ? fields.value("error") : QString("短信")) + fields.value("msg");
    const QString error = fields.value("error");
    // The error text is used only when something other than spaces remains; an error of "  " falls
    // to the generic text.
    if (fields.contains("error") && !QString(error).remove(' ').isEmpty()) return error;
    return "短信发送失败！请稍后再试！";
}

void QXHttpHelper::getBuyChannelsWithCons_org(const QString& orgNo, std::function<void(const QStringList&)> success,
                                              Failure failure, QObject* context) {
    const QString path = "contentmanage/buychannels/" + QXNetRequest::pathSegment(orgNo);
    shareManager().send("POST", path, {}, {}, context,
                        [success = std::move(success), failure = std::move(failure)](const QXHttpResult& r) {
                            if (!r.ok) {
                                qCDebug(qxNet) << "payment channels:" << r.error;
                                if (failure) failure(kChannelsUnreachable);
                                return;
                            }
                            const auto fields = replyFields(r.body);
                            // Only the exact text "0" succeeds. An absent CODE reads as empty and
                            // fails with kNoChannels.
                            if (fields.value("CODE") != "0") {
                                if (failure) failure(kNoChannels);
                                return;
                            }
                            // "A|B|C" gives three codes in order. A present but empty field gives
                            // one empty entry; an absent field gives an empty list.
                            const QStringList channels = fields.contains("PROP_LIST_NAME")
                                                             ? fields.value("PROP_LIST_NAME").split('|')
                                                             : QStringList();
                            if (success) success(channels);
                        });
}
