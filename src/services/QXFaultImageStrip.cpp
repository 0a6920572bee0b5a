/*
 * Rebuilds a scroll view's contents from a list of pictures on each show() call. Old subviews go,
 * then each picture becomes a square at its index times the strip height plus gap. When a remove
 * callback is given, each square also gets a delete button or a held mark. When a picture was
 * removed, the views after it are first laid one place to the right, then animated back while
 * touches are held.
 */
#include "QXFaultImageStrip.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "ScrollView.h"
#include "TouchGate.h"
#include "View.h"
#include "ViewFrame.h"
#include "Animation.h"

std::shared_ptr<void> QXFaultImageStrip::holdTouches(pf::ScrollView* strip) {
    return pf::TouchGate::close(strip, QStringLiteral("a picture strip slides"));
}

void QXFaultImageStrip::show(pf::ScrollView* strip, const QList<QImage>& pictures, const Remove& remove,
                             const QSet<int>& held, int removedAt) {
    for (QWidget* old : pf::subviews(strip)) pf::removeFromSuperview(old);
    const double h = pf::height(strip);
    QList<QWidget*> sliding;
    for (int i = 0; i < pictures.size(); ++i) {
        const bool slides = removedAt >= 0 && i >= removedAt;
        // With h = 90 and removedAt = 1, picture 1 is laid at 190 and slides to 95.
        const double x = (slides ? i + 1 : i) * (h + kGap);
        auto* image = new pf::ImageView(QRectF(x, 0, h, h));
        image->setObjectName(QStringLiteral("image_%1").arg(i));
        image->setContentMode(pf::ContentMode::ScaleToFill);
        if (!pictures.at(i).isNull()) image->setImage(QPixmap::fromImage(pictures.at(i)));
        pf::addSubview(strip, image);
        if (slides) sliding << image;
        if (!remove) continue;
        if (held.contains(i)) {
            auto* mark = new pf::Label(QRectF(x, h - kHeldMarkHeight, h, kHeldMarkHeight));
            mark->setObjectName(QStringLiteral("lb_held_%1").arg(i));
            mark->setText(QStringLiteral("已上传"));
            mark->setFont(pf::systemFont(11));
            mark->setTextColor(Qt::white);
            mark->setTextAlignment(Qt::AlignHCenter);
            pf::setBackgroundColor(mark, QColor(0, 0, 0, 140));
            pf::addSubview(strip, mark);
            if (slides) sliding << mark;
            continue;
        }
        auto* del = new pf::Button(QRectF(x + h - kDeleteSide, 0, kDeleteSide, kDeleteSide));
        del->setObjectName(QStringLiteral("btn_removeimage_%1").arg(i));
        pf::setTag(del, i);
        del->setImage(pf::Image::named(QStringLiteral("cut_delete.png")));
        pf::setBackgroundColor(del, QColor());
        // The button reports the index captured when this strip was built.
        del->onTouchUpInside(strip, [remove, i] { remove(i); });
        pf::addSubview(strip, del);
        if (slides) sliding << del;
    }
    if (!sliding.isEmpty()) {
        // The hold goes with the slide, at its end (at once with animations off).
        const auto hold = holdTouches(strip);
        pf::Animation::animate(
            kSlideSeconds,
            [&] {
                for (QWidget* v : sliding) pf::setX(v, pf::x(v) - (h + kGap));
            },
            [hold] {});
    }
    // Width is n squares and n - 1 gaps: three pictures at h = 90 give 3 * 95 - 5 = 280; no
    // picture gives 0.
    strip->setContentSize(QSizeF(pictures.isEmpty() ? 0 : pictures.size() * (h + kGap) - kGap, h));
}
