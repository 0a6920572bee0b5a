#pragma once
#include <QJsonObject>
#include <QString>

// One row of a consumption table: the maximum, average and minimum of one electricity type.
struct DLTypeModel {
    QString elec_type;
    QString p_date;
    QString power_max;
    QString power_avg;
    QString power_min;

    static DLTypeModel fromJson(const QJsonObject& object);
};
