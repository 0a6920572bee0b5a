/*
 * Builds the balance row of the mixed pay screen once, in the constructor. The choice button and
 * the two labels are public fields, so the owning screen flips the button and writes the balance
 * after construction.
 */
#include "WalvexAccountPayCell.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

WalvexAccountPayCell::WalvexAccountPayCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("WalvexAccountPayCell"));
    // The button shows the circle image normally and the choice-box image when selected, so
    // selection state alone draws the tick.
    btnSelect = new pf::Button(QRectF(20, 15, 22, 21), this);
    btnSelect->setObjectName(QStringLiteral("accountSelect"));
    btnSelect->setBackgroundImage(WalvexLook::image(QStringLiteral("circle_ic@2x.png")), pf::Button::Normal);
    btnSelect->setBackgroundImage(WalvexLook::image(QStringLiteral("choicebox_btn_n@2x.png")), pf::Button::Selected);
    // AccountMoney holds the fixed caption. AccountPay, at x 202 right after it, is left empty
    // here for the owner to fill with the amount.
    AccountMoney = WalvexPayParts::label(this, QRectF(89, 14, 112, 21), pf::boldSystemFont(16), Qt::black);
    AccountMoney->setText(QStringLiteral("账户余额："));
    AccountPay = WalvexPayParts::label(this, QRectF(202, 14, 112, 21), pf::systemFont(15), Qt::black);
    AccountPay->setObjectName(QStringLiteral("AccountPay"));
    auto* icon = new pf::ImageView(QRectF(53, 8, 31, 31), this);
    icon->setImage(WalvexLook::image(QStringLiteral("wallet_ic@2x.png")));
    // The separator spans the full screen width at y 49, the last point of a 50-point row.
    auto* line = new pf::View(QRectF(0, 49, WalvexPayParts::screenWidth(), 1), this);
    pf::setBackgroundColor(line, QColor(246, 246, 246));
}
