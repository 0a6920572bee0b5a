/*
 * Draws the keyboard's two pictures in code: the space key's mark, a grey padlock and text on a
 * transparent 308 × 92 image, and the pads' white OK tick on a transparent 64 × 64 image. Each
 * accessor builds its picture once, on its first call, into a function-local static and returns
 * that same image after that.
 */
#include "KeyboardArtwork.h"
#include <QPainter>
#include <QPainterPath>
#include "Font.h"

namespace kb {

namespace {
QImage drawLogo() {
    QImage image(308, 92, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(150, 154, 160);
    // A small padlock before the words.
    p.setPen(QPen(ink, 4));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so 180 * 16 draws the padlock's upper
    // half-circle.
    p.drawArc(QRectF(62, 22, 24, 26), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(56, 36, 36, 30), 4, 4);
    QFont font = pf::systemFont(30);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRectF(102, 0, 180, 92), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("安全输入"));
    return image;
}

QImage drawTick() {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(12, 34);
    tick.lineTo(27, 48);
    tick.lineTo(53, 18);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return image;
}
}

const QImage& KeyboardArtwork::spaceLogo() {
    static const QImage logo = drawLogo();
    return logo;
}

const QImage& KeyboardArtwork::okIcon() {
    static const QImage tick = drawTick();
    return tick;
}

} // namespace kb
