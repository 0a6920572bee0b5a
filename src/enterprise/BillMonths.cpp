/*
 * Builds the month list for the bills page's selector and turns chosen indexes into a display
 * label and the month items of a request.
 */
#include "BillMonths.h"

QStringList BillMonths::monthData(int year, int currentYear, int currentMonth) {
    QStringList months{QString::fromUtf8(kAll)};
    // With year equal to currentYear and currentMonth 4, the list is the first entry then "4",
    // "3", "2", "1"; any other year gives "12" down to "1".
    for (int m = year == currentYear ? currentMonth : 12; m >= 1; --m) months << QString::number(m);
    return months;
}

BillMonths::Selection BillMonths::select(const QString& year, const QStringList& monthData, const QList<int>& indexes) {
    QStringList parts;
    Selection selection;
    for (int index : indexes) {
        // Indexes outside the list are skipped without notice.
        if (index < 0 || index >= monthData.size()) continue;
        if (index == 0) {
            parts << monthData.first();
            // Index 0 expands to every month after it: for the year "X" and the list [first, "3",
            // "2", "1"], the items are "X3", "X2", "X1".
            for (int k = 1; k < monthData.size(); ++k) selection.yms << year + monthData.at(k);
        } else {
            parts << monthData.at(index) + QStringLiteral("月");
            selection.yms << year + monthData.at(index);
        }
    }
    selection.label = parts.join('/');
    return selection;
}
