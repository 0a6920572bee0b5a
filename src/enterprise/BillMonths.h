#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The month choices of the bills page and the month items its requests send.
class BillMonths {
public:
    static constexpr const char* kAll = "全部";

    // "全部", then the months of `year` newest first: down from `currentMonth` in the current
    // year, 12 to 1 in any other.
    static QStringList monthData(int year, int currentYear, int currentMonth);

    struct Selection {
        QString label;          // "全部", or e.g. "11月/3月"
        QList<QString> yms;     // one "ym" per month: the year followed by the month without a leading zero
    };
    // The label and month items of the chosen entries of `monthData`, in the order given; "全部"
    // stands for every month of the list.
    static Selection select(const QString& year, const QStringList& monthData, const QList<int>& indexes);
};
