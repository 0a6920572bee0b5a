/*
 * Builds the commit row: a full-width confirm button at y 60 and the other-payment button on the
 * right half at y 20. Each button runs its own closure with target as the connection context.
 */
#include "CommitComTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "WalvexPayParts.h"

CommitComTableViewCell::CommitComTableViewCell(Style style, const QString& reuseIdentifier, QObject* target,
                                               std::function<void()> ture, std::function<void()> other,
                                               QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("CommitComTableViewCell"));
    setSelectionStyle(SelectionStyle::None);
    const double w = WalvexPayParts::screenWidth();
    tureBtn = WalvexPayParts::confirmButton(contentView(), QRectF(20, 60, w - 40, 40), pf::boldSystemFont(15),
                                            QColor(0, 162, 134), target, std::move(ture));
    // A disabled confirm button keeps its white text at reduced alpha; the pay screen disables it
    // once the payment is settled.
    tureBtn->setTitleColor(QColor(255, 255, 255, 150), pf::Button::Disabled);

    otherBtn = new pf::Button(QRectF(w / 2, 20, w / 2, 20), contentView(), pf::Button::Type::System);
    otherBtn->setObjectName(QStringLiteral("otherBtn"));
    otherBtn->setTitle(QStringLiteral("其他支付方式"));
    otherBtn->setTitleColor(QColor(0, 122, 255));
    otherBtn->onTouchUpInside(target, std::move(other));
}
