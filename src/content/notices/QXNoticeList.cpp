/*
 * Stateless list helpers for the power-cut page. They filter entries, build the date strip, map
 * between strip columns and rows, track followed entries by poweroff_id, and pick a default city.
 * Each works only on the lists it is given. The date strip merges only neighbouring equal start
 * dates, so it relies on the order the rows arrive in.
 */
#include "QXNoticeList.h"
#include <QDate>
#include "QXNoticeEntry.h"

namespace {
const QString kPoweroffId = QStringLiteral("poweroff_id");

// Where the followed list holds the entry's notice; -1 when not there (or the entry has no id).
qsizetype followedIndex(const QList<QXTextMap>& followed, const QXTextMap& entry) {
    if (!entry.contains(kPoweroffId)) return -1;
    for (qsizetype i = 0; i < followed.size(); ++i)
        if (followed.at(i).contains(kPoweroffId) && followed.at(i).value(kPoweroffId) == entry.value(kPoweroffId)) return i;
    return -1;
}
} // namespace

QList<QXTextMap> QXNoticeList::filter(const QList<QXTextMap>& all, const QString& county, const QString& keyword) {
    QList<QXTextMap> out;
    for (const QXTextMap& e : all) {
        // The county is compared exactly, case included, while the keyword match ignores case.
        if (!county.isEmpty() && e.value(QStringLiteral("citycode")) != county) continue;
        if (!keyword.isEmpty() && !e.value(QStringLiteral("scope")).contains(keyword, Qt::CaseInsensitive)) continue;
        out << e;
    }
    return out;
}

QString QXNoticeList::weekdayName(const QString& yyyyMMdd) {
    static const char* const names[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    const QDate d = QDate::fromString(yyyyMMdd, QStringLiteral("yyyy-MM-dd"));
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so subtracting 1 indexes the table; an
    // unreadable date gives a null text.
    return d.isValid() ? QString::fromUtf8(names[d.dayOfWeek() - 1]) : QString();
}

QXNoticeList::Dates QXNoticeList::dates(const QList<QXTextMap>& rows) {
    Dates out;
    QString previous;
    for (int i = 0; i < rows.size(); ++i) {
        const QString date = QXNoticeEntry::startDate(rows.at(i));
        // Skips only neighbouring duplicates, so start dates A, A, B, A give A, B, A.
        if (i > 0 && date == previous) continue;
        out.dates << date;
        out.weeks << weekdayName(date);
        previous = date;
    }
    return out;
}

std::optional<int> QXNoticeList::firstRowOfDate(const QList<QXTextMap>& rows, const QString& date) {
    // Refuses an empty date first, since every time contains it and it would otherwise always
    // match row 0.
    if (date.isEmpty()) return std::nullopt;
    // A substring test, so the date matches wherever it occurs in either time text.
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).value(QStringLiteral("starttime")).contains(date) ||
            rows.at(i).value(QStringLiteral("overtime")).contains(date))
            return i;
    return std::nullopt;
}

std::optional<int> QXNoticeList::columnOfRow(const QXTextMap& row, const QStringList& dates, const QString& selected) {
    const QString over = row.value(QStringLiteral("overtime"));
    // A row running into the next day, with that next day selected, maps to the next day's column
    // rather than its start column.
    const QString reference = !selected.isEmpty() && over.contains(selected) ? over : row.value(QStringLiteral("starttime"));
    for (int i = 0; i < dates.size(); ++i)
        if (!dates.at(i).isEmpty() && reference.contains(dates.at(i))) return i;
    return std::nullopt;
}

bool QXNoticeList::isInfocus(const QList<QXTextMap>& followed, const QXTextMap& entry) {
    return followedIndex(followed, entry) >= 0;
}

bool QXNoticeList::removeFocus(QList<QXTextMap>& followed, const QXTextMap& entry) {
    const qsizetype i = followedIndex(followed, entry);
    if (i < 0) return false;
    followed.removeAt(i);
    return true;
}

QXTextMap QXNoticeList::defaultCity(const QList<QXTextMap>& cities, const std::optional<QString>& orgNo) {
    if (cities.isEmpty()) return {};
    if (orgNo) {
        for (const QXTextMap& city : cities) {
            const QString prefix = city.value(QStringLiteral("org_no"));
            // An empty org_no would prefix every number, so it is skipped.
            if (!prefix.isEmpty() && orgNo->startsWith(prefix)) return city;
        }
    }
    // Also reached when an organisation number is given but no city's prefix matches it.
    return cities.first();
}
