#include "QXFaultImageStrip.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "ScrollView.h"
#include "View.h"
#include "ViewFrame.h"

void QXFaultImageStrip::show(pf::ScrollView* strip, const QList<QImage>& pictures, const Remove& remove) {
    for (QWidget* old : pf::subviews(strip)) pf::removeFromSuperview(old);
    const double h = pf::height(strip);
    for (int i = 0; i < pictures.size(); ++i) {
        const double x = i * (h + kGap);
        auto* image = new pf::ImageView(QRectF(x, 0, h, h));
        image->setObjectName(QStringLiteral("image_%1").arg(i));
        image->setContentMode(pf::ContentMode::ScaleToFill);
        if (!pictures.at(i).isNull()) image->setImage(QPixmap::fromImage(pictures.at(i)));
        pf::addSubview(strip, image);
        if (!remove) continue;
        auto* del = new pf::Button(QRectF(x + h - kDeleteSide, 0, kDeleteSide, kDeleteSide));
        del->setObjectName(QStringLiteral("btn_removeimage_%1").arg(i));
        pf::setTag(del, i);
        del->setImage(pf::Image::named(QStringLiteral("cut_delete.png")));
        pf::setBackgroundColor(del, QColor());
        del->onTouchUpInside(strip, [remove, i] { remove(i); });
        pf::addSubview(strip, del);
    }
    strip->setContentSize(QSizeF(pictures.isEmpty() ? 0 : pictures.size() * (h + kGap) - kGap, h));
}
