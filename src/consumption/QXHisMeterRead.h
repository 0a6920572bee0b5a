#pragma once
#include "QXTextRecord.h"

// One period of a customer number's consumption, fees, prices and prepaid remainder:
// one row of HisMeterRead (or HisMeterReadNew). THEDATE is "yyyyMM" (a billing month of
// the service), "yyyyMMdd-yyyyMMdd" (a month derived from two readings) or
// "19000101000000" (the prepaid-remainder row of a reply without months).
class QXHisMeterRead : public QXTextRecord<23> {
public:
    // The placeholder period of the prepaid-remainder row.
    static constexpr const char* kRemainderDate = "19000101000000";
    // Columns 1 to 20 of the table, in order; the three remainder columns follow.
    static constexpr std::array<const char*, 23> kColumns = {
        "CONS_NO", "THEDATE", "READ_TOTAL", "READ_F", "READ_P", "READ_G", "READ_LADDER1",
        "READ_LADDER2", "MONEY_TOTAL", "MONEY_READ_F", "MONEY_READ_P", "MONEY_READ_G",
        "MONEY_READ_LADDER1", "MONEY_READ_LADDER2", "PRICE_READ_F", "PRICE_READ_P",
        "PRICE_READ_G", "PRICE_LADDER1", "PRICE_LADDER2", "UPDATE_DATE", "REMAND_METERNO",
        "REMAND_MONEY", "REMAND_THEDATE"};
    static constexpr std::size_t kRowTextCount = 20; // CONS_NO .. UPDATE_DATE
    static constexpr std::size_t kConstructorCount = kRowTextCount;

    QXHisMeterRead() = default;
    // Row id and the twenty texts of positions 1 to 20; the remainder fields stay null
    // until set.
    QXHisMeterRead(int rowId, const std::array<QString, kRowTextCount>& rowTexts);

    QX_RECORD_TEXT(CONS_NO, setCONS_NO, 0)
    QX_RECORD_TEXT(THEDATE, setTHEDATE, 1)
    QX_RECORD_TEXT(READ_TOTAL, setREAD_TOTAL, 2)
    QX_RECORD_TEXT(READ_F, setREAD_F, 3)
    QX_RECORD_TEXT(READ_P, setREAD_P, 4)
    QX_RECORD_TEXT(READ_G, setREAD_G, 5)
    QX_RECORD_TEXT(READ_LADDER1, setREAD_LADDER1, 6)
    QX_RECORD_TEXT(READ_LADDER2, setREAD_LADDER2, 7)
    QX_RECORD_TEXT(MONEY_TOTAL, setMONEY_TOTAL, 8)
    QX_RECORD_TEXT(MONEY_READ_F, setMONEY_READ_F, 9)
    QX_RECORD_TEXT(MONEY_READ_P, setMONEY_READ_P, 10)
    QX_RECORD_TEXT(MONEY_READ_G, setMONEY_READ_G, 11)
    QX_RECORD_TEXT(MONEY_READ_LADDER1, setMONEY_READ_LADDER1, 12)
    QX_RECORD_TEXT(MONEY_READ_LADDER2, setMONEY_READ_LADDER2, 13)
    QX_RECORD_TEXT(PRICE_READ_F, setPRICE_READ_F, 14)
    QX_RECORD_TEXT(PRICE_READ_P, setPRICE_READ_P, 15)
    QX_RECORD_TEXT(PRICE_READ_G, setPRICE_READ_G, 16)
    QX_RECORD_TEXT(PRICE_LADDER1, setPRICE_LADDER1, 17)
    QX_RECORD_TEXT(PRICE_LADDER2, setPRICE_LADDER2, 18)
    QX_RECORD_TEXT(UPDATE_DATE, setUPDATE_DATE, 19)
    QX_RECORD_TEXT(remand_meterno, setRemand_meterno, 20)
    QX_RECORD_TEXT(remand_money, setRemand_money, 21)
    QX_RECORD_TEXT(remand_thedate, setRemand_thedate, 22)
};
