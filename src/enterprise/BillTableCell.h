#pragma once
#include <functional>
#include "BillModel.h"
#include "ColumnsCell.h"

namespace pf {
class Button;
}

// A row of the bill table: month ("MM月"), consumption and charge ("%.2f") and whether it is
// paid ("否" in #ef7a6a); its details button has no action of its own.
class BillTableCell : public ColumnsCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "BillTableCell";
    BillTableCell();

    pf::Button* seeBtn() const { return seeBtn_; }
    std::function<void()> seeBtnClicked;
    void setModel(const BillModel& model);
    // The header row: column titles, the details column as a text.
    void setHeader();

protected:
    void layoutSubviews() override;

private:
    pf::Button* seeBtn_;
};
