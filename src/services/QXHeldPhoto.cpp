#include "QXHeldPhoto.h"
#include <QImage>

namespace {
bool succeeded(int status) { return status >= 200 && status < 300; }
} // namespace

QXHeldPhoto QXHeldPhoto::read(int status, const QByteArray& body, qsizetype noneUpTo) {
    if (!succeeded(status)) return {Reading::Unknown};
    const QByteArray text = body.trimmed();
    if (noneUpTo >= 0 && text.size() <= noneUpTo) return {Reading::None};
    // Decoded strictly: text that merely contains Base64 letters is no photograph.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || QImage::fromData(decoded.decoded).isNull()) return {Reading::Unknown};
    return {Reading::Photo, decoded.decoded};
}
