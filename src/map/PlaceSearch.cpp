/*
 * Sends a keyword search limited to a catalogue region's box and turns the JSON array reply into
 * at most one page of places inside that box. Each search takes a new generation number, so only
 * the reply to the latest search reaches the listener, and replies to earlier searches are
 * dropped.
 */
#include "PlaceSearch.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include "MapRequest.h"
#include "OfflineRegion.h"
#include "Strings.h"

namespace qxmap {

PlaceSearch::PlaceSearch(QObject* parent) : QObject(parent) {}

namespace {
// Accepts a coordinate given either as a JSON number or as a numeric string. ok is left untouched
// for a number and set false for a string that does not parse; a missing key gives an empty
// string, and so also false.
double number(const QJsonValue& v, bool* ok) {
    if (v.isDouble()) return v.toDouble();
    return v.toString().toDouble(ok);
}
} // namespace

std::optional<QList<PlaceResult>> PlaceSearch::parse(const QByteArray& body, const GeoBox& box, int pageIndex) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    QList<PlaceResult> inBox;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        bool okLat = true, okLon = true;
        const GeoCoordinate c{number(o.value("lat"), &okLat), number(o.value("lon"), &okLon)};
        if (!okLat || !okLon || !box.contains(c)) continue;
        const QString display = o.value("display_name").toString();
        QString name = o.value("name").toString();
        if (name.isEmpty()) name = display.section(QLatin1Char(','), 0, 0).trimmed();
        inBox.append({name, display, c});
    }
    // The server is asked for every page up to this one, so the page is cut from the places that
    // passed the box check. With page 1 and capacity 10 it takes items 10 to 19, and mid returns
    // an empty list past the end.
    return inBox.mid(qint64(pageIndex) * kPageCapacity, kPageCapacity);
}

bool PlaceSearch::poiSearchInCity(const QString& city, const QString& keyword, int pageIndex) {
    const OfflineRegion* region = OfflineRegion::named(city);
    if (keyword.trimmed().isEmpty() || !region || pageIndex < 0) return false;
    QUrl url(pf::Strings::localized(QString::fromLatin1(kAddress)) + QStringLiteral("search"));
    QUrlQuery q;
    q.addQueryItem("q", keyword);
    q.addQueryItem("format", "jsonv2");
    q.addQueryItem("limit", QString::number((pageIndex + 1) * kPageCapacity));
    q.addQueryItem("viewbox", QStringLiteral("%1,%2,%3,%4").arg(region->box.west).arg(region->box.north)
                                  .arg(region->box.east).arg(region->box.south));
    q.addQueryItem("bounded", "1");
    q.addQueryItem("accept-language", "zh");
    url.setQuery(q);
    const GeoBox box = region->box;
    const quint64 generation = ++generation_;
    MapRequest::get(url, this, [this, box, pageIndex, generation](bool ok, const QByteArray& body) {
        if (generation != generation_ || !listener_) return; // a newer search replaced this one
        const auto places = ok ? parse(body, box, pageIndex) : std::nullopt;
        // A failed request or a malformed reply reports NetworkError with no places. A well-formed
        // reply with nothing on the page reports NotFound.
        if (!places) listener_({}, NetworkError);
        else listener_(*places, places->isEmpty() ? NotFound : NoError);
    });
    return true;
}

} // namespace qxmap
