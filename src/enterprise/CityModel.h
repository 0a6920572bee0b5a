#pragma once
#include <QString>

class QXXmlElement;

// One city or district of a region list, from the child elements of an "entity" element.
struct CityModel {
    QString district_no;   // region code
    QString district_name;
    QString district_type;
    QString org_no;        // supply organisation
    QString p_district_no; // parent region

    static CityModel fromElement(const QXXmlElement& entity);
};
