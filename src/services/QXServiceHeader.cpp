/*
 * Builds a 64-point header band with a centred white title and a back-arrow image. It puts a 64 by
 * 64 back button without a title at the top left of root, wires that button to back under context,
 * and returns the band.
 */
#include "QXServiceHeader.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "QXAccountViews.h"
#include "Screen.h"

QWidget* QXServiceHeader::make(QWidget* root, const QString& title, QObject* context, std::function<void()> back,
                               const char* backName) {
    using V = QXAccountViews;
    const double w = pf::Screen::width();
    QWidget* band = V::view(root, "view_backview", QRectF(0, 0, w, 64));
    pf::Label* label = V::label(band, "lb_title", QRectF(0, 27, w, 30), title, 20);
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignHCenter);
    auto* arrow = new pf::ImageView(QRectF(15, 30, 15, 24), band);
    arrow->setImage(pf::Image::named(QStringLiteral("back_icon.png")));
    // The button is made on root rather than in the band, and its touch calls back with context as
    // receiver.
    V::button(root, backName, QRectF(0, 0, 64, 64), QString())->onTouchUpInside(context, std::move(back));
    return band;
}
