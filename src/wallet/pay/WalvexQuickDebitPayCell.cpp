/*
 * Builds the debit-card header row from the shared header layout, with the check button at x 20
 * and painted red; debitPay aliases the title label.
 */
#include "WalvexQuickDebitPayCell.h"
#include "Button.h"
#include "View.h"

WalvexQuickDebitPayCell::WalvexQuickDebitPayCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : WalvexQuickKindPayCell(style, reuseIdentifier, 20, parent) {
    setObjectName(QStringLiteral("WalvexQuickDebitPayCell"));
    debitPay = title_;
    pf::setBackgroundColor(btnSelect, Qt::red);
}
