/*
 * A two-column row of payment records: the header with its titles, or a record's date (through
 * QXTool) and its fee (through twoPlaces).
 */
#include "RecordTableCell.h"
#include "QXTool.h"

RecordTableCell::RecordTableCell() : ColumnsCell(QString::fromLatin1(kReuseIdentifier), {"labe1", "label2"}) {}

void RecordTableCell::setHeader() { showHeader({"缴费时间", "缴费金额(万元)"}); }

void RecordTableCell::setModel(const PayRecordModel& model) {
    showTexts({QXTool::dateToYearWithISODateString(model.p_date), twoPlaces(model.fee)});
}
