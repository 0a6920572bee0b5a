#pragma once
#include "ColumnsCell.h"
#include "DLTypeModel.h"

// A row of a consumption table: the date ("dd日", or "MM月" in the month table), the type,
// and the maximum, average and minimum as received.
class DianLiangCell : public ColumnsCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "DianLiangCell";
    DianLiangCell();

    bool isMonth = false;
    void setModel(const DLTypeModel& model);
    const DLTypeModel& model() const { return model_; }

private:
    DLTypeModel model_;
};
