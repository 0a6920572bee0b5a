#pragma once
#include <functional>
#include "TableViewCell.h"

namespace pf { class Button; }

// The confirm row of the unified pay screen: the green "确认支付" button.
class UniteCommitTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr double kHeight = 100;
    UniteCommitTableViewCell(Style style, const QString& reuseIdentifier, QObject* target, std::function<void()> action,
                             QWidget* parent = nullptr);

    pf::Button* tureBtn = nullptr;
};
