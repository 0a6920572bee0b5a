/*
 * Stands in for an outside weather API. The constructor publishes this double's address and key in
 * the service's deployment strings and registers a GET route whose handler is answer. answer
 * checks the apikey header first and then the cityname query item against the city field. It then
 * builds a compact JSON reply carrying errNum, errMsg and retData. city, weather and temp are
 * public fields read on every request, so a test that changes them sees the change on the next
 * call.
 */
#include "WeatherService.h"
#include <QJsonDocument>
#include <QJsonObject>
#include "ServiceDouble.h"

namespace sd {

const QString WeatherService::kAddressKey =
    QStringLiteral("http://apis.weather.example/apistore/weatherservice/cityname");
const QString WeatherService::kKeyKey = QStringLiteral("d2a95c07e1b84f36a0c7e9d21f58b4c3");
const QString WeatherService::kPath = QStringLiteral("/apistore/weatherservice/cityname");
const QString WeatherService::kApiKey = QStringLiteral("6b4aac51e8d3e3699d936e1f6003c33f");

namespace {
// Wraps Reply::json and then overrides the status, because the key failures must come back as 401
// rather than the default.
Reply json(int status, const QJsonObject& body) {
    Reply r = Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
    r.status = status;
    return r;
}
} // namespace

WeatherService::WeatherService(ServiceDouble& service)
    : QObject(&service), city(QStringLiteral("溪州")), weather(QStringLiteral("多云")), temp(QStringLiteral("23")) {
    // The address is the double's own base URL plus kPath, so clients configured from the strings
    // table call the route registered below.
    service.setDeploymentString(kAddressKey, service.baseUrl() + kPath);
    service.setDeploymentString(kKeyKey, kApiKey);
    service.route("GET", kPath, [this](const Request& r) { return answer(r); });
}

Reply WeatherService::answer(const Request& request) const {
    const QByteArray key = request.header("apikey");
    // An empty or absent header gives errNum 300101 and a present but different key gives 300202;
    // testing emptiness first keeps a missing key from being reported as invalid.
    if (key.isEmpty())
        return json(401, {{"errNum", 300101}, {"errMsg", "User authorization failed: missing apikey."}});
    if (QString::fromLatin1(key) != kApiKey)
        return json(401, {{"errNum", 300202}, {"errMsg", "Invalid apikey."}});
    // An unknown city still answers HTTP 200, signalling the failure only through errNum -1 and an
    // empty retData object.
    if (request.queryItem(QStringLiteral("cityname")) != city)
        return json(200, {{"errNum", -1}, {"errMsg", "city not found"}, {"retData", QJsonObject()}});
    // Only city, weather and temp vary; every other field is fixed.
    const QJsonObject data{{"city", city},         {"pinyin", "xizhou"},  {"citycode", "101250601"},
                           {"date", "26-06-15"},   {"time", "10:00"},     {"weather", weather},
                           {"temp", temp},         {"l_tmp", "19"},       {"h_tmp", "27"},
                           {"WD", "东南风"},       {"WS", "3-4级"},       {"sunrise", "05:21"},
                           {"sunset", "19:12"}};
    return json(200, {{"errNum", 0}, {"errMsg", "success"}, {"retData", data}});
}

WeatherService* installWeatherService(ServiceDouble& service) { return new WeatherService(service); }

} // namespace sd
