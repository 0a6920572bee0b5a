#pragma once
#include <QJsonObject>
#include <QString>

// The real-time figures of the chosen enterprise customer. A null field has no value;
// the *_time fields are date texts "yyyy-MM-dd HH:mm:ss".
struct RealtimeModel {
    QString account_balance;
    QString account_date;
    QString account_unit;
    QString day_power_load;
    QString day_time;
    QString month_power_load;
    QString month_time;
    QString power_balance;
    QString power_date;
    QString power_unit;
    QString year_power_load;
    QString year_time;

    static RealtimeModel fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
    bool operator==(const RealtimeModel&) const = default;
};
