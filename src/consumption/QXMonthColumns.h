#pragma once
#include <QList>
#include <QStringList>
#include <QVariantList>
#include "QXHisMeterRead.h"

// The six month columns of the history panel's chart, built from the cached month
// records (newest first): a month record ("yyyyMM") puts its total in its own month, a
// period record ("yyyyMMdd-yyyyMMdd") in its end month; months missing between records
// become empty columns ("-1"), and a record that covers several months gets the tier
// text "近N月". Columns are filled up at the front to six and the oldest trimmed beyond.
// Once a month record is read, later periods are left out. A date shorter than four
// characters names no month: its record is left out of the chart.
class QXMonthColumns {
public:
    static constexpr int kColumns = 6;

    QStringList labels;   // "%d月"
    QVariantList points;  // READ_TOTAL texts, "-1" for an empty month
    QStringList tiers;    // "一档", "二档", "三档", "近%d月" or "-1"
    int largestTotal = 0; // over every record, charted or not
    int trimmed = 0;      // columns cut at the front (the panel drops as many oldest records)

    // `currentMonth` (1-12) names the last column when no record is charted.
    static QXMonthColumns build(const QList<QXHisMeterRead>& newestFirst, int currentMonth);

private:
    void add(int month, const QString& total, const QString& tier);
    void addPlaceholders(int afterMonth, int span);
    void fillUp(int currentMonth);
    void trim();
};
