/*
 * Builds the chart columns of a month history: labels formatted "%d月", one total per column and a
 * tier text, walking the records oldest first. A gap between billing months becomes placeholder
 * columns holding "-1", and the month after the gap carries its span text instead of a tier.
 * fillUp and trim then pad or cut the three parallel lists to kColumns.
 */
#include "QXMonthColumns.h"
#include <optional>
#include "QXUseTier.h"

namespace {

int nextMonth(int m) { return m >= 12 ? 1 : m + 1; }
int previousMonth(int m) { return m <= 1 ? 12 : m - 1; }
QString monthLabel(int m) { return QString::asprintf("%d月", m); }
QString spanText(int span) { return QString::asprintf("近%d月", span); }
int number(const QString& text) { return text.toInt(); }

} // namespace

void QXMonthColumns::add(int month, const QString& total, const QString& tier) {
    labels << monthLabel(month);
    points << total;
    tiers << tier;
}

void QXMonthColumns::addPlaceholders(int afterMonth, int span) {
    int m = afterMonth;
    for (int k = 0; k < span - 1; ++k) {
        m = nextMonth(m);
        add(m, QStringLiteral("-1"), QStringLiteral("-1"));
    }
}

QXMonthColumns QXMonthColumns::build(const QList<QXHisMeterRead>& newestFirst, int currentMonth) {
    QXMonthColumns c;
    int monthA = 0, yearA = 0, monthB = 0, yearB = 0, lastSpan = 1;
    std::optional<int> pending;
    bool periodMode = false;
    // Walks the list backwards so columns are appended oldest to newest.
    for (qsizetype k = newestFirst.size() - 1; k >= 0; --k) {
        const QXHisMeterRead& record = newestFirst.at(k);
        const QString total = record.READ_TOTAL();
        // Every record counts toward largestTotal, even one skipped below for a short date.
        c.largestTotal = std::max(c.largestTotal, int(total.toDouble()));
        const QString date = record.THEDATE();
        if (date.size() < 4) continue;
        int span = lastSpan;
        if (date.size() <= 6) {
            if (monthB > 0) monthA = monthB;
            if (yearB > 0) yearA = yearB;
            monthB = number(date.mid(4));
            yearB = number(date.left(4));
            // Example: 202311 then 202402 gives 12 - 11 + 2 = 3, so placeholder columns 12 and 1
            // come before month 2, which is tagged with the span text.
            if (monthA <= 0 || yearA <= 0 || monthB <= 0 || yearB <= 0)
                span = 1;
            else
                span = yearA >= yearB ? monthB - monthA : 12 - monthA + monthB;
        } else if (date.size() >= 16) {
            const int m1 = number(date.mid(4, 2)), y1 = number(date.left(4));
            const int y2 = number(date.mid(9, 4)), m2 = number(date.mid(13, 2));
            monthB = m1;
            monthA = m2;
            yearB = y1;
            yearA = y2;
            // Example: "20240115-20240315" gives 3 - 1 = 2; a span covering more than one year
            // boundary keeps lastSpan.
            span = y1 == y2 ? m2 - m1 : y2 == y1 + 1 ? 12 - m1 + m2 : lastSpan;
            periodMode = true;
        }
        const double u = total.toFloat();
        if (!periodMode) {
            // The first billing month, or one right after its predecessor, is a plain column with
            // its tier; a span of 0 or less, such as a repeated month, adds nothing but still
            // moves pending.
            if (!pending || span == 1) {
                c.add(monthB, total, QXUseTier::text(u));
            } else if (span >= 2) {
                c.addPlaceholders(monthA, span);
                c.add(monthB, total, spanText(span));
            }
            pending = monthB;
        } else if (!pending) {
            if (span == 1) {
                c.add(monthA, total, QXUseTier::text(u));
            } else if (span >= 2) {
                c.addPlaceholders(monthB, span);
                c.add(monthA, total, spanText(span));
            }
        }
        lastSpan = span;
    }
    c.fillUp(currentMonth);
    c.trim();
    return c;
}

void QXMonthColumns::fillUp(int currentMonth) {
    // With nothing charted, the current month is the last column.
    int f = labels.isEmpty() ? nextMonth(currentMonth) : number(labels.first().chopped(1));
    while (labels.size() < kColumns) {
        f = previousMonth(f);
        labels.prepend(monthLabel(f));
        points.prepend(QStringLiteral("-1"));
        tiers.prepend(QStringLiteral("-1"));
    }
}

// Drops the oldest columns beyond kColumns and counts each one in trimmed.
void QXMonthColumns::trim() {
    while (labels.size() > kColumns) {
        labels.removeFirst();
        points.removeFirst();
        tiers.removeFirst();
        ++trimmed;
    }
}
