#pragma once
#include <QJsonObject>
#include <QString>

// One enterprise customer number as the enterprise service lists it. A null field has no value.
struct ConsModel {
    QString cons_name;  // customer name
    QString cons_no;    // customer number, sent as "cons_no" by every enterprise request
    QString cons_type;  // customer type
    QString elec_addr;  // address of the electricity supply

    // Filled by key name; numbers become texts, other kinds leave the field without value.
    static ConsModel fromJson(const QJsonObject& object);
    // Every field with a value under its own name.
    QJsonObject toJson() const;
    bool operator==(const ConsModel&) const = default;
};
