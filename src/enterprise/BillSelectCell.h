#pragma once
#include "BillSelectModel.h"
#include "TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

// A row of the drop-down selector: the title and a check mark shown while it is chosen.
class BillSelectCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "BillSelectCell";
    BillSelectCell();

    pf::Label* titleLabel() const { return titleLabel_; }
    pf::ImageView* imageV() const { return imageV_; }
    const BillSelectModel& model() const { return model_; }
    void setModel(const BillSelectModel& model);

private:
    pf::Label* titleLabel_;
    pf::ImageView* imageV_;
    BillSelectModel model_;
};
