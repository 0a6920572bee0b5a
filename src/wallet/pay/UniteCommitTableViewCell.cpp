#include "UniteCommitTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "Layer.h"
#include "View.h"
#include "WalvexPayParts.h"

UniteCommitTableViewCell::UniteCommitTableViewCell(Style style, const QString& reuseIdentifier, QObject* target,
                                                   std::function<void()> action, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("UniteCommitTableViewCell"));
    setSelectionStyle(SelectionStyle::None);
    const double w = WalvexPayParts::screenWidth();
    tureBtn = new pf::Button(QRectF(20, 30, w - 40, 40), contentView(), pf::Button::Type::System);
    tureBtn->setObjectName(QStringLiteral("tureBtn"));
    tureBtn->setTitle(QStringLiteral("确认支付"));
    tureBtn->setTitleColor(Qt::white);
    tureBtn->setFont(pf::boldSystemFont(15));
    pf::setBackgroundColor(tureBtn, QColor(0, 162, 134));
    pf::Layer::of(tureBtn)->setCornerRadius(5);
    pf::Layer::of(tureBtn)->setMasksToBounds(true);
    tureBtn->onTouchUpInside(target, std::move(action));
}
