#pragma once
#include "WalvexQuickKindPayViewCell.h"

// The debit-card row of the mixed pay screen.
class WalvexQuickDebitPayViewCell : public WalvexQuickKindPayViewCell {
    Q_OBJECT
public:
    WalvexQuickDebitPayViewCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::Label* debitPay = nullptr;
    pf::Label* debitNum = nullptr;
};
