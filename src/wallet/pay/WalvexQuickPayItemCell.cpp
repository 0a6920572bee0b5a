/*
 * Builds a quick-pay card row with a 35×34 logo at x 20 that starts with a default bank picture,
 * plus an empty 200-wide card-number label at x 73 for the owner to fill.
 */
#include "WalvexQuickPayItemCell.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

WalvexQuickPayItemCell::WalvexQuickPayItemCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("WalvexQuickPayItemCell"));
    bankLogo = new pf::ImageView(QRectF(20, 8, 35, 34), this);
    bankLogo->setImage(WalvexLook::image(QStringLiteral("bank2_ic.png")));
    cardNo = WalvexPayParts::label(this, QRectF(73, 11, 200, 28), pf::systemFont(17), Qt::black);
    cardNo->setObjectName(QStringLiteral("cardNo"));
}
