#pragma once
#include "TableViewCell.h"

namespace pf { class Label; }

// The quick-pay amount row of the mixed pay screen (the screen keeps its labels hidden).
class WalvexQuickPayMoneyCell : public pf::TableViewCell {
    Q_OBJECT
public:
    WalvexQuickPayMoneyCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::Label* QuickPay = nullptr;
    pf::Label* QuickMoney = nullptr;
};
