/*
 * Builds the credit-card header row from the shared header layout, passing check-button x -200 and
 * exposing the title label as creditPay.
 */
#include "WalvexQuickCreditPayCell.h"

WalvexQuickCreditPayCell::WalvexQuickCreditPayCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : WalvexQuickKindPayCell(style, reuseIdentifier, -200, parent) {
    setObjectName(QStringLiteral("WalvexQuickCreditPayCell"));
    creditPay = title_;
}
