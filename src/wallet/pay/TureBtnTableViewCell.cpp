#include "TureBtnTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "Layer.h"
#include "View.h"
#include "WalvexPayParts.h"

TureBtnTableViewCell::TureBtnTableViewCell(Style style, const QString& reuseIdentifier, QObject* target,
                                           std::function<void()> action, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("TureBtnTableViewCell"));
    const double w = WalvexPayParts::screenWidth();
    button_ = new pf::Button(QRectF(20, 60, w - 40, 40), contentView(), pf::Button::Type::System);
    button_->setObjectName(QStringLiteral("tureBtn"));
    button_->setTitle(QStringLiteral("确认支付"));
    button_->setTitleColor(Qt::white);
    button_->setFont(pf::boldSystemFont(16));
    pf::setBackgroundColor(button_, QColor(0, 156, 132));
    pf::Layer::of(button_)->setCornerRadius(5);
    pf::Layer::of(button_)->setMasksToBounds(true);
    button_->onTouchUpInside(target, std::move(action));
    setSelectionStyle(SelectionStyle::None);
}
