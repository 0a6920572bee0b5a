/*
 * Builds the quick-pay amount row. It gives the content view and the cell two different background
 * colors. QuickPay carries the fixed gray caption "快捷支付", and QuickMoney starts empty at x 202 for
 * the amount.
 */
#include "WalvexQuickPayMoneyCell.h"
#include "Font.h"
#include "Label.h"
#include "View.h"
#include "WalvexPayParts.h"

WalvexQuickPayMoneyCell::WalvexQuickPayMoneyCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("WalvexQuickPayMoneyCell"));
    pf::setBackgroundColor(contentView(), QColor(235, 241, 245));
    pf::setBackgroundColor(this, Qt::lightGray);
    QuickPay = WalvexPayParts::label(this, QRectF(20, 11, 91, 21), pf::systemFont(15), Qt::lightGray);
    QuickPay->setText(QStringLiteral("快捷支付"));
    QuickMoney = WalvexPayParts::label(this, QRectF(202, 11, 130, 21), pf::systemFont(15), Qt::black);
    QuickMoney->setObjectName(QStringLiteral("QuickMoney"));
}
