/*
 * Fills a power cut from a JSON object. Each of its five string fields is read from the key of the
 * same name through a ModelField table built once as a static.
 */
#include "PowerCutModel.h"
#include "ModelFields.h"

PowerCutModel PowerCutModel::fromJson(const QJsonObject& object) {
    using F = ModelField<PowerCutModel>;
    static const std::array<F, 5> fields{{{"start_time", &PowerCutModel::start_time},
                                          {"end_time", &PowerCutModel::end_time},
                                          {"note", &PowerCutModel::note},
                                          {"power_source", &PowerCutModel::power_source},
                                          {"status", &PowerCutModel::status}}};
    return modelFromJson(object, fields);
}
