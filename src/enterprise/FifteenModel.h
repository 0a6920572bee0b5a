#pragma once
#include <QJsonObject>
#include <QString>

// One 15-minute interval of the load curves: today's, yesterday's and the comparison day's load.
struct FifteenModel {
    QString p_time;
    QString today;
    QString yesterday;
    QString last;
    QString sort;

    static FifteenModel fromJson(const QJsonObject& object);
};
