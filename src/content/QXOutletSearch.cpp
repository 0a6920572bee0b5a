#include "QXOutletSearch.h"
#include <algorithm>
#include <cmath>
#include "QXStatementRunner.h"

namespace {
constexpr double kDegreesPerMetre = 8.985239722077549e-6;
constexpr double kMetresPerDegree = 111293.63611111112;
constexpr double kRadiansPerDegree = 0.017453292222222222; // 3.1415926 / 180
constexpr double kPi = 3.1415926;
constexpr double kEarthRadius = 6378137;
constexpr double kTwoRSquared = 81361263181538;
} // namespace

QList<double> QXOutletSearch::getAround(double lat, double lon, int radius) {
    const double dLat = radius * kDegreesPerMetre;
    const double dLon = radius * (1 / (std::cos(lat * kRadiansPerDegree) * kMetresPerDegree));
    return {lat - dLat, lat + dLat, lon - dLon, lon + dLon};
}

double QXOutletSearch::LantitudeLongitudeDist(double lon1, double lat1, double lon2, double lat2) {
    const auto place = [](double lon, double lat, double out[3]) {
        const double theta = 1.5707963 - lat * kPi / 180;
        double alpha = lon * kPi / 180;
        if (alpha < 0) alpha = 6.2831852 - std::fabs(alpha);
        out[0] = kEarthRadius * std::sin(theta) * std::cos(alpha);
        out[1] = kEarthRadius * std::sin(theta) * std::sin(alpha);
        out[2] = kEarthRadius * std::cos(theta);
    };
    double a[3], b[3];
    place(lon1, lat1, a);
    place(lon2, lat2, b);
    const double c2 = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
    // rounding can push the cosine just past 1 for (nearly) equal points
    const double cosine = std::clamp((kTwoRSquared - c2) / kTwoRSquared, -1.0, 1.0);
    return kEarthRadius * std::acos(cosine);
}

QList<QXSaleNetwork> QXOutletSearch::GetSortMutablArr(const QList<QXSaleNetwork>& list, double lat, double lon,
                                                      int radius) {
    QList<double> distance;
    distance.reserve(list.size());
    for (const auto& n : list)
        distance.append(LantitudeLongitudeDist(lon, lat, n.NETWORK_GPS_LON().toDouble(), n.NETWORK_GPS_LAN().toDouble()));
    QList<char> candidate(list.size(), 1);
    QList<QXSaleNetwork> result;
    for (int round = 0; round < kNearestCount; ++round) {
        double best = radius;
        qsizetype picked = -1;
        for (qsizetype i = 0; i < list.size(); ++i)
            if (candidate[i] && best >= distance[i]) {
                best = distance[i];
                picked = i;
            }
        if (picked < 0) continue;
        candidate[picked] = 0;
        result.append(list[picked]);
    }
    return result;
}

QString QXOutletSearch::containsPattern(const QString& keyword) {
    QString escaped;
    escaped.reserve(keyword.size() + 8);
    for (const QChar c : keyword) {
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
    return rows.size() <= kNearestCount ? rows : GetSortMutablArr(rows, lat, lon, radius);
}

QList<QXSaleNetwork> QXOutletSearch::resultNameRoundNetWordSet(double lat, double lon, const QString& keyword) {
    const QString pattern = containsPattern(keyword);
    const QList<QXSaleNetwork> rows = read(statements_.query(
        QStringLiteral("SELECT * FROM SaleNetwork WHERE NETWORK_NAME LIKE ? ESCAPE '\\' OR NETWORK_ADDR LIKE ? ESCAPE '\\'"),
        {pattern, pattern}));
    return rows.size() <= kNearestCount ? rows : GetSortMutablArr(rows, lat, lon, kKeywordRadius);
}
