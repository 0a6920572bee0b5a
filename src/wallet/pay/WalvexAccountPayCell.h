#pragma once
#include "TableViewCell.h"

namespace pf {
class Button;
class Label;
} // namespace pf

// The balance row of the mixed pay screen: choice button, "账户余额：" and the balance.
class WalvexAccountPayCell : public pf::TableViewCell {
    Q_OBJECT
public:
    WalvexAccountPayCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::Button* btnSelect = nullptr;
    pf::Label* AccountMoney = nullptr;
    pf::Label* AccountPay = nullptr;
};
