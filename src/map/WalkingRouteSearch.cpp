/*
 * Builds an OSRM-style foot route query and turns the JSON reply into a WalkingRoute with one
 * RouteStep for each step of every leg of the first route. Each step's bearing becomes a 30°
 * sector through direction. Its text is a Chinese instruction built from the maneuver type,
 * modifier, road name, bearing and distance. Each search increments a generation counter, so only
 * the reply to the latest search reaches the listener.
 */
#include "WalkingRouteSearch.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include "MapRequest.h"
#include "Strings.h"

namespace qxmap {

WalkingRouteSearch::WalkingRouteSearch(QObject* parent) : QObject(parent) {}

namespace {
std::optional<GeoCoordinate> lonLat(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    // Positions arrive longitude first, so a[1] is the latitude. An array with fewer than two
    // numbers gives nullopt.
    if (a.size() < 2 || !a[0].isDouble() || !a[1].isDouble()) return std::nullopt;
    return GeoCoordinate{a[1].toDouble(), a[0].toDouble()};
}

// Which of `count` equal sectors, the first centred on north, the bearing points into.
int sector(double bearing, int count) {
    // Brings any bearing into [0, 360): for -30, the inner fmod gives -30, adding 360 gives 330,
    // and the outer fmod keeps 330.
    const double b = std::fmod(std::fmod(bearing, 360) + 360, 360);
    // Rounds to the nearest sector centre and wraps the top. With 12 sectors, 350° gives 11.67,
    // which rounds to 12, and 12 % 12 = 0 (north). With 8 sectors, 100° gives 2.22, which rounds
    // to 2 (east).
    return int(std::lround(b / (360.0 / count))) % count;
}

QString compass(double bearing) {
    // The eight names run clockwise from north, matching sector order.
    static const char* names[] = {"北", "东北", "东", "东南", "南", "西南", "西", "西北"};
    const int i = sector(bearing, 8);
    return QString::fromUtf8(names[i]);
}

QString turn(const QString& modifier) {
    static const QHash<QString, QString> words{
        {"straight", "直行"},     {"slight left", "稍向左转"}, {"left", "左转"},     {"sharp left", "向左后方转"},
        {"slight right", "稍向右转"}, {"right", "右转"},      {"sharp right", "向右后方转"}, {"uturn", "掉头"}};
    // A missing or unknown modifier gives "继续前行".
    return words.value(modifier, QStringLiteral("继续前行"));
}
} // namespace

int WalkingRouteSearch::direction(double bearing) { return sector(bearing, 12); }

QString WalkingRouteSearch::instruction(const QString& type, const QString& modifier, const QString& road,
                                        double bearing, double distance) {
    // Arrival ignores road, bearing and distance.
    if (type == QLatin1String("arrive")) return QStringLiteral("到达终点");
    QString text = type == QLatin1String("depart") ? QStringLiteral("从起点向%1出发").arg(compass(bearing))
                                                   : turn(modifier);
    // For depart, bearing 90, road R and distance 120.4, the text becomes "从起点向东出发，沿R，步行120米".
    if (!road.isEmpty()) text += (type == QLatin1String("depart") ? QStringLiteral("，沿") : QStringLiteral("进入")) + road;
    // A distance under 1 m adds nothing.
    if (distance >= 1) text += QStringLiteral("，步行%1米").arg(std::lround(distance));
    return text;
}

std::optional<WalkingRoute> WalkingRouteSearch::parse(const QByteArray& body, int* error) {
    QJsonParseError parseError;
    const QJsonObject o = QJsonDocument::fromJson(body, &parseError).object();
    *error = NetworkError;
    // A reply without "code" is taken as malformed, not as having no route.
    if (parseError.error != QJsonParseError::NoError || !o.contains("code")) return std::nullopt;
    const QJsonArray routes = o.value("routes").toArray();
    const QJsonArray waypoints = o.value("waypoints").toArray();
    if (o.value("code").toString() != QLatin1String("Ok") || routes.isEmpty()) {
        *error = NotFound;
        return std::nullopt;
    }
    const auto start = waypoints.isEmpty() ? std::nullopt : lonLat(waypoints.first().toObject().value("location"));
    const auto end = waypoints.isEmpty() ? std::nullopt : lonLat(waypoints.last().toObject().value("location"));
    // Missing waypoints or an unreadable location make the reply malformed.
    if (!start || !end) return std::nullopt;
    WalkingRoute route{*start, *end, routes[0].toObject().value("distance").toDouble(), {}};
    for (const QJsonValue& leg : routes[0].toObject().value("legs").toArray())
        for (const QJsonValue& s : leg.toObject().value("steps").toArray()) {
            const QJsonObject step = s.toObject(), m = step.value("maneuver").toObject();
            const auto at = lonLat(m.value("location"));
            // One unreadable maneuver location rejects the whole reply.
            if (!at) return std::nullopt;
            RouteStep out;
            out.entrance = *at;
            const double bearing = m.value("bearing_after").toDouble();
            out.direction = direction(bearing);
            out.entranceInstruction = instruction(m.value("type").toString(), m.value("modifier").toString(),
                                                  step.value("name").toString(), bearing,
                                                  step.value("distance").toDouble());
            for (const QJsonValue& p : step.value("geometry").toObject().value("coordinates").toArray())
                if (const auto c = lonLat(p)) out.points.append(*c);
            route.steps.append(out);
        }
    *error = NoError;
    return route;
}

void WalkingRouteSearch::walkingSearch(const GeoCoordinate& from, const GeoCoordinate& to) {
    const QString base = pf::Strings::localized(QString::fromLatin1(kAddress));
    const QString path = QStringLiteral("route/v1/foot/%1,%2;%3,%4?steps=true&overview=false&geometries=geojson")
                             .arg(from.longitude, 0, 'f', 7).arg(from.latitude, 0, 'f', 7)
                             .arg(to.longitude, 0, 'f', 7).arg(to.latitude, 0, 'f', 7);
    const quint64 generation = ++generation_;
    MapRequest::get(QUrl(base + path), this, [this, generation](bool ok, const QByteArray& body) {
        // Replies to an older search, or any reply while no listener is set, are dropped unheard.
        if (generation != generation_ || !listener_) return;
        int error = NetworkError;
        // A failed request gives NetworkError without parsing.
        const auto route = ok ? parse(body, &error) : std::nullopt;
        listener_(route, route ? int(NoError) : error);
    });
}

} // namespace qxmap
