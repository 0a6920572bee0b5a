/*
 * Fills a MineInfoModel from one JSON record of the customer file. Each of the ten reply keys is
 * paired with the member of the same name, and the table is handed to modelFromJson.
 */
#include "MineInfoModel.h"
#include "ModelFields.h"

MineInfoModel MineInfoModel::fromJson(const QJsonObject& object) {
    using F = ModelField<MineInfoModel>;
    // The key table is a function-local static, so it is built once on the first call and shared
    // by every later call.
    static const std::array<F, 10> fields{{{"cons_no", &MineInfoModel::cons_no},
                                           {"cons_name", &MineInfoModel::cons_name},
                                           {"org_name", &MineInfoModel::org_name},
                                           {"elec_type", &MineInfoModel::elec_type},
                                           {"contract_cap", &MineInfoModel::contract_cap},
                                           {"run_cap", &MineInfoModel::run_cap},
                                           {"volt_code", &MineInfoModel::volt_code},
                                           {"elec_addr", &MineInfoModel::elec_addr},
                                           {"link_person", &MineInfoModel::link_person},
                                           {"tel", &MineInfoModel::tel}}};
    return modelFromJson(object, fields);
}
