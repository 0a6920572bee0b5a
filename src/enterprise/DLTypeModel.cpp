/*
 * Reads the five string fields from the JSON object through a key-to-member table, built once on
 * the first call and handed to modelFromJson.
 */
#include "DLTypeModel.h"
#include "ModelFields.h"

DLTypeModel DLTypeModel::fromJson(const QJsonObject& object) {
    using F = ModelField<DLTypeModel>;
    static const std::array<F, 5> fields{{
        {"elec_type", &DLTypeModel::elec_type},
        {"p_date", &DLTypeModel::p_date},
        {"power_max", &DLTypeModel::power_max},
        {"power_avg", &DLTypeModel::power_avg},
        {"power_min", &DLTypeModel::power_min}
    }};
    return modelFromJson(object, fields);
}
