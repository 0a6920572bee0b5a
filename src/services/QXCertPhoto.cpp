/*
 * Prepares a certificate photo: crop clamped to the image, stretch to 400 x 400 ignoring aspect,
 * then JPEG and Base64.
 */
#include "QXCertPhoto.h"
#include <QBuffer>

QImage QXCertPhoto::cropImage(const QImage& image, const QRect& crop) {
    const QRect frame = crop.intersected(image.rect());
    // A frame wholly outside the image leaves the image uncut.
    return frame.isEmpty() ? image : image.copy(frame);
}

QImage QXCertPhoto::scaleToSize(const QImage& image, const QSize& size) {
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString QXCertPhoto::imageToBase64(const QImage& image) {
    if (image.isNull()) return QString();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // A failed JPEG write gives an empty text, as does no image.
    if (!scaleToSize(image, QSize(kSide, kSide)).convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 100))
        return QString();
    return QString::fromLatin1(jpeg.toBase64());
}
