/*
 * Lists the four JSON keys of a customer entry with their ConsModel fields; fromJson and toJson
 * both walk this table.
 */
#include "ConsModel.h"
#include "ModelFields.h"

namespace {
constexpr std::array<ModelField<ConsModel>, 4> kFields{{
    {"cons_name", &ConsModel::cons_name},
    {"cons_no", &ConsModel::cons_no},
    {"cons_type", &ConsModel::cons_type},
    {"elec_addr", &ConsModel::elec_addr},
}};
}

ConsModel ConsModel::fromJson(const QJsonObject& object) { return modelFromJson(object, kFields); }
QJsonObject ConsModel::toJson() const { return modelToJson(*this, kFields); }
