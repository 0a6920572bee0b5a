/*
 * Builds the credit-card row of the mixed pay screen from the shared layout, with the credit-card
 * icon and a 28-high tail; creditPay and creditNum alias its title and tail labels.
 */
#include "WalvexQuickCreditPayViewCell.h"
#include "Button.h"
#include "Label.h"

WalvexQuickCreditPayViewCell::WalvexQuickCreditPayViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : WalvexQuickKindPayViewCell(style, reuseIdentifier, QStringLiteral("img_credit_card.png"), 28, parent) {
    setObjectName(QStringLiteral("WalvexQuickCreditPayViewCell"));
    creditPay = title_;
    creditNum = tail_;
    creditNum->setObjectName(QStringLiteral("creditNum"));
    btnSelect->setObjectName(QStringLiteral("creditSelect"));
}
