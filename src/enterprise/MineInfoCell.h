#pragma once
#include "TableViewCell.h"

namespace pf {
class Label;
}

// A row of the customer file: the title on the left, the value on the right.
class MineInfoCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "MineInfoCell";
    MineInfoCell();

    pf::Label* titleLabel() const { return titleLabel_; }
    pf::Label* infoLabel() const { return infoLabel_; }

private:
    pf::Label* titleLabel_;
    pf::Label* infoLabel_;
};
