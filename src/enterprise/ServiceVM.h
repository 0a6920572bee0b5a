#pragma once
#include <QList>
#include <functional>
#include "CityModel.h"
#include "PowerCutModel.h"

class QObject;

// The service tab's requests: the chosen customer's power cuts (enterprise service) and a
// region list (personal REST service, signed with the region-list digest; no login needed).
class ServiceVM {
public:
    static constexpr const char* kPowerCutPath = "/one_key/powercut.do";
    static constexpr const char* kCityFailure = "请求城市数据失败!";
    using Failure = std::function<void(const QString&)>;

    static void getPowerCutInfo(std::function<void(const QList<PowerCutModel>&)> success, Failure failure,
                                QObject* context);
    // type "02" cities of a province, "03" districts of a city; code: the parent region.
    static void getCitys(const QString& code, const QString& type, std::function<void(const QList<CityModel>&)> success,
                         Failure failure, QObject* context);
    // The regions of a reply: nothing unless "result" is "succeed" and "addr" holds entities.
    static std::optional<QList<CityModel>> parseCitys(const QByteArray& body);
};
