#pragma once
#include <QList>
#include <QString>
#include "QXRowSet.h"
#include "QXSaleNetwork.h"

class QXStatementRunner;

// The outlet store's searches (table SaleNetwork): the outlets in a box around a point,
// the outlets whose name or address holds a keyword, and of more than kNearestCount such
// outlets the nearest ones within a radius. Positions are compared as numbers; outlets
// without a position are never in a box.
class QXOutletSearch {
public:
    static constexpr int kNearestCount = 50;
    static constexpr int kKeywordRadius = 30000;

    explicit QXOutletSearch(QXStatementRunner& statements) : statements_(statements) {}

    // Around (lat, lon): the outlets in the box of `radius` metres; above 50, the nearest 50.
    QList<QXSaleNetwork> resultRoundNetWordSet(double lat, double lon, int radius);
    // The outlets whose name or address holds the keyword (Latin letters in either case);
    // above 50, the nearest 50 within 30000 m of (lat, lon).
    QList<QXSaleNetwork> resultNameRoundNetWordSet(double lat, double lon, const QString& keyword);

    // The box: south, north, west, east bounds in degrees.
    static QList<double> getAround(double lat, double lon, int radius);
    // Metres between two points given as longitude and latitude in degrees.
    static double LantitudeLongitudeDist(double lon1, double lat1, double lon2, double lat2);
    // At most 50 outlets within `radius` of the point, nearest first; of equal distances
    // the later outlet in the list first.
    static QList<QXSaleNetwork> GetSortMutablArr(const QList<QXSaleNetwork>& list, double lat, double lon,
                                                 int radius);
    // A LIKE pattern "%keyword%" with %, _ and \ taken literally (ESCAPE '\').
    static QString containsPattern(const QString& keyword);
    static QXSaleNetwork fromRow(const QXRowSet::Row& row);

private:
    QList<QXSaleNetwork> read(const QXRowSet& rows);
    QXStatementRunner& statements_;
};
