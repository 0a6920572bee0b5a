#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>
#include "QXBusiXmlBody.h"

// One fault report as the fault service lists it. A field whose element the reply lacked
// stays a null text. Picture entries carry "restype", "resid" and "getimage" ("0" as
// read; a page that holds the picture marks its own copy "1").
struct QXFaultRepairInform {
    QString faultid;
    QString fault_date;
    QString consname;
    QString contact_person;
    QString fault_reportdata; // from "fault_reportdate"
    QString urbanruralflag;   // "01" urban, "02" rural
    QString fault_desc;
    QString accountid;        // the contact telephone, from "contact_phone"
    QString fault_addr;
    QString faulttype;
    QString consno;
    QString city;
    QString cityname;
    QString county;
    QString countyname;
    QString gps;
    // Present only when the report has at least one picture entry.
    std::optional<QList<QXTextMap>> imagelist;
};

Q_DECLARE_METATYPE(QXFaultRepairInform)
