#pragma once
#include "PowerCutModel.h"
#include "TableViewCell.h"

namespace pf {
class Label;
class View;
} // namespace pf

// A power cut in a framed box: "start - end" over the description; both grow with their
// text, and the row ends 16 points below the description.
class PowerCutCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "PowerCutCell";
    PowerCutCell();

    pf::View* bgView() const { return bgView_; }
    pf::Label* timeLabel() const { return timeLabel_; }
    pf::Label* descLabel() const { return descLabel_; }
    const PowerCutModel& model() const { return model_; }
    void setModel(const PowerCutModel& model);

    // The height laid out for a content width of the screen's width less 66 points.
    double heightThatFits(double width) const override;

protected:
    void layoutSubviews() override;

private:
    struct Heights { double time, desc; };
    Heights measure(double labelWidth) const;

    pf::View* bgView_;
    pf::Label* timeLabel_;
    pf::Label* descLabel_;
    PowerCutModel model_;
};
