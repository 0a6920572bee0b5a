#pragma once
#include <QStringList>
#include "QXHisMeterRead.h"

class QXBaseDAO;

// The comparison of a month's use with other households, over PQ_DISTRIBUTION.
class QXHouseholdDistribution {
public:
    // [share of households using more, per cent "%.f"; grade points "%d"]. The band is
    // the first (by RANGE_S) whose RANGE_S is above READ_TOTAL, the total bound as a
    // number; a total that is not a number, or above every band, takes the default band.
    static QStringList ReadAna(QXBaseDAO& dao, const QXHisMeterRead& month);
};
