/*
 * Builds a payment record from JSON by mapping the keys p_date and fee onto its fields.
 */
#include "PayRecordModel.h"
#include "ModelFields.h"

PayRecordModel PayRecordModel::fromJson(const QJsonObject& object) {
    using F = ModelField<PayRecordModel>;
    static const std::array<F, 2> fields{{
        {"p_date", &PayRecordModel::p_date},
        {"fee", &PayRecordModel::fee}
    }};
    return modelFromJson(object, fields);
}
