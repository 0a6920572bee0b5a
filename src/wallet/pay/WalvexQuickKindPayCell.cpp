/*
 * Lays out the shared header row. The subclass picks the check button's x, the 17-point title sits
 * at x 64 and the arrow at x 286. The button has a picture only in its selected state.
 * changeArrowWithUp swaps the arrow between the up and down pictures, and the constructor calls it
 * so the arrow starts pointing down.
 */
#include "WalvexQuickKindPayCell.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

WalvexQuickKindPayCell::WalvexQuickKindPayCell(Style style, const QString& reuseIdentifier, double buttonX,
                                               QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    btnSelect = new pf::Button(QRectF(buttonX, 12, 27, 26), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setBackgroundImage(WalvexLook::image(QStringLiteral("com_btn_checked.png")), pf::Button::Selected);
    title_ = WalvexPayParts::label(this, QRectF(64, 14, 111, 21), pf::systemFont(17), Qt::black);
    arrowImageView = new pf::ImageView(QRectF(286, 20, 14, 9), this);
    arrowImageView->setObjectName(QStringLiteral("arrowImageView"));
    changeArrowWithUp(false);
}

void WalvexQuickKindPayCell::changeArrowWithUp(bool up) {
    arrowImageView->setImage(WalvexLook::image(up ? QStringLiteral("pull_up_btn@2x.png") : QStringLiteral("pull_down_btn@2x.png")));
}
