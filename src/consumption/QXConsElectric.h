#pragma once
#include "QXTextRecord.h"

// The latest balance of a customer number with the day, month and year use and the
// grade derived from its readings: one row of ConsElectric.
class QXConsElectric : public QXTextRecord<15> {
public:
    // Column names in table order (after the row id).
    static constexpr std::array<const char*, 15> kColumns = {
        "CONS_NO", "REMAINING_RMB", "REMAINING_DATE", "ESTIMATE_DAY", "ELECTRIC_DAY",
        "ELECTRIC_BEGIN_DAY", "ELECTRIC_END_DAY", "ELECTRIC_MONTH", "ELECTRIC_YEAR", "STEP_NAME",
        "STEP_ELECTROVALENCE", "STEP_TIME", "STEP_WATER", "STEP_ECONOMY", "UPDATE_DATE"};

    QXConsElectric() = default;
    // Row id, then the fifteen texts in column order.
    QXConsElectric(int rowId, Values values) : QXTextRecord(rowId, std::move(values)) {}

    QX_RECORD_TEXT(CONS_NO, setCONS_NO, 0)
    QX_RECORD_TEXT(REMAINING_RMB, setREMAINING_RMB, 1)
    QX_RECORD_TEXT(REMAINING_DATE, setREMAINING_DATE, 2)
    QX_RECORD_TEXT(ESTIMATE_DAY, setESTIMATE_DAY, 3)
    QX_RECORD_TEXT(ELECTRIC_DAY, setELECTRIC_DAY, 4)
    QX_RECORD_TEXT(ELECTRIC_BEGIN_DAY, setELECTRIC_BEGIN_DAY, 5)
    QX_RECORD_TEXT(ELECTRIC_END_DAY, setELECTRIC_END_DAY, 6)
    QX_RECORD_TEXT(ELECTRIC_MONTH, setELECTRIC_MONTH, 7)
    QX_RECORD_TEXT(ELECTRIC_YEAR, setELECTRIC_YEAR, 8)
    QX_RECORD_TEXT(STEP_NAME, setSTEP_NAME, 9)
    QX_RECORD_TEXT(STEP_ELECTROVALENCE, setSTEP_ELECTROVALENCE, 10)
    QX_RECORD_TEXT(STEP_TIME, setSTEP_TIME, 11)
    QX_RECORD_TEXT(STEP_WATER, setSTEP_WATER, 12)
    QX_RECORD_TEXT(STEP_ECONOMY, setSTEP_ECONOMY, 13)
    QX_RECORD_TEXT(UPDATE_DATE, setUPDATE_DATE, 14)
};
