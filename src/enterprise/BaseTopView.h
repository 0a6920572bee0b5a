#pragma once
#include <QPointer>
#include "BillSelectView.h"
#include <functional>
#include "ConsModel.h"
#include "View.h"

namespace pf {
class Button;
class Label;
} // namespace pf


// The customer bar at the top of every enterprise page: "name(number)" of the chosen
// customer over its supply address, and a button that raises the customer picker from the
// bottom edge. The picker's rows are built from the session's list each time it opens, so a
// list fetched later shows and a row's index always names a customer of the stored list.
class BaseTopView : public pf::View {
    Q_OBJECT
public:
    static constexpr double kHeight = 64;
    static constexpr double kPickerHeight = 240;
    static constexpr const char* kPickerTitle = "选择用户编号";
    static constexpr double kTitleSize = 15;
    static constexpr double kSmallestTitleSize = 12;

    static BaseTopView* topView();
    ~BaseTopView() override;

    pf::Label* titleLabel() const { return titleLabel_; }
    pf::Label* locationLabel() const { return locationLabel_; }
    BillSelectView* selectView() const { return selectView_; }
    const ConsModel& model() const { return model_; }
    void setModel(const ConsModel& model);
    static QString customerLine(const ConsModel& model, const QFont& font, double width);

    // Opens the picker.
    void topBtnClicked();
    // Replaces what a chosen row does after the index is stored (the home page's handler).
    void setRowHandler(std::function<void(int)> handler) { rowHandler_ = std::move(handler); }

private:
    BaseTopView();
    void rebuildRows();

    pf::Label* titleLabel_;
    pf::Label* locationLabel_;
    pf::Button* topBtn_;
    QPointer<BillSelectView> selectView_;
    ConsModel model_;
    std::function<void(int)> rowHandler_;
};
