#pragma once
#include <QJsonObject>
#include <QString>

// One bar of the consumption charts: a day or a month and its consumption.
struct DayModel {
    QString p_date;
    QString power;
    QString sort;

    static DayModel fromJson(const QJsonObject& object);
};
