/*
 * Stands in for the map back ends. The constructor points the application's tile, geocoding and
 * routing addresses at this double and registers one handler per path. Tiles are drawn on demand
 * as PNGs labelled with their z/x/y numbers and corner coordinates. Search and reverse geocoding
 * work over the places list, and routing builds a two-leg walk between two points. Each handler
 * first checks its own Fault field, so a test can make one service fail while the others answer;
 * the fields and places are public and are read on every request.
 */
#include "MapService.h"
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QStringList>
#include <QtMath>
#include <cmath>
#include "ServiceDouble.h"

namespace sd {

namespace {

// Converts slippy-map tile numbers to the longitude and the Web Mercator latitude of the tile's
// north-west corner; for example z = 1, x = 1 gives 0°, and y = 0 gives about 85.05°.
double tileLon(int x, int z) { return x / std::exp2(z) * 360.0 - 180.0; }
double tileLat(int y, int z) { return qRadiansToDegrees(std::atan(std::sinh(M_PI - 2.0 * M_PI * y / std::exp2(z)))); }

// Haversine great-circle distance in metres on a sphere of the mean Earth radius; 0.01° of
// latitude comes to about 1112 m.
double metres(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = qDegreesToRadians(lat1), p2 = qDegreesToRadians(lat2);
    const double dp = p2 - p1, dl = qDegreesToRadians(lon2 - lon1);
    const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 6371008.8 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

// None falls to the default and gives an empty reply, though every handler here calls this only
// after finding its fault is not None.
Reply faultReply(MapService::Fault f) {
    switch (f) {
    case MapService::Fault::ServerError: return Reply::withStatus(500, "Internal Server Error");
    case MapService::Fault::Malformed: return Reply::json("{\"broken\": [");
    case MapService::Fault::NoAnswer: return Reply::noAnswer();
    default: return Reply::empty();
    }
}

// Text drawn as 3 x 5 blocks, so that the double needs no fonts (it runs without a GUI).
void drawBlockText(QPainter& p, const QString& text, int x, int y, int scale, const QColor& colour) {
    // Each glyph is 15 characters read row by row, three per row from the top; a '1' at index i
    // fills the block at column i % 3, row i / 3.
    static const QHash<QChar, const char*> glyphs{
        {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"}, {'3', "111001111001111"},
        {'4', "101101111001001"}, {'5', "111100111001111"}, {'6', "111100111101111"}, {'7', "111001001001001"},
        {'8', "111101111101111"}, {'9', "111101111001111"}, {'.', "000000000000010"}, {',', "000000000010100"},
        {'/', "001001010100100"}, {'-', "000000111000000"}, {' ', "000000000000000"}};
    for (const QChar c : text) {
        // A character missing from the table takes the fallback pattern, so the pen still advances
        // past it.
        const char* g = glyphs.value(c, "000000000000000");
        for (int i = 0; i < 15; ++i)
            if (g[i] == '1') p.fillRect(x + (i % 3) * scale, y + (i / 3) * scale, scale, scale, colour);
        // The advance is three blocks of glyph plus one blank column: at scale 2 each character is
        // 6 px wide on an 8 px pitch.
        x += 4 * scale;
    }
}

// GeoJSON and OSRM put longitude first, unlike the lat, lon argument order used everywhere else
// here.
QJsonArray lonLat(double lat, double lon) { return QJsonArray{lon, lat}; }

// Initial great-circle bearing in degrees clockwise from north. atan2 yields -180..180, so adding
// 360 and taking fmod maps it into 0..360; for example -90 becomes 270.
double bearing(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = qDegreesToRadians(lat1), p2 = qDegreesToRadians(lat2), dl = qDegreesToRadians(lon2 - lon1);
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    return std::fmod(qRadiansToDegrees(std::atan2(y, x)) + 360, 360);
}

// Builds one OSRM-style step from (lat1, lon1) to (lat2, lon2). An "arrive" step ignores the
// target and gets bearing 0, distance 0 and a one-point geometry, and the modifier key appears
// only when it is non-empty.
QJsonObject step(const QString& type, const QString& modifier, const QString& name, double lat1, double lon1,
                 double lat2, double lon2) {
    QJsonObject maneuver{{"type", type}, {"location", lonLat(lat1, lon1)},
                         {"bearing_after", type == "arrive" ? 0 : std::round(bearing(lat1, lon1, lat2, lon2))}};
    if (!modifier.isEmpty()) maneuver.insert("modifier", modifier);
    QJsonArray coords{lonLat(lat1, lon1)};
    if (type != "arrive") coords.append(lonLat(lat2, lon2));
    return {{"maneuver", maneuver}, {"name", name}, {"distance", type == "arrive" ? 0 : metres(lat1, lon1, lat2, lon2)},
            {"geometry", QJsonObject{{"type", "LineString"}, {"coordinates", coords}}}, {"mode", "walking"}};
}

} // namespace

MapService::MapService(ServiceDouble& service) : QObject(&service) {
    places = {
        {"澜州火车站", "澜州市洪山区站前路1号", 30.6075, 114.4245},
        {"澜州大学", "澜州市武昌区八一路299号", 30.5380, 114.3640},
        {"人民广场", "澜州市江岸区中山路100号", 30.5935, 114.3040},
        {"江滩公园", "澜州市江岸区沿江大道", 30.6010, 114.3080},
        {"澜州图书馆", "澜州市武昌区公正路1号", 30.5550, 114.3300},
        {"中山路步行街", "澜州市江岸区中山路", 30.5900, 114.3010},
        {"河口火车站", "河口市站前大道", 29.8050, 112.8100},
    };
    // Each deployment string swaps an address the application is configured with for one on this
    // double's base URL, so the application's map clients reach the handlers routed below.
    service.setDeploymentString("http://tiles.map.example/{z}/{x}/{y}.png", service.baseUrl() + "/map/tiles/{z}/{x}/{y}.png");
    service.setDeploymentString("http://geocode.map.example/", service.baseUrl() + "/map/geocode/");
    service.setDeploymentString("http://route.map.example/", service.baseUrl() + "/map/route/");
    // Machines without a position source stand at the demo customer's door.
    service.setDeploymentString("map.location.fixed", "30.5931,114.3049");
    // The last path segment is matched whole as {file}, so tile() strips ".png" itself to get y.
    service.route("GET", "/map/tiles/{z}/{x}/{file}", [this](const Request& r) { return tile(r); });
    service.route("GET", "/map/geocode/search", [this](const Request& r) { return search(r); });
    service.route("GET", "/map/geocode/reverse", [this](const Request& r) { return reverse(r); });
    service.route("GET", "/map/route/route/v1/{profile}/{coords}", [this](const Request& r) { return route(r); });
}

// Draws a 256 px square with a light 32 px grid and a 2 px border. The first text line, at (8, 8),
// holds the tile numbers; the second, at (8, 24), holds the north-west corner as latitude,
// longitude to four decimals.
QByteArray MapService::tilePng(int z, int x, int y) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf1, 0xe8));
    QPainter p(&image);
    p.setPen(QColor(0xd8, 0xd2, 0xc4));
    for (int i = 32; i < 256; i += 32) {
        p.drawLine(i, 0, i, 255);
        p.drawLine(0, i, 255, i);
    }
    p.setPen(QPen(QColor(0x9a, 0xa8, 0xb8), 2));
    p.drawRect(0, 0, 255, 255);
    const QColor ink(0x55, 0x60, 0x70);
    drawBlockText(p, QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y), 8, 8, 2, ink);
    drawBlockText(p, QStringLiteral("%1, %2").arg(tileLat(y, z), 0, 'f', 4).arg(tileLon(x, z), 0, 'f', 4), 8, 24, 2, ink);
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

