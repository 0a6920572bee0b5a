/*
 * Builds the confirm bar: a 280×42 green button titled "确定支付" in white, placed 20 points from the
 * left. No tap handler is attached here.
 */
#include "WalvexSurePayCell.h"
#include "Button.h"
#include "View.h"

WalvexSurePayCell::WalvexSurePayCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("WalvexSurePayCell"));
    surePay = new pf::Button(QRectF(20, 4, 280, 42), this);
    surePay->setObjectName(QStringLiteral("surePay"));
    pf::setBackgroundColor(surePay, QColor(0, 162, 135));
    surePay->setTitle(QStringLiteral("确定支付"));
    surePay->setTitleColor(Qt::white);
}
