#pragma once
#include <QJsonObject>
#include <QString>

// One power cut of an enterprise customer, filled by key name.
struct PowerCutModel {
    QString start_time;
    QString end_time;
    QString note;         // shown to the user
    QString power_source; // carried, not shown
    QString status;       // carried, not shown

    static PowerCutModel fromJson(const QJsonObject& object);
};
