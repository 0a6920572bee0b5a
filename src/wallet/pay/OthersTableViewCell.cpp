/*
 * Builds the balance row's widgets once, in the constructor: a check button whose taps go to the
 * given action, an icon, a caption, an amount label and a bottom rule. The caption and amount
 * labels carry the class's tag constants, so a holder can find them again by tag inside the
 * content view.
 */
#include "OthersTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexPayParts.h"

OthersTableViewCell::OthersTableViewCell(Style style, const QString& reuseIdentifier,
                                         std::function<void(pf::Button*)> action, QObject* target, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("OthersTableViewCell"));
    const double w = WalvexPayParts::screenWidth();
    QWidget* content = contentView();
    selectedBtn = WalvexPayParts::checkButton(content, QPointF(30, 25), QStringLiteral("circle_ic@2x.png"),
                                              QStringLiteral("choicebox_btn_n@2x.png"));
    selectedBtn->setObjectName(QStringLiteral("selectedBtn"));
    // The lambda captures this local copy of the pointer rather than the member, so the tap does
    // not need the cell's this.
    pf::Button* button = selectedBtn;
    selectedBtn->onTouchUpInside(target, [action, button] {
        // An empty action is allowed; the tap then does nothing.
        if (action) action(button);
    });
    logoImageView = new pf::ImageView(QRectF(0, 0, 30, 30), content);
    logoImageView->setObjectName(QStringLiteral("logoImageView"));
    // Centred at x 65, the 30-wide icon spans 50 to 80, so the caption starts at 80 + 10 = 90.
    pf::setCenter(logoImageView, QPointF(65, 25));
    middleLabel = WalvexPayParts::label(content, QRectF(pf::frame(logoImageView).right() + 10, 10, 80, 30),
                                        pf::boldSystemFont(16), Qt::black);
    middleLabel->setObjectName(QStringLiteral("middleLabel"));
    pf::setTag(middleLabel, kCaptionTag);
    // The cell is as wide as the screen when it is built.
    tailLabel = WalvexPayParts::label(content, QRectF(w - 150, 10, 130, 30), pf::boldSystemFont(15), Qt::black,
                                      Qt::AlignHCenter);
    tailLabel->setObjectName(QStringLiteral("tailLabel"));
    pf::setTag(tailLabel, kAmountTag);
    // The rule starts at y 49.5 and is 0.5 high, so it ends at y 50.
    WalvexPayParts::rule(content, QRectF(10, 49.5, w - 20, 0.5));
    setSelectionStyle(SelectionStyle::None);
}