Reply MapService::tile(const Request& r) const {
    if (tileFault != Fault::None) return faultReply(tileFault);
    bool okZ = false, okX = false, okY = false;
    const int z = r.params.value("z").toInt(&okZ), x = r.params.value("x").toInt(&okX);
    const QString file = r.params.value("file");
    // Only names ending in ".png" are tiles: "5.png" gives y = 5, while "5.jpg" leaves okY false
    // and ends in 404.
    const int y = file.endsWith(".png") ? file.chopped(4).toInt(&okY) : -1;
    // Zoom is limited to 0..19, and x and y to 0..2^z - 1; at z = 2 a request for x = 4 is
    // refused.
    if (!okZ || !okX || !okY || z < 0 || z > 19 || x < 0 || y < 0 || x >= (1 << z) || y >= (1 << z))
        return Reply::withStatus(404, "no such tile");
    return Reply::bytes(tilePng(z, x, y), "image/png");
}

Reply MapService::search(const Request& r) const {
    if (geocodeFault != Fault::None) return faultReply(geocodeFault);
    // Only format=jsonv2 with a non-blank q is answered; anything else gets 400.
    if (r.queryItem("format") != "jsonv2" || r.queryItem("q").trimmed().isEmpty())
        return Reply::withStatus(400, "bad request");
    // A missing limit means 10. A non-numeric limit parses as 0 and is raised to 1, and values
    // over 50 are cut to 50.
    const int limit = std::clamp(r.queryItem("limit").isEmpty() ? 10 : r.queryItem("limit").toInt(), 1, 50);
    const QStringList box = r.queryItem("viewbox").split(',');
    // The viewbox is lon,lat,lon,lat. It filters only with bounded=1 and exactly four parts, and
    // min/max let its corners come in either order.
    const bool bounded = r.queryItem("bounded") == "1" && box.size() == 4;
    const double x1 = box.value(0).toDouble(), y1 = box.value(1).toDouble(), x2 = box.value(2).toDouble(),
                 y2 = box.value(3).toDouble();
    QJsonArray out;
    for (const auto& p : places) {
        // The limit counts matches and places are scanned in list order, so the earliest matches
        // win.
        if (out.size() >= limit) break;
        // Plain substring match of the untrimmed query against name or address; "火车站" matches both
        // stations.
        if (!p.name.contains(r.queryItem("q")) && !p.address.contains(r.queryItem("q"))) continue;
        if (bounded && (p.lon < std::min(x1, x2) || p.lon > std::max(x1, x2) || p.lat < std::min(y1, y2)
                        || p.lat > std::max(y1, y2)))
            continue;
        // Coordinates go out as strings with seven decimals.
        out.append(QJsonObject{{"name", p.name}, {"display_name", p.name + ", " + p.address},
                               {"lat", QString::number(p.lat, 'f', 7)}, {"lon", QString::number(p.lon, 'f', 7)},
                               {"category", "place"}});
    }
    return Reply::json(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

Reply MapService::reverse(const Request& r) const {
    if (geocodeFault != Fault::None) return faultReply(geocodeFault);
    bool okLat = false, okLon = false;
    const double lat = r.queryItem("lat").toDouble(&okLat), lon = r.queryItem("lon").toDouble(&okLon);
    // Both coordinates must parse and the format must be jsonv2 before any place is considered.
    if (r.queryItem("format") != "jsonv2" || !okLat || !okLon) return Reply::withStatus(400, "bad request");
    const Place* best = nullptr;
    // Only a place strictly closer than 20 km can answer; a point farther than that from every
    // place gets the error object as JSON.
    double bestDistance = 20000; // nothing known farther away
    for (const auto& p : places)
        if (const double d = metres(lat, lon, p.lat, p.lon); d < bestDistance) {
            bestDistance = d;
            best = &p;
        }
    if (!best) return Reply::json(R"({"error":"Unable to geocode"})");
    // The address is split at the first "市": "澜州市洪山区站前路1号" gives city "澜州市" and road "洪山区站前路1号".
    const QString city = best->address.section("市", 0, 0) + "市";
    const QString rest = best->address.section("市", 1);
    QJsonObject address{{"state", "澜河省"}, {"city", city}, {"road", rest}};
    // The echoed lat and lon are the query's own, not the matched place's.
    return Reply::json(QJsonDocument(QJsonObject{{"display_name", "澜河省" + best->address},
                                                 {"lat", QString::number(lat, 'f', 7)},
                                                 {"lon", QString::number(lon, 'f', 7)},
                                                 {"address", address}})
                           .toJson(QJsonDocument::Compact));
}

Reply MapService::route(const Request& r) const {
    if (routeFault != Fault::None) return faultReply(routeFault);
    // Only the foot profile exists. Errors follow OSRM's code/message form inside an ordinary JSON
    // reply.
    if (r.params.value("profile") != "foot")
        return Reply::json(R"({"code":"InvalidUrl","message":"profile"})");
    const QStringList points = r.params.value("coords").split(';');
    QList<QPair<double, double>> ll; // lat, lon
    // Each point is "lon,lat". A point with extra parts, a number that does not parse or a value
    // out of range fails the whole request.
    for (const auto& p : points) {
        const QStringList c = p.split(',');
        bool okLon = false, okLat = false;
        const double lon = c.value(0).toDouble(&okLon), lat = c.value(1).toDouble(&okLat);
        if (c.size() != 2 || !okLon || !okLat || std::abs(lat) > 90 || std::abs(lon) > 180)
            return Reply::json(R"({"code":"InvalidQuery","message":"coordinates"})");
        ll.append({lat, lon});
    }
    // Exactly two points are needed; one or three are refused after parsing.
    if (ll.size() != 2) return Reply::json(R"({"code":"InvalidQuery","message":"two points"})");
    const auto [lat1, lon1] = ll[0];
    const auto [lat2, lon2] = ll[1];
    // The walk runs along lon1 from lat1 to lat2, then along lat2 to lon2, so the distance is the
    // sum of the two legs rather than the great circle.
    const double total = metres(lat1, lon1, lat2, lon1) + metres(lat2, lon1, lat2, lon2);
    // Walks longer than longestRouteMetres, 50 km by default, get NoRoute.
    if (total > longestRouteMetres) return Reply::json(R"({"code":"NoRoute","message":"Impossible route"})");
    QJsonArray steps;
    const bool sameLat = lat1 == lat2, sameLon = lon1 == lon2;
    // If the points share a latitude or a longitude, the walk is one straight depart step;
    // otherwise it departs north or south and then turns.
    if (sameLat || sameLon) {
        steps.append(step("depart", "", "沿江大道", lat1, lon1, lat2, lon2));
    } else {
        steps.append(step("depart", "", "中山路", lat1, lon1, lat2, lon1));
        // Facing north and turning east is a right turn, and so is facing south and turning west,
        // so the turn is right exactly when north equals east.
        const bool north = lat2 > lat1, east = lon2 > lon1;
        steps.append(step("turn", north == east ? "right" : "left", "解放大道", lat2, lon1, lat2, lon2));
    }
    steps.append(step("arrive", "", "", lat2, lon2, lat2, lon2));
    // Duration assumes walking at 1.4 m/s, so 1400 m takes 1000 s.
    const QJsonObject leg{{"steps", steps}, {"distance", total}, {"duration", total / 1.4}, {"summary", ""}};
    const QJsonObject routeObj{{"legs", QJsonArray{leg}}, {"distance", total}, {"duration", total / 1.4}};
    const QJsonObject reply{{"code", "Ok"},
                            {"routes", QJsonArray{routeObj}},
                            {"waypoints", QJsonArray{QJsonObject{{"location", lonLat(lat1, lon1)}, {"name", ""}},
                                                     QJsonObject{{"location", lonLat(lat2, lon2)}, {"name", ""}}}}};
    return Reply::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// The service is created with the double as its QObject parent, which deletes it.
MapService* installMapService(ServiceDouble& service) { return new MapService(service); }

} // namespace sd
