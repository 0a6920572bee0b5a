/*
 * Builds a pay-method row in its content view, sized from the screen width. It places a hairline
 * at the foot, the icon centered at (35, 25), the bold gray label and the check mark centered at
 * (w - 35, 25). The mark's tag and a touch-up lambda carry a tap to action.
 */
#include "normalTableViewCell.h"
#include <cmath>
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

normalTableViewCell::normalTableViewCell(Style style, const QString& reuseIdentifier, QObject* target, Action action,
                                         int btnTag, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("normalTableViewCell"));
    setSelectionStyle(SelectionStyle::None);
    const double w = WalvexPayParts::screenWidth();
    QWidget* content = contentView();
    WalvexPayParts::rule(content, QRectF(10, 49.5, w, 0.5));

    bankImageView = new pf::ImageView(QRectF(0, 0, 30, 30), content);
    bankImageView->setObjectName(QStringLiteral("bankImageView"));
    pf::setCenter(bankImageView, QPointF(35, 25));
    bankImageView->setImage(WalvexLook::image(QStringLiteral("card_ic@2x.png")));

    const QRectF icon = pf::frame(bankImageView);
    mainLabel = WalvexPayParts::label(content, QRectF(0, 0, w - (icon.right() + 50), 30), pf::boldSystemFont(15), Qt::gray);
    mainLabel->setObjectName(QStringLiteral("mainLabel"));
    // The label is w - 100 wide and centered at c + 10. With w 320, c = floor(110 + 50) = 160, so
    // the label spans x 60 to 280.
    const double c = std::floor((w - 100) / 2 + icon.right());
    pf::setCenter(mainLabel, QPointF(c + 10, 25));

    statusBtn = WalvexPayParts::checkButton(content, QPointF(w - 35, 25), QStringLiteral("circle_ic@2x.png"),
                                            QStringLiteral("choicebox_btn_n@2x.png"));
    statusBtn->setObjectName(QStringLiteral("statusBtn"));
    pf::setTag(statusBtn, btnTag);
    pf::Button* mark = statusBtn;
    // An empty action makes the tap do nothing.
    statusBtn->onTouchUpInside(target, [action, mark] {
        if (action) action(mark);
    });
}
