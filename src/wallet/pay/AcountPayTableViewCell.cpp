/*
 * Builds the balance row once, in its constructor. A grey rule runs along the bottom at y 49.5,
 * the card icon is centred at (35, 25), and the caption sits to its right. The amount label fills
 * the space up to 45 points from the right edge, and the check button is centred 35 points from
 * the right. Tags let the screen find the caption, amount and button again later.
 */
#include "AcountPayTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

AcountPayTableViewCell::AcountPayTableViewCell(Style style, const QString& reuseIdentifier, QObject* target,
                                               std::function<void(pf::Button*)> action, int btnTag, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("AcountPayTableViewCell"));
    setSelectionStyle(SelectionStyle::None);
    const double w = WalvexPayParts::screenWidth();
    QWidget* content = contentView();
    QWidget* line = WalvexPayParts::rule(content, QRectF(10, 49.5, w, 0.5));
    pf::setBackgroundColor(line, Qt::lightGray);

    bankImageView = new pf::ImageView(QRectF(0, 0, 30, 30), content);
    bankImageView->setObjectName(QStringLiteral("bankImageView"));
    pf::setCenter(bankImageView, QPointF(35, 25));
    bankImageView->setImage(WalvexLook::image(QStringLiteral("card_ic")));

    // Example on a 375-point screen: the icon spans 20..50, the caption starts at 60, and the
    // amount starts at 180 and is 375 - 45 - 180 = 150 wide.
    const double nameX = pf::frame(bankImageView).right() + 10;
    mainLabel = WalvexPayParts::label(content, QRectF(nameX, 10, 110, 30), pf::boldSystemFont(15), Qt::gray);
    mainLabel->setObjectName(QStringLiteral("mainLabel"));
    pf::setTag(mainLabel, kCaptionTag);
    WalvexPayParts::fitText(mainLabel, QStringLiteral("澜钱包账户余额"), pf::boldSystemFont(15));

    const double tailX = nameX + 110 + 10;
    tailBankNum = WalvexPayParts::label(content, QRectF(tailX, 10, w - 45 - tailX, 30), pf::boldSystemFont(15),
                                        Qt::gray, Qt::AlignHCenter);
    tailBankNum->setObjectName(QStringLiteral("tailBankNum"));
    pf::setTag(tailBankNum, kAmountTag);

    AcountStatusBtn = WalvexPayParts::checkButton(content, QPointF(w - 35, 25), QStringLiteral("circle_ic@2x.png"),
                                                  QStringLiteral("choicebox_btn_n@2x.png"));
    AcountStatusBtn->setObjectName(QStringLiteral("AcountStatusBtn"));
    pf::setTag(AcountStatusBtn, btnTag);
    // The handler captures the button pointer and a copy of action, so it passes this button
    // whatever its tag; an empty action does nothing.
    pf::Button* button = AcountStatusBtn;
    AcountStatusBtn->onTouchUpInside(target, [action, button] {
        if (action) action(button);
    });
}
