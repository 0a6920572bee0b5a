/*
 * Splits bill-screen lines into payments and unpaid bills, then orders each list newest first by a
 * number taken from the leading digits of a date field.
 */
#include "QXBillOrder.h"
#include <algorithm>

namespace {

// The text's leading decimal digits as a whole number (0 without any); 18 digits at most.
qint64 leadingDigits(const QString& text) {
    // Reading stops at the first non-digit or after 18 digits, which keeps the value within
    // qint64: "202403" gives 202403, "2024-03" gives 2024, and an empty field gives 0, which sorts
    // last.
    qint64 value = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || digits == 18) break;
        value = value * 10 + (c.unicode() - '0');
        ++digits;
    }
    return value;
}

} // namespace

bool QXBillOrder::isBill(const QXConsBillDetail& line) { return !line.own_amt().isEmpty() && !line.rcvbl_ym().isEmpty(); }

qint64 QXBillOrder::key(const QXConsBillDetail& line, Kind kind) {
    return leadingDigits(kind == Kind::Pay ? line.charge_date() : line.rcvbl_ym());
}

QList<QXConsBillDetail> QXBillOrder::sorted(const QList<QXConsBillDetail>& lines, Kind kind) {
    QList<QXConsBillDetail> out = lines;
    std::stable_sort(out.begin(), out.end(), [kind](const QXConsBillDetail& a, const QXConsBillDetail& b) {
        // A descending comparison; stable_sort keeps lines with equal keys in their input order.
        return key(a, kind) > key(b, kind);
    });
    return out;
}

void QXBillOrder::split(const QList<QXConsBillDetail>& lines, QList<QXConsBillDetail>* payments,
                        QList<QXConsBillDetail>* bills) {
    QList<QXConsBillDetail> pay, bill;
    // Each line goes to exactly one of the two lists.
    for (const QXConsBillDetail& line : lines) (isBill(line) ? bill : pay).append(line);
    *payments = sorted(pay, Kind::Pay);
    *bills = sorted(bill, Kind::Bill);
}
