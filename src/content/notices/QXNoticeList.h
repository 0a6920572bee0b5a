#pragma once
#include <QList>
#include <QStringList>
#include <optional>
#include "QXBusiXmlBody.h"

// The list operations of the power-cut page on notice entries and region entries.
class QXNoticeList {
public:
    // The entries of `all`, in order, of county `county` (all when empty) whose scope
    // holds `keyword` whatever the letter case (all when empty).
    static QList<QXTextMap> filter(const QList<QXTextMap>& all, const QString& county, const QString& keyword);

    // The date strip: each start date that differs from the one before, with its
    // weekday name ("星期日" … "星期六"; empty for a date that does not read).
    struct Dates {
        QStringList dates;
        QStringList weeks;
    };
    static Dates dates(const QList<QXTextMap>& rows);
    static QString weekdayName(const QString& yyyyMMdd);

    // The first row whose starttime or overtime holds the date; none when no row does.
    static std::optional<int> firstRowOfDate(const QList<QXTextMap>& rows, const QString& date);
    // The column of the date strip that a row in sight stands for: its overtime when
    // that holds the selected date, else its starttime, against the strip's dates.
    static std::optional<int> columnOfRow(const QXTextMap& row, const QStringList& dates, const QString& selected);

    // True when `followed` holds an entry with this poweroff_id (an entry without one
    // is never followed).
    static bool isInfocus(const QList<QXTextMap>& followed, const QXTextMap& entry);
    // Removes the first followed entry with the entry's poweroff_id; false when none.
    static bool removeFocus(QList<QXTextMap>& followed, const QXTextMap& entry);

    // The first city whose "org_no" begins the organisation number of the first bound
    // customer number; the first city when none does or nothing is bound.
    static QXTextMap defaultCity(const QList<QXTextMap>& cities, const std::optional<QString>& firstBoundOrgNo);
};
