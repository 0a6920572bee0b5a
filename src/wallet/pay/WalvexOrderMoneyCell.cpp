/*
 * Builds the order header row once, at construction. It lays down a 160-high background picture
 * behind the other children and centres the wallet's name at the top. Three caption rows sit on
 * the left of the content view, with their values to the right. Only the merchant name is filled
 * here; the owner sets the amount and order number labels through the public pointers.
 */
#include "WalvexOrderMoneyCell.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "TopTableViewCell.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

WalvexOrderMoneyCell::WalvexOrderMoneyCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("WalvexOrderMoneyCell"));
    const double w = WalvexPayParts::screenWidth();
    auto* background = new pf::ImageView(QRectF(0, 0, w, 160), this);
    background->setImage(WalvexLook::image(QStringLiteral("toppay_bg@2x.png")));
    // lower() keeps the picture under the labels added after it, so it stays the backdrop.
    background->lower();
    pleaseSure = WalvexPayParts::label(this, QRectF(20, 20, w - 40, 21), pf::systemFont(15), Qt::white, Qt::AlignHCenter);
    pleaseSure->setText(QStringLiteral("澜钱包"));
    orderMoney = WalvexPayParts::label(this, QRectF(135, 50, 152, 20), pf::systemFont(16), Qt::white);
    orderMoney->setObjectName(QStringLiteral("orderMoney"));
    QWidget* content = contentView();
    auto* merchant = WalvexPayParts::label(content, QRectF(120, 80, 152, 20), pf::systemFont(16), Qt::white);
    merchant->setObjectName(QStringLiteral("merchantName"));
    merchant->setText(TopTableViewCell::merchantName());
    orderID = WalvexPayParts::label(content, QRectF(120, 110, 172, 20), pf::systemFont(16), Qt::white);
    orderID->setObjectName(QStringLiteral("orderID"));
    const QStringList captions{QStringLiteral("订单金额【元】"), QStringLiteral("商 户 名 称:"), QStringLiteral("商户订单号:")};
    // Captions go down in 30-point steps from y 50: i = 2 gives y 110, the line of the order
    // number label.
    for (int i = 0; i < captions.size(); ++i) {
        auto* caption = WalvexPayParts::label(content, QRectF(20, 50 + 30 * i, 130, 20), pf::systemFont(16), Qt::white);
        // fitText shrinks the font from 16 when a caption is wider than its 130-point box.
        WalvexPayParts::fitText(caption, captions[i], pf::systemFont(16));
    }
}
