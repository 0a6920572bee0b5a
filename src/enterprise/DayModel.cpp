/*
 * Reads the three string fields through a key-to-member table built once and passed to
 * modelFromJson.
 */
#include "DayModel.h"
#include "ModelFields.h"

DayModel DayModel::fromJson(const QJsonObject& object) {
    using F = ModelField<DayModel>;
    static const std::array<F, 3> fields{{
        {"p_date", &DayModel::p_date},
        {"power", &DayModel::power},
        {"sort", &DayModel::sort}
    }};
    return modelFromJson(object, fields);
}
