/*
 * Builds the debit-card row of the mixed pay screen from the shared layout, with the card icon and
 * a 21-high tail; debitPay and debitNum alias its title and tail labels.
 */
#include "WalvexQuickDebitPayViewCell.h"
#include "Button.h"
#include "Label.h"

WalvexQuickDebitPayViewCell::WalvexQuickDebitPayViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : WalvexQuickKindPayViewCell(style, reuseIdentifier, QStringLiteral("card_ic@2x.png"), 21, parent) {
    setObjectName(QStringLiteral("WalvexQuickDebitPayViewCell"));
    debitPay = title_;
    debitNum = tail_;
    debitNum->setObjectName(QStringLiteral("debitNum"));
    btnSelect->setObjectName(QStringLiteral("debitSelect"));
}
