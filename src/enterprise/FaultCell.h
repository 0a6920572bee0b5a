#pragma once
#include "TableViewCell.h"

namespace pf {
class Label;
class View;
}

// A row of the enterprise fault list in a framed box: time, address, contact and telephone.
class FaultCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "FaultCell";
    FaultCell();

    pf::View* bgView() const { return bgView_; }
    pf::Label* timeLabel() const { return labels_[0]; }
    pf::Label* addLabel() const { return labels_[1]; }
    pf::Label* contactLabel() const { return labels_[2]; }
    pf::Label* telLabel() const { return labels_[3]; }

protected:
    void layoutSubviews() override;

private:
    pf::View* bgView_;
    pf::Label* labels_[4];
};
