#pragma once
#include "WalvexQuickKindPayViewCell.h"

// The credit-card row of the mixed pay screen.
class WalvexQuickCreditPayViewCell : public WalvexQuickKindPayViewCell {
    Q_OBJECT
public:
    WalvexQuickCreditPayViewCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::Label* creditPay = nullptr;
    pf::Label* creditNum = nullptr;
};
