#pragma once
#include <functional>
#include "TableViewCell.h"

namespace pf { class Button; }

// The chooser's confirm row: one button "确认支付" that calls `action`.
class TureBtnTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    TureBtnTableViewCell(Style style, const QString& reuseIdentifier, QObject* target, std::function<void()> action,
                         QWidget* parent = nullptr);
    pf::Button* button() const { return button_; }

private:
    pf::Button* button_ = nullptr;
};
