#pragma once
#include "ColumnsCell.h"
#include "PayRecordModel.h"

// A row of the payment records: the date ("yyyy.MM.dd") and the amount ("%.2f", ten thousand yuan).
class RecordTableCell : public ColumnsCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "RecordTableCell";
    RecordTableCell();

    void setModel(const PayRecordModel& model);
    void setHeader();
};
