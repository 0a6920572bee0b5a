/*
 * Fills a MonthModel from one JSON record by pairing each of its four keys with the member of the
 * same name, through a key table built once.
 */
#include "MonthModel.h"
#include "ModelFields.h"

MonthModel MonthModel::fromJson(const QJsonObject& object) {
    using F = ModelField<MonthModel>;
    static const std::array<F, 4> fields{{
        {"p_date", &MonthModel::p_date},
        {"current_ele", &MonthModel::current_ele},
        {"last", &MonthModel::last},
        {"sort", &MonthModel::sort}
    }};
    return modelFromJson(object, fields);
}
