/*
 * Asks the same service's reverse endpoint for the address at a coordinate. The callback is called
 * once, with a success flag and a result that is empty on failure.
 */
#include "ReverseGeocoder.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include "MapRequest.h"
#include "PlaceSearch.h"
#include "Strings.h"

namespace qxmap {

ReverseGeocoder::ReverseGeocoder(QObject* parent) : QObject(parent) {}

std::optional<ReverseGeocodeResult> ReverseGeocoder::parse(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QJsonObject o = doc.object();
    if (!doc.isObject() || o.contains("error") || o.value("display_name").toString().isEmpty()) return std::nullopt;
    const QJsonObject a = o.value("address").toObject();
    // Each address part takes the first non-empty value among its alternative keys, in the order
    // listed. A part with no such value stays an empty string.
    const auto first = [&a](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (const QString v = a.value(QLatin1String(k)).toString(); !v.isEmpty()) return v;
        return QString();
    };
    ReverseGeocodeResult r;
    r.address = o.value("display_name").toString();
    r.province = first({"state", "province"});
    r.city = first({"city", "town", "county"});
    r.district = first({"city_district", "district", "suburb"});
    r.street = first({"road", "pedestrian"});
    r.streetNumber = first({"house_number"});
    // The coordinate comes from the reply's string fields, not from the one that was asked for. A
    // missing or unparsable field gives 0.
    r.location = {o.value("lat").toString().toDouble(), o.value("lon").toString().toDouble()};
    return r;
}

void ReverseGeocoder::reverseGeocode(const GeoCoordinate& location, Done done) {
    QUrl url(pf::Strings::localized(QString::fromLatin1(PlaceSearch::kAddress)) + QStringLiteral("reverse"));
    QUrlQuery q;
    // Seven decimals keep the coordinate to roughly a centimetre.
    q.addQueryItem("lat", QString::number(location.latitude, 'f', 7));
    q.addQueryItem("lon", QString::number(location.longitude, 'f', 7));
    q.addQueryItem("format", "jsonv2");
    q.addQueryItem("accept-language", "zh");
    url.setQuery(q);
    // There is no generation check here, so every request's reply reaches its own callback, even
    // when a later request has already been made.
    MapRequest::get(url, this, [done](bool ok, const QByteArray& body) {
        const auto result = ok ? parse(body) : std::nullopt;
        done(result.has_value(), result.value_or(ReverseGeocodeResult{}));
    });
}

} // namespace qxmap
