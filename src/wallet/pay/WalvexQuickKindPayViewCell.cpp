/*
 * Lays out the shared mixed-pay row at screen width. It places a bare image view across the top 50
 * points, the choice button at x 20, the card icon the subclass names, a bold title at x 89 and a
 * tail label at x 202. The subclass also chooses the tail's height. The down arrow and a one-point
 * separator at y 49 finish the header. bankView is placed in the content view from y 50 to 150, so
 * a row 50 high shows only the header and the card lines appear as the screen grows the row.
 */
#include "WalvexQuickKindPayViewCell.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

WalvexQuickKindPayViewCell::WalvexQuickKindPayViewCell(Style style, const QString& reuseIdentifier, const QString& icon,
                                                       double tailHeight, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    const double w = WalvexPayParts::screenWidth();
    // The row clips: the card lines stay hidden until the row grows.
    pf::setClipsToBounds(this, true);
    new pf::ImageView(QRectF(0, 0, w, 50), this);
    bankView = new pf::View(QRectF(0, 50, w, 100), contentView());
    bankView->setObjectName(QStringLiteral("bankView"));
    btnSelect = new pf::Button(QRectF(20, 15, 22, 21), this);
    btnSelect->setBackgroundImage(WalvexLook::image(QStringLiteral("choicebox_btn_n@2x.png")), pf::Button::Selected);
    title_ = WalvexPayParts::label(this, QRectF(89, 14, 111, 21), pf::boldSystemFont(16), Qt::black);
    arrowImageView = new pf::ImageView(QRectF(286, 20, 14, 8), this);
    arrowImageView->setObjectName(QStringLiteral("arrowImageView"));
    arrowImageView->setImage(WalvexLook::image(QStringLiteral("pull_down_btn@2x.png")));
    tail_ = WalvexPayParts::label(this, QRectF(202, 14, 90, tailHeight), pf::systemFont(17), Qt::black);
    auto* card = new pf::ImageView(QRectF(53, 8, 31, 31), this);
    card->setImage(WalvexLook::image(icon));
    auto* line = new pf::View(QRectF(0, 49, w, 1), this);
    pf::setBackgroundColor(line, QColor(246, 246, 246));
}
