#pragma once
#include <QList>
#include <QString>
#include "QXConsBillDetail.h"

// How the bills screen orders and splits its lines. A line is an unpaid bill when both
// own_amt and rcvbl_ym hold text, else a payment or top-up. Payments are ordered by their
// time "yyyyMMddHHmmss", bills by their receivable month "yyyyMM", newest first; the key
// is the text's leading digits as a whole number, so times seconds apart keep their order,
// and lines with equal keys keep their reply order.
class QXBillOrder {
public:
    enum class Kind { Pay, Bill };

    static bool isBill(const QXConsBillDetail& line);
    static qint64 key(const QXConsBillDetail& line, Kind kind);
    static QList<QXConsBillDetail> sorted(const QList<QXConsBillDetail>& lines, Kind kind);
    // Splits lines in reply order into payments and bills, each sorted.
    static void split(const QList<QXConsBillDetail>& lines, QList<QXConsBillDetail>* payments,
                      QList<QXConsBillDetail>* bills);
};
