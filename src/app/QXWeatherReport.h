#pragma once
#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>

// The weather panel's texts from a reply of the outside weather service: a JSON
// object whose "errMsg" is "success" and whose "retData" object carries "city",
// "temp" and "weather". Anything else is no report, and the panel stays as it was.
struct QXWeatherReport {
    QString city;    // the home city's name when the reply names a city, else empty
    QString temp;    // the temperature, empty when the reply has none
    QString order;   // the degree mark beside it, "o" with a temperature
    QString weather; // the weather text, empty when the reply has none

    static constexpr const char* kHomeCity = "溪州";

    static std::optional<QXWeatherReport> fromReply(const QByteArray& body);
    // A JSON value as text, the way the service's values are shown ("%@").
    static QString describe(const QJsonValue& value);
};
