#pragma once
#include <QJsonObject>
#include <QString>

// One payment record; fee is in ten thousand yuan.
struct PayRecordModel {
    QString p_date;
    QString fee;

    static PayRecordModel fromJson(const QJsonObject& object);
};
