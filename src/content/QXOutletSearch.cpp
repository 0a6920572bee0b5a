/*
 * Finds outlets in two steps: SQL narrows SaleNetwork by a latitude/longitude box or by a LIKE on
 * name and address. Then, only when more than kNearestCount rows come back, GetSortMutablArr keeps
 * the nearest within a radius. Distances come from the chord between two points on a sphere of
 * kEarthRadius, turned into an arc. Position texts are read by a local parser that gives 0 for
 * anything but a plain number. Rows become QXSaleNetwork by column position, so the table's column
 * order must match fromRow.
 */
#include "QXOutletSearch.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include "QXStatementRunner.h"

namespace {
constexpr double kDegreesPerMetre = 8.985239722077549e-6;
constexpr double kMetresPerDegree = 111293.63611111112;
constexpr double kRadiansPerDegree = 0.017453292222222222; // 3.1415926 / 180
constexpr double kPi = 3.1415926;
constexpr double kEarthRadius = 6378137;
// kTwoRSquared is 2 × kEarthRadius², 2 × 6378137² = 81361263181538, the constant of the
// chord-to-angle step in arc.
constexpr double kTwoRSquared = 81361263181538;
// A position text as a number, 0 when it is not one (as QString::toDouble reads it, but
// without its cost: the nearest selection reads thousands of them).
double number(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    char buffer[64];
    if (t.isEmpty() || t.size() >= qsizetype(sizeof buffer)) return t.isEmpty() ? 0 : t.toString().toDouble();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c > 127) return 0;
        buffer[i] = char(c);
    }
    const char* end = buffer + t.size();
    const char* begin = buffer[0] == '+' ? buffer + 1 : buffer;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Leftover characters, out-of-range values and inf or nan all give 0: "12abc" is 0, not 12.
    return ec == std::errc() && ptr == end && std::isfinite(value) ? value : 0;
}
} // namespace

QList<double> QXOutletSearch::getAround(double lat, double lon, int radius) {
    const double dLat = radius * kDegreesPerMetre;
    // Longitude degrees shrink with cos(lat): 1000 m is about 0.008985 degrees of latitude, and at
    // latitude 60 (cosine 0.5) about 0.01797 degrees of longitude.
    const double dLon = radius * (1 / (std::cos(lat * kRadiansPerDegree) * kMetresPerDegree));
    return {lat - dLat, lat + dLat, lon - dLon, lon + dLon};
}

namespace {
struct Place { double x, y, z; };

// A point on the sphere of the search's distance, with its own approximations of pi.
Place place(double lon, double lat) {
    const double theta = 1.5707963 - lat * kPi / 180;
    double alpha = lon * kPi / 180;
    // Adding 2π moves a negative longitude into 0..2π without moving the point: -90° becomes about
    // 4.712.
    if (alpha < 0) alpha = 6.2831852 - std::fabs(alpha);
    return {kEarthRadius * std::sin(theta) * std::cos(alpha), kEarthRadius * std::sin(theta) * std::sin(alpha),
            kEarthRadius * std::cos(theta)};
}

double arc(const Place& a, const Place& b) {
    // For a chord c on a sphere of radius R, the central angle's cosine is (2R² − c²) / 2R², so
    // acos of it times R gives the arc length.
    const double c2 = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
    // rounding can push the cosine just past 1 for (nearly) equal points
    const double cosine = std::clamp((kTwoRSquared - c2) / kTwoRSquared, -1.0, 1.0);
    return kEarthRadius * std::acos(cosine);
}
} // namespace

double QXOutletSearch::LantitudeLongitudeDist(double lon1, double lat1, double lon2, double lat2) {
    return arc(place(lon1, lat1), place(lon2, lat2));
}

