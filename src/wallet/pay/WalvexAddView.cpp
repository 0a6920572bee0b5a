/*
 * A full-width add-card button over a one-point grey bottom line; the owner sets the button's
 * title and action through the public `text` field.
 */
#include "WalvexAddView.h"
#include "Button.h"
#include "ViewFrame.h"
#include "WalvexPayParts.h"

WalvexAddView::WalvexAddView(const QRectF& frame, QWidget* parent) : pf::View(frame, parent) {
    setObjectName(QStringLiteral("WalvexAddView"));
    const double w = WalvexPayParts::screenWidth();
    // The button is always 50 high whatever the frame height, while the line follows
    // frame.height().
    text = new pf::Button(QRectF(0, 0, w, 50), this, pf::Button::Type::System);
    text->setObjectName(QStringLiteral("addCardBtn"));
    text->setTitleColor(Qt::black);
    auto* line = new pf::View(QRectF(0, frame.height() - 1, w, 1), this);
    pf::setBackgroundColor(line, Qt::lightGray);
}
