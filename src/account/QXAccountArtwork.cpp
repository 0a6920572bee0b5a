/*
 * Supplies the images of the customer-number pages. Each public method asks artOr for a named
 * resource image. Only when that image is null does it run a lambda that paints a matching drawing
 * onto a transparent canvas measured in points. The drawn pixmaps are made anew on each call that
 * needs them and are not kept here.
 */
#include "QXAccountArtwork.h"
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include "Font.h"
#include "Image.h"
#include "Screen.h"

namespace {
const QColor kGreen(0x4c, 0xb0, 0x50);
const QColor kRed(0xe0, 0x4b, 0x3a);
const QColor kGrey(0x9e, 0x9e, 0x9e);

// Returns the resource image when it loads. The drawing function runs only for a null image, so a
// present resource costs no painting.
QPixmap artOr(const char* name, const std::function<QPixmap()>& draw) {
    const QPixmap art = pf::Image::named(QLatin1String(name));
    return art.isNull() ? draw() : art;
}

QPen roundPen(const QColor& color, double width) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }
} // namespace

// The pixel size is the point size times the screen scale, truncated to int: 24 x 24 points at
// scale 1.5 give 36 x 36 pixels. Setting the device pixel ratio lets painters work in points. The
// transparent fill clears the new pixmap, whose content is otherwise undefined.
QPixmap QXAccountArtwork::canvas(const QSizeF& size) {
    const double scale = pf::Screen::scale();
    QPixmap pixmap(QSize(int(size.width() * scale), int(size.height() * scale)));
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap QXAccountArtwork::checked() {
    return artOr("icon_checked.png", [] {
        QPixmap tick = canvas(QSizeF(30, 30));
        QPainter p(&tick);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(roundPen(kGreen, 3));
        QPainterPath path;
        path.moveTo(7, 15);
        path.lineTo(13, 21);
        path.lineTo(23, 9);
        p.drawPath(path);
        return tick;
    });
}

QPixmap QXAccountArtwork::consNoMark(bool valid) {
    return artOr(valid ? "y2.png" : "y1.png", [valid] {
        QPixmap mark = canvas(QSizeF(24, 24));
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(valid ? kGreen : kGrey);
        p.drawEllipse(QRectF(1, 1, 22, 22));
        p.setPen(roundPen(Qt::white, 2.5));
        QPainterPath path;
        if (valid) {
            path.moveTo(6.5, 12);
            path.lineTo(10.5, 16);
            path.lineTo(17.5, 8);
        } else {
            path.moveTo(8, 8);
            path.lineTo(16, 16);
            // moveTo starts a second subpath, so the two diagonals are drawn apart instead of
            // being joined by a stroke from 16, 16 up to 16, 8.
            path.moveTo(16, 8);
            path.lineTo(8, 16);
        }
        p.drawPath(path);
        return mark;
    });
}

QPixmap QXAccountArtwork::userBig() {
    return artOr("icon_user_big.png", [] {
        QPixmap head = canvas(QSizeF(60, 60));
        QPainter p(&head);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd6, 0xe6, 0xf5));
        p.drawEllipse(QRectF(2, 2, 56, 56));
        p.setBrush(QColor(0x25, 0x88, 0xd6));
        p.drawEllipse(QRectF(21, 13, 18, 18));
        // Qt pie angles are in sixteenths of a degree, so 0 to 180 * 16 keeps the upper half of
        // the ellipse. That half runs from y 33 down to its centre at 48, which gives the
        // shoulders.
        p.drawPie(QRectF(13, 33, 34, 30), 0, 180 * 16);
        return head;
    });
}

QPixmap QXAccountArtwork::consNoNote(const QSizeF& size) {
    return artOr("note1.png", [size] {
        QPixmap note = canvas(size);
        QPainter p(&note);
        p.setRenderHint(QPainter::Antialiasing);
        // The sheet is inset one point on each side so the one-point grey border is not cut off at
        // the canvas edge.
        const QRectF sheet = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
        p.setPen(QPen(kGrey, 1));
        p.setBrush(QColor(0xfb, 0xfb, 0xf4));
        p.drawRoundedRect(sheet, 6, 6);
        p.setPen(Qt::black);
        p.setFont(pf::boldSystemFont(15));
        p.drawText(sheet.adjusted(10, 10, -10, 0), Qt::AlignTop | Qt::AlignHCenter, QStringLiteral("电费通知单"));
        p.setFont(pf::systemFont(13));
        p.drawText(sheet.adjusted(14, 44, -10, 0), Qt::AlignTop | Qt::AlignLeft, QStringLiteral("户名：张**"));
        p.setPen(roundPen(kRed, 2));
        p.setBrush(Qt::NoBrush);
        // The box's x stays at 10 while its width follows the sheet. For a 280-point note the
        // sheet is 278 wide and the box runs from 10 to 268.
        const QRectF number(10, 68, sheet.width() - 20, 28);
        p.drawRoundedRect(number, 4, 4);
        p.setPen(kRed);
        p.drawText(number.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("用户编号：0101234567（10位）"));
        p.setPen(Qt::black);
        p.drawText(sheet.adjusted(14, 104, -10, 0), Qt::AlignTop | Qt::AlignLeft,
                   QStringLiteral("用电地址：***"));
        return note;
    });
}
