/*
 * Checks a weather-service reply and takes out the panel texts. The body must be valid UTF-8 and
 * parse as a JSON object, with errMsg equal to "success" and an object retData. describe turns any
 * JSON value into text, both for the status check and for the fields.
 */
#include "QXWeatherReport.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

QString QXWeatherReport::describe(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    // Fifteen significant digits: 21 gives "21" and 21.5 gives "21.5".
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', 15);
    // Booleans become "1" or "0", so an errMsg of true never equals "success".
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Null: return QStringLiteral("<null>");
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Undefined: break;
    }
    return {};
}

std::optional<QXWeatherReport> QXWeatherReport::fromReply(const QByteArray& body) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(body);
    // Invalid UTF-8 is rejected before JSON parsing. The decoded text is encoded again because
    // fromJson takes bytes.
    if (utf8.hasError()) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject reply = doc.object();
    // A missing errMsg gives a null string, which fails the success check.
    const QString status = reply.contains(QLatin1String("errMsg")) ? describe(reply.value(QLatin1String("errMsg"))) : QString();
    if (status != QLatin1String("success")) return std::nullopt;
    const QJsonValue data = reply.value(QLatin1String("retData"));
    if (!data.isObject()) return std::nullopt;
    const QJsonObject ret = data.toObject();

    QXWeatherReport report;
    // Only the presence of the city key matters; the panel always shows the home city's name.
    if (ret.contains(QLatin1String("city"))) report.city = QString::fromUtf8(kHomeCity);
    if (ret.contains(QLatin1String("temp"))) {
        report.temp = describe(ret.value(QLatin1String("temp")));
        // The degree mark is set only together with a temperature.
        report.order = QStringLiteral("o");
    }
    if (ret.contains(QLatin1String("weather"))) report.weather = describe(ret.value(QLatin1String("weather")));
    // A retData without any of the three keys still gives a report, with every field empty.
    return report;
}
