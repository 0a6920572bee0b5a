#pragma once
#include <QJsonObject>
#include <QString>

// One monthly bill; status "否" is unpaid.
struct BillModel {
    QString p_date;
    QString power;
    QString fee;
    QString status;
    QString detail;

    static BillModel fromJson(const QJsonObject& object);
};
