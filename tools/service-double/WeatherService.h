#pragma once
#include <QObject>
#include <QString>

namespace sd {

class ServiceDouble;
struct Request;
struct Reply;

// The outside weather service: GET of the city-name path with the query "cityname=" and
// the percent-encoded city, the service key in the header "apikey"; a JSON reply with
// "errNum", "errMsg" ("success" when the call worked) and "retData" (the city's weather).
// A missing or wrong key and an unknown city are answered as the service does.
class WeatherService : public QObject {
    Q_OBJECT
public:
    static const QString kAddressKey; // strings-table key: the service's whole address
    static const QString kKeyKey;     // strings-table key of the service key
    static const QString kPath;       // "/apistore/weatherservice/cityname"
    static const QString kApiKey;     // the key this double hands out and checks

    explicit WeatherService(ServiceDouble& service);

    // The weather it reports for the one city it knows (tests may change it).
    QString city;
    QString weather;
    QString temp;

private:
    Reply answer(const Request& request) const;
};

WeatherService* installWeatherService(ServiceDouble& service);

} // namespace sd
