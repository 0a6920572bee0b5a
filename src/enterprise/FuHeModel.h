#pragma once
#include <QJsonValue>
#include <QList>
#include "FifteenModel.h"
#include "MonthModel.h"

// The load page's reply: the 15-minute intervals of the day and the months, as sent.
struct FuHeModel {
    QList<FifteenModel> fifteen;
    QList<MonthModel> month;

    static FuHeModel fromJson(const QJsonValue& data);
};
