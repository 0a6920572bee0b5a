/*
 * Builds a table row named WalvexPayPwdCell that holds one text field, payPwd, at (20, 10), sized
 * 280 x 30.
 */
#include "WalvexPayPwdCell.h"
#include "TextField.h"

WalvexPayPwdCell::WalvexPayPwdCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("WalvexPayPwdCell"));
    payPwd = new pf::TextField(QRectF(20, 10, 280, 30), this);
    payPwd->setObjectName(QStringLiteral("payPwd"));
}
