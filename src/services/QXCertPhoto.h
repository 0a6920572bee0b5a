#pragma once
#include <QImage>
#include <QRect>
#include <QString>

// The certificate photograph of a service application: the picked image cut to the
// edit frame, then drawn into 400 x 400 pixels, written as JPEG of the best quality and
// sent as Base64 text.
class QXCertPhoto {
public:
    static constexpr int kSide = 400;
    // The crop frame cut out of the upright image (clamped to the image).
    static QImage cropImage(const QImage& image, const QRect& crop);
    static QImage scaleToSize(const QImage& image, const QSize& size);
    // Base64 of the JPEG (quality 100) of the image scaled to 400 x 400; empty for no image.
    static QString imageToBase64(const QImage& image);
};