QList<QXSaleNetwork> QXOutletSearch::GetSortMutablArr(const QList<QXSaleNetwork>& list, double lat, double lon,
                                                      int radius) {
    // The rounds of "pick the nearest candidate not farther than the radius, the later one
    // on a tie" come down to: within the radius, by distance, later ones first on a tie.
    const Place centre = place(lon, lat);
    QList<double> distance;
    QList<qsizetype> order;
    distance.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QXSaleNetwork& n = list[i];
        distance.append(arc(centre, place(number(n.NETWORK_GPS_LON()), number(n.NETWORK_GPS_LAN()))));
        // A position that does not parse reads as longitude 0, latitude 0, and is kept only if
        // that point lies within the radius.
        if (distance.last() <= double(radius)) order.append(i);
    }
    // Breaking ties by index, larger first, gives the later-outlet rule and keeps the ordering
    // strict for partial_sort.
    const auto nearer = [&distance](qsizetype a, qsizetype b) {
        return distance[a] != distance[b] ? distance[a] < distance[b] : a > b;
    };
    const qsizetype count = std::min<qsizetype>(kNearestCount, order.size());
    // Only the first count places are ordered: with 120 outlets in range, the nearest 50 are
    // sorted and the other 70 are never copied out.
    std::partial_sort(order.begin(), order.begin() + count, order.end(), nearer);
    QList<QXSaleNetwork> result;
    result.reserve(count);
    for (qsizetype k = 0; k < count; ++k) result.append(list[order[k]]);
    return result;
}

QString QXOutletSearch::containsPattern(const QString& keyword) {
    QString escaped;
    escaped.reserve(keyword.size() + 8);
    for (const QChar c : keyword) {
        // The backslash is escaped too, being the ESCAPE character: "5%_a" becomes "%5\%\_a%". An
        // empty keyword gives "%%", which matches every non-null name or address.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QXSaleNetwork QXOutletSearch::fromRow(const QXRowSet::Row& row) {
    return QXSaleNetwork(row.toInt(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5), row.text(6),
                         row.text(7), row.text(8), row.text(9), row.text(10), row.text(11));
}

QList<QXSaleNetwork> QXOutletSearch::read(const QXRowSet& rows) {
    QList<QXSaleNetwork> list;
    list.reserve(rows.size());
    for (const auto& row : rows) list.append(fromRow(row));
    return list;
}

QList<QXSaleNetwork> QXOutletSearch::resultRoundNetWordSet(double lat, double lon, int radius) {
    const QList<double> box = getAround(lat, lon, radius);
    if (box.size() != 4) return {};
    const QList<QXSaleNetwork> rows = read(statements_.query(
        QStringLiteral("SELECT * FROM SaleNetwork WHERE TRIM(IFNULL(NETWORK_GPS_LAT,''))<>'' "
                       "AND TRIM(IFNULL(NETWORK_GPS_LON,''))<>'' "
                       "AND CAST(NETWORK_GPS_LAT AS REAL) BETWEEN ? AND ? "
                       "AND CAST(NETWORK_GPS_LON AS REAL) BETWEEN ? AND ?"),
        {box[0], box[1], box[2], box[3]}));
    // With 50 or fewer rows, the box is returned as the query gives it: unsorted, and including
    // corner rows farther than radius. Above 50, only rows within the radius remain, so fewer than
    // 50 may come back.
    return rows.size() <= kNearestCount ? rows : GetSortMutablArr(rows, lat, lon, radius);
}

QList<QXSaleNetwork> QXOutletSearch::resultNameRoundNetWordSet(double lat, double lon, const QString& keyword) {
    const QString pattern = containsPattern(keyword);
    const QList<QXSaleNetwork> rows = read(statements_.query(
        QStringLiteral("SELECT * FROM SaleNetwork WHERE NETWORK_NAME LIKE ? ESCAPE '\\' OR NETWORK_ADDR LIKE ? ESCAPE '\\'"),
        {pattern, pattern}));
    // The point is used only above 50 matches, when matches farther than 30000 m from it are
    // dropped.
    return rows.size() <= kNearestCount ? rows : GetSortMutablArr(rows, lat, lon, kKeywordRadius);
}
