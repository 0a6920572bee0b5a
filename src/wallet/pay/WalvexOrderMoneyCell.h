#pragma once
#include "TableViewCell.h"

namespace pf { class Label; }

// The order header of the mixed pay screen: the wallet's name over its background picture,
// the amount, the merchant and the order number at fixed places.
class WalvexOrderMoneyCell : public pf::TableViewCell {
    Q_OBJECT
public:
    WalvexOrderMoneyCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::Label* pleaseSure = nullptr;
    pf::Label* orderMoney = nullptr;
    pf::Label* orderID = nullptr;
};
