/*
 * Lays out the order header once, at construction; afterwards the screen changes only the amount
 * and order-number texts. createUI stacks three captions 30 apart, each exactly as wide as its
 * measured text. The merchant, amount and order-number labels then start just right of the caption
 * they belong to, so their x positions follow the measured caption widths.
 */
#include "TopTableViewCell.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"
#include "WalvexUserEntity.h"

TopTableViewCell::TopTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("TopTableViewCell"));
    createUI();
}

QString TopTableViewCell::merchantName() {
    // The singleton's flag is read on every call, so the name follows the flag's value at the time
    // the header is built.
    return WalvexUserEntity::Instance().sFlag == QLatin1String("ldt") ? QStringLiteral("澜电通")
                                                                      : QStringLiteral("澜商城");
}

void TopTableViewCell::createUI() {
    const double w = WalvexPayParts::screenWidth();
    QWidget* content = contentView();
    auto* picture = new pf::ImageView(QRectF(0, 0, w, kHeight), content);
    picture->setImage(WalvexLook::image(QStringLiteral("toppay_bg@2x.png")));

    auto* name = WalvexPayParts::label(content, QRectF(0, 35, w, 20), pf::boldSystemFont(20), Qt::white, Qt::AlignHCenter);
    name->setText(QStringLiteral("澜钱包"));
    name->setShadowColor(Qt::black);
    name->setShadowOffset(QPointF(1, 1));

    const QFont bold15 = pf::boldSystemFont(15);
    const QStringList captions{QStringLiteral("订单金额【元】:"), QStringLiteral("商 户 名 称:"), QStringLiteral("商户订单号:")};
    QList<QRectF> frames;
    for (int i = 0; i < captions.size(); ++i) {
        // Caption i sits at y = 70 + 30·i (70, 100, 130), and its width is its measured text
        // width, which decides where each value label starts.
        const QRectF frame(20, 70 + 30 * i, WalvexPayParts::textWidth(captions[i], bold15), 20);
        auto* caption = WalvexPayParts::label(content, frame, bold15, Qt::white);
        caption->setText(captions[i]);
        pf::setTag(caption, i);
        frames << frame;
    }
    // The merchant label starts 10 past the second caption and stops 20 short of the screen edge:
    // with w 375 and right1 120 it has x 130 and width 375 − 150 = 225.
    const double right1 = frames[1].x() + frames[1].width();
    auto* merchant = WalvexPayParts::label(content, QRectF(right1 + 10, 100, w - (right1 + 30), 20), bold15, Qt::white);
    merchant->setObjectName(QStringLiteral("merchantName"));
    WalvexPayParts::fitText(merchant, merchantName(), bold15);

    // The captions start at x 20, so a + 30 is 10 past the first caption's right edge; the 25-high
    // amount label at y 65 holds the larger red text beside that caption at y 70.
    const double a = frames[0].width();
    MoneyAmount = WalvexPayParts::label(content, QRectF(a + 30, 65, w - (a + 50), 25), pf::boldSystemFont(25), Qt::red);
    MoneyAmount->setObjectName(QStringLiteral("MoneyAmount"));
    const double right2 = frames[2].x() + frames[2].width();
    OrderNum = WalvexPayParts::label(content, QRectF(right2 + 10, 130, w - (right2 + 30), 20), bold15, Qt::white);
    OrderNum->setObjectName(QStringLiteral("OrderNum"));
}

// fitText is given the same font size as the label was built with, 25 here and 15 for the order
// number.
void TopTableViewCell::setAmount(const QString& text) { WalvexPayParts::fitText(MoneyAmount, text, pf::boldSystemFont(25)); }

void TopTableViewCell::setOrderNumber(const QString& text) {
    WalvexPayParts::fitText(OrderNum, text, pf::boldSystemFont(15));
}
