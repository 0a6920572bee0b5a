/*
 * Stands in for the payment platform's order-signing endpoint. Installing it points the
 * application's built-in platform address at this double and routes the signing POST. The handler
 * pulls the pipe-separated text out of the raw form body, checks that it has ten values and
 * answers with signatureOf's MD5. received reads the same texts back from the double's request
 * log, in order, so tests can see what the application sent.
 */
#include "OrderSigningService.h"
#include <QJsonDocument>
#include <QJsonObject>
#include "ServiceCipher.h"
#include "ServiceDouble.h"

namespace sd {

const QString OrderSigningService::kPlatformKey = QStringLiteral("http://pay.power.example");

namespace {
const char* kPath = "/shopmobilepay/rest/consumemob/sign";
const QString kWord = QStringLiteral("platformsign");

// The SIGNDATA member is left out entirely when no signature is given, so every refusal carries an
// empty data object.
Reply answer(const char* code, const QString& signature) {
    QJsonObject data;
    if (!signature.isEmpty()) data.insert(QStringLiteral("SIGNDATA"), signature);
    const QJsonObject reply{{"header", QJsonObject{{"repcd", QLatin1String(code)}}}, {"data", data}};
    return Reply::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// The body is "data=" and the JSON as it stands: the platform decodes nothing, so an
// encoded body is no JSON to it.
QString signingText(const Request& r) {
    // A body without the prefix gives an empty text, and received still lists an entry for that
    // request, so its positions stay aligned with the requests.
    if (!r.body.startsWith("data=")) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(r.body.mid(5));
    // Any missing level (not JSON, no "data" object, no SIGNDATA string) ends in an empty string
    // rather than an error.
    return doc.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("SIGNDATA")).toString();
}
} // namespace

// The platform word is appended after the text before hashing, so a test can recompute the
// expected signature from the text alone.
QString OrderSigningService::signatureOf(const QString& text) { return ServiceCipher::md5Hex((text + kWord).toUtf8()); }

QStringList OrderSigningService::received(ServiceDouble& service) {
    QStringList out;
    for (const Request& r : service.requestsTo(QLatin1String(kPath))) out << signingText(r);
    return out;
}

void installOrderSigningService(ServiceDouble& service) {
    service.setDeploymentString(OrderSigningService::kPlatformKey, service.baseUrl());
    service.route("POST", QLatin1String(kPath), [](const Request& r) {
        if (!r.header("Content-Type").startsWith("application/x-www-form-urlencoded")) return answer("MCA00001", {});
        const QString text = signingText(r);
        // An empty text splits into one piece and "a|b" into two, so both are refused like any
        // text that is not exactly ten values.
        if (text.split(QLatin1Char('|')).size() != 10) return answer("MCA00001", {});
        return answer("MCA00000", OrderSigningService::signatureOf(text));
    });
}

} // namespace sd
