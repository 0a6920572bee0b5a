#pragma once
#include <QList>
#include <QString>
#include <optional>
#include "QXHisMeterRead.h"

// When a cached copy is stale, and which month or day to ask the service for next.
// Every "now" is the platform clock's; moments are local "yyyyMMddHHmmss" texts and
// ages are whole seconds (truncated). A null result means: nothing to fetch.
class QXRefreshRules {
public:
    static constexpr qint64 kBalanceSeconds = 1800;       // balance and readings, real-time balance
    static constexpr qint64 kMonthReadingSeconds = 14401; // month-end readings
    static constexpr qint64 kMonthCacheSeconds = 1801;    // month history of the home page
    static constexpr qint64 kHistoryPageSeconds = 11;     // month history of the history page

    // Whole seconds from a stored moment to now; nothing when the text is not a moment.
    static std::optional<qint64> ageSeconds(const QString& moment);

    // Balance rule: a stored balance row is stale when its `lengthTest` text has fewer
    // than 8 characters, `moment` is not a moment, or the moment is more than 1800 s old.
    static bool isBalanceStale(const QString& lengthTest, const QString& moment);

    // Month-end readings (history newest first): nothing while the newest derived month
    // already ends at the latest reading day, or its row is younger than 14401 s; else the
    // month after the newest; without history (or a row without a moment) seven months back.
    static QString readingMonth(const QList<QXHisMeterRead>& newestFirst);

    // The month after the newest row once that row is `threshold` seconds old (nothing
    // before); `monthsBack` months before the current month without a dated row.
    static QString monthAfterNewest(const QList<QXHisMeterRead>& newestFirst, int monthsBack, qint64 threshold);

    // The home page's period: nothing while the newest row is at most 1800 s old; prepay
    // mode "05" asks for a month ("yyyyMM", six months before the newest or the current
    // month), any other mode for a day ("yyyyMMdd", four days before the newest period's
    // first day, or before now).
    static QString homePeriod(const QList<QXHisMeterRead>& newestFirst, const QString& prepayMode);

    // "yyyyMMdd" moved back n days; null when the text is not a day.
    static QString daysBefore(const QString& yyyyMMdd, int n);

    static QString currentMonth();
};
