#pragma once
#include <QJsonObject>
#include <QString>

// One month of the monthly load curves: the current and the previous period's load.
struct MonthModel {
    QString p_date;
    QString current_ele;
    QString last;
    QString sort;

    static MonthModel fromJson(const QJsonObject& object);
};
