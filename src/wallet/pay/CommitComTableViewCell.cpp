#include "CommitComTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "Layer.h"
#include "View.h"
#include "WalvexPayParts.h"

CommitComTableViewCell::CommitComTableViewCell(Style style, const QString& reuseIdentifier, QObject* target,
                                               std::function<void()> ture, std::function<void()> other,
                                               QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("CommitComTableViewCell"));
    setSelectionStyle(SelectionStyle::None);
    const double w = WalvexPayParts::screenWidth();
    tureBtn = new pf::Button(QRectF(20, 60, w - 40, 40), contentView(), pf::Button::Type::System);
    tureBtn->setObjectName(QStringLiteral("tureBtn"));
    tureBtn->setTitle(QStringLiteral("确认支付"));
    tureBtn->setTitleColor(Qt::white);
    tureBtn->setTitleColor(QColor(255, 255, 255, 150), pf::Button::Disabled);
    tureBtn->setFont(pf::boldSystemFont(15));
    pf::setBackgroundColor(tureBtn, QColor(0, 162, 134));
    pf::Layer::of(tureBtn)->setCornerRadius(5);
    pf::Layer::of(tureBtn)->setMasksToBounds(true);
    tureBtn->onTouchUpInside(target, std::move(ture));

    otherBtn = new pf::Button(QRectF(w / 2, 20, w / 2, 20), contentView(), pf::Button::Type::System);
    otherBtn->setObjectName(QStringLiteral("otherBtn"));
    otherBtn->setTitle(QStringLiteral("其他支付方式"));
    otherBtn->setTitleColor(QColor(0, 122, 255));
    otherBtn->onTouchUpInside(target, std::move(other));
}
