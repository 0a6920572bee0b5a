#pragma once
#include "QXTextRecord.h"

// One meter reading of a customer number with the registers of the reading before it
// and the use between the two: one row of ConsReadElectric. Registers: J sharp, F peak,
// P flat, G valley; readings are cumulative totals in kWh.
class QXConsReadElectric : public QXTextRecord<20> {
public:
    static constexpr std::array<const char*, 20> kColumns = {
        "CONS_NO", "READ_TXT", "SUM_ELECTRIC", "READ_TXT_J", "J_ELECTRIC", "READ_TXT_F",
        "F_ELECTRIC", "READ_TXT_P", "P_ELECTRIC", "READ_TXT_G", "G_ELECTRIC", "READ_DATE",
        "TYPE_CODE", "H_READ_TXT", "H_READ_TXT_J", "H_READ_TXT_F", "H_READ_TXT_P",
        "H_READ_TXT_G", "H_READ_DATE", "ISCALC"};

    QXConsReadElectric() = default;
    // Row id, then the twenty texts in column order.
    QXConsReadElectric(int rowId, Values values) : QXTextRecord(rowId, std::move(values)) {}

    QX_RECORD_TEXT(CONS_NO, setCONS_NO, 0)
    QX_RECORD_TEXT(READ_TXT, setREAD_TXT, 1)
    QX_RECORD_TEXT(SUM_ELECTRIC, setSUM_ELECTRIC, 2)
    QX_RECORD_TEXT(READ_TXT_J, setREAD_TXT_J, 3)
    QX_RECORD_TEXT(J_ELECTRIC, setJ_ELECTRIC, 4)
    QX_RECORD_TEXT(READ_TXT_F, setREAD_TXT_F, 5)
    QX_RECORD_TEXT(F_ELECTRIC, setF_ELECTRIC, 6)
    QX_RECORD_TEXT(READ_TXT_P, setREAD_TXT_P, 7)
    QX_RECORD_TEXT(P_ELECTRIC, setP_ELECTRIC, 8)
    QX_RECORD_TEXT(READ_TXT_G, setREAD_TXT_G, 9)
    QX_RECORD_TEXT(G_ELECTRIC, setG_ELECTRIC, 10)
    QX_RECORD_TEXT(READ_DATE, setREAD_DATE, 11)
    QX_RECORD_TEXT(TYPE_CODE, setTYPE_CODE, 12)
    QX_RECORD_TEXT(H_READ_TXT, setH_READ_TXT, 13)
    QX_RECORD_TEXT(H_READ_TXT_J, setH_READ_TXT_J, 14)
    QX_RECORD_TEXT(H_READ_TXT_F, setH_READ_TXT_F, 15)
    QX_RECORD_TEXT(H_READ_TXT_P, setH_READ_TXT_P, 16)
    QX_RECORD_TEXT(H_READ_TXT_G, setH_READ_TXT_G, 17)
    QX_RECORD_TEXT(H_READ_DATE, setH_READ_DATE, 18)
    QX_RECORD_TEXT(ISCALC, setISCALC, 19)
};
