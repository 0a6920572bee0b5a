/*
 * Declares the debit-card header row; debitPay points at the inherited title label once
 * constructed.
 */
#pragma once
#include "WalvexQuickKindPayCell.h"

// The debit-card pay-method header row.
class WalvexQuickDebitPayCell : public WalvexQuickKindPayCell {
    Q_OBJECT
public:
    WalvexQuickDebitPayCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    pf::Label* debitPay = nullptr;
};
