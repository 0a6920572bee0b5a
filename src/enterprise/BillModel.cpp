/*
 * Fills a BillModel from one JSON object through a static table, built once, that pairs each of
 * the five string fields with its JSON key for modelFromJson.
 */
#include "BillModel.h"
#include "ModelFields.h"

BillModel BillModel::fromJson(const QJsonObject& object) {
    using F = ModelField<BillModel>;
    static const std::array<F, 5> fields{{
        {"p_date", &BillModel::p_date},
        {"power", &BillModel::power},
        {"fee", &BillModel::fee},
        {"status", &BillModel::status},
        {"detail", &BillModel::detail}
    }};
    return modelFromJson(object, fields);
}
