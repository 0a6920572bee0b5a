#pragma once
#include <QJsonObject>
#include <QString>

// The customer file of one enterprise customer number, filled by key name.
struct MineInfoModel {
    QString cons_no;
    QString cons_name;
    QString org_name;
    QString elec_type;
    QString contract_cap; // kW or kVA
    QString run_cap;      // kW or kVA
    QString volt_code;
    QString elec_addr;
    QString link_person;
    QString tel;

    static MineInfoModel fromJson(const QJsonObject& object);
};
