/*
 * Decides whether cached rows are stale and which month or day to fetch next. It measures the age
 * of stored moment texts against the platform clock and steps months or days with QXBaseDAO's date
 * helpers. Each period rule looks only at the first, newest history row. An unreadable moment
 * falls back to a period counted from now in readingMonth and monthAfterNewest, while homePeriod
 * treats it as stale.
 */
#include "QXRefreshRules.h"
#include <QDateTime>
#include "Clock.h"
#include "QXBaseDAO.h"

namespace {
const QString kMoment = QStringLiteral("yyyyMMddHHmmss");
const QString kDay = QStringLiteral("yyyyMMdd");
constexpr qint64 kHomeFreshSeconds = 1800;
constexpr int kReadingMonthsBack = 7;
constexpr int kHomeMonthsBack = 6;
constexpr int kHomeDaysBack = 4;
} // namespace

// The moment is parsed as local time and the millisecond difference is divided by 1000, which
// truncates: 1999 ms gives 1 s. A moment in the future gives a negative age, and every rule below
// counts that as fresh.
std::optional<qint64> QXRefreshRules::ageSeconds(const QString& moment) {
    const QDateTime then = QDateTime::fromString(moment, kMoment);
    if (!then.isValid()) return std::nullopt;
    return (pf::Clock::current().nowMs() - then.toMSecsSinceEpoch()) / 1000;
}

bool QXRefreshRules::isBalanceStale(const QString& lengthTest, const QString& moment) {
    // The length test comes first, so a short text is stale without parsing the moment. The
    // comparison is strict, so a row exactly 1800 s old is still fresh.
    if (lengthTest.size() < 8) return true;
    const auto age = ageSeconds(moment);
    return !age || *age > kBalanceSeconds;
}

QString QXRefreshRules::currentMonth() { return QXBaseDAO::getStringFromCurrentNow(QStringLiteral("yyyyMM")); }

QString QXRefreshRules::readingMonth(const QList<QXHisMeterRead>& newestFirst) {
    const QString fallback = QXBaseDAO::getLastAnyMonth(currentMonth(), kReadingMonthsBack);
    if (newestFirst.isEmpty()) return fallback;
    const QXHisMeterRead& newest = newestFirst.first();
    // Only a period record "yyyyMMdd-yyyyMMdd" splits into two parts; a month record "yyyyMM"
    // skips this end-day test.
    const QStringList period = newest.THEDATE().split(QLatin1Char('-'));
    if (period.size() > 1
        && period.at(1) == QXBaseDAO::getLastMonthDate(QXBaseDAO::getStringFromNow(kDay)))
        return QString();
    // The same cut-off as monthAfterNewest's "<= 7": a moment text needs at least 8 characters.
    if (newest.UPDATE_DATE().size() < 8) return fallback;
    const auto age = ageSeconds(newest.UPDATE_DATE());
    if (!age) return fallback;
    // The comparison uses >=, so a row exactly 14401 s old is refetched. getLastAnyMonth with -1
    // gives the month after the newest record's date.
    return *age >= kMonthReadingSeconds ? QXBaseDAO::getLastAnyMonth(newest.THEDATE(), -1) : QString();
}

QString QXRefreshRules::monthAfterNewest(const QList<QXHisMeterRead>& newestFirst, int monthsBack, qint64 threshold) {
    // The same rule as readingMonth without the period end-day test; the caller chooses the age
    // threshold and the fallback distance.
    const QString fallback = QXBaseDAO::getLastAnyMonth(currentMonth(), monthsBack);
    if (newestFirst.isEmpty()) return fallback;
    const QXHisMeterRead& newest = newestFirst.first();
    if (newest.UPDATE_DATE().size() <= 7) return fallback;
    const auto age = ageSeconds(newest.UPDATE_DATE());
    if (!age) return fallback;
    return *age >= threshold ? QXBaseDAO::getLastAnyMonth(newest.THEDATE(), -1) : QString();
}

QString QXRefreshRules::daysBefore(const QString& yyyyMMdd, int n) {
    const QDateTime day = QXBaseDAO::dateFromString(yyyyMMdd);
    // Steps back in whole 86400 s blocks rather than calendar days, so month ends are crossed
    // naturally. The qint64 cast keeps n * 86400 from overflowing int.
    return day.isValid() ? day.addSecs(-qint64(n) * 86400).toString(kDay) : QString();
}

QString QXRefreshRules::homePeriod(const QList<QXHisMeterRead>& newestFirst, const QString& prepayMode) {
    const bool monthly = prepayMode == QLatin1String("05");
    if (newestFirst.isEmpty())
        return monthly ? QXBaseDAO::getLastAnyMonth(currentMonth(), kHomeMonthsBack) : QXBaseDAO::getStringFromNow(kDay);
    const QXHisMeterRead& newest = newestFirst.first();
    const auto age = ageSeconds(newest.UPDATE_DATE());
    // There is no fallback for an unreadable moment here: it simply counts as stale. A row exactly
    // 1800 s old still counts as fresh.
    if (age && *age <= kHomeFreshSeconds) return QString();
    if (monthly) return QXBaseDAO::getLastAnyMonth(newest.THEDATE(), kHomeMonthsBack);
    // The first 8 characters are the start day of a period record. A shorter or unparseable date
    // falls through to today.
    if (newest.THEDATE().size() >= 8) {
        const QString day = daysBefore(newest.THEDATE().left(8), kHomeDaysBack);
        if (!day.isNull()) return day;
    }
    return QXBaseDAO::getStringFromNow(kDay);
}
