/*
 * Maps the five JSON keys of a 15-minute load record onto the struct's string members. The field
 * table is static, so it is built once and reused for every object.
 */
#include "FifteenModel.h"
#include "ModelFields.h"

FifteenModel FifteenModel::fromJson(const QJsonObject& object) {
    using F = ModelField<FifteenModel>;
    static const std::array<F, 5> fields{{
        {"p_time", &FifteenModel::p_time},
        {"today", &FifteenModel::today},
        {"yesterday", &FifteenModel::yesterday},
        {"last", &FifteenModel::last},
        {"sort", &FifteenModel::sort}
    }};
    return modelFromJson(object, fields);
}
