#pragma once
#include <QObject>
#include <functional>
#include <optional>
#include "WalkingRoute.h"

namespace qxmap {

// Walking routes from an OSRM-style service ("route/v1/foot/lon,lat;lon,lat?steps=true")
// at the strings-table entry kAddress. The listener hears each search once: the first
// route and error NoError, or no route and the error.
class WalkingRouteSearch : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kAddress = "http://route.map.example/";
    enum Error { NoError = 0, NotFound = 2, NetworkError = 3 };
    using Listener = std::function<void(const std::optional<WalkingRoute>& route, int error)>;

    explicit WalkingRouteSearch(QObject* parent = nullptr);
    void setListener(Listener listener) { listener_ = std::move(listener); }
    void walkingSearch(const GeoCoordinate& from, const GeoCoordinate& to);

    // The first route of a reply; error NotFound for a reply without a route, NetworkError
    // for a malformed one.
    static std::optional<WalkingRoute> parse(const QByteArray& body, int* error);
    // The Chinese instruction of one maneuver.
    static QString instruction(const QString& type, const QString& modifier, const QString& road, double bearing,
                               double distance);
    // A heading in degrees as units of 30° (0..11).
    static int direction(double bearing);

private:
    Listener listener_;
    quint64 generation_ = 0;
};

} // namespace qxmap
