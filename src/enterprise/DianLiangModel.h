#pragma once
#include <QJsonValue>
#include <QList>
#include "DayModel.h"

// The consumption totals: the last seven days and the last six months, in the reply's order.
struct DianLiangModel {
    QList<DayModel> seven_day;
    QList<DayModel> six_month;

    static DianLiangModel fromJson(const QJsonValue& data);
};
