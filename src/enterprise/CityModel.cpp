/*
 * Fills the model from the entity's child elements: a child whose name matches a field sets it to
 * its text. Other children are ignored, absent ones leave the field empty, and a repeated name
 * keeps its last text.
 */
#include "CityModel.h"
#include "QXXmlElement.h"

CityModel CityModel::fromElement(const QXXmlElement& entity) {
    CityModel m;
    const struct { const char* name; QString CityModel::*field; } fields[] = {
        {"district_no", &CityModel::district_no}, {"district_name", &CityModel::district_name},
        {"district_type", &CityModel::district_type}, {"org_no", &CityModel::org_no},
        {"p_district_no", &CityModel::p_district_no}};
    for (const QXXmlElement& child : entity.children())
        for (const auto& f : fields)
            if (child.name() == QLatin1String(f.name)) m.*(f.field) = child.text();
    return m;
}
