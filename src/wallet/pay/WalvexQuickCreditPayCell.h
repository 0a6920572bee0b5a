/*
 * Declares the credit-card header row; creditPay points at the inherited title label once
 * constructed.
 */
#pragma once
#include "WalvexQuickKindPayCell.h"

// The credit-card pay-method header row.
class WalvexQuickCreditPayCell : public WalvexQuickKindPayCell {
    Q_OBJECT
public:
    WalvexQuickCreditPayCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::Label* creditPay = nullptr;
};
