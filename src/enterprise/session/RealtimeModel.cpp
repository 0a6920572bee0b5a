/*
 * Lists the twelve JSON keys of the real-time figures, each beside the RealtimeModel field of the
 * same name. fromJson and toJson both walk this single table through the shared model-field
 * helpers, so a new figure needs both a field in the struct and a row here.
 */
#include "RealtimeModel.h"
#include "ModelFields.h"

namespace {
// The 12 in the type must equal the number of rows listed.
constexpr std::array<ModelField<RealtimeModel>, 12> kFields{{
    {"account_balance", &RealtimeModel::account_balance},
    {"account_date", &RealtimeModel::account_date},
    {"account_unit", &RealtimeModel::account_unit},
    {"day_power_load", &RealtimeModel::day_power_load},
    {"day_time", &RealtimeModel::day_time},
    {"month_power_load", &RealtimeModel::month_power_load},
    {"month_time", &RealtimeModel::month_time},
    {"power_balance", &RealtimeModel::power_balance},
    {"power_date", &RealtimeModel::power_date},
    {"power_unit", &RealtimeModel::power_unit},
    {"year_power_load", &RealtimeModel::year_power_load},
    {"year_time", &RealtimeModel::year_time},
}};
}

RealtimeModel RealtimeModel::fromJson(const QJsonObject& object) { return modelFromJson(object, kFields); }
QJsonObject RealtimeModel::toJson() const { return modelToJson(*this, kFields); }
