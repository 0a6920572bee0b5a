#include "QXHeldPhoto.h"
#include "QXPictureText.h"
#include "QXWholePicture.h"

namespace {
// A redirection or no status at all is no answer about what it holds.
bool succeeded(int status) { return status >= 200 && status < 300; }
} // namespace

QXHeldPhoto QXHeldPhoto::read(int status, const QByteArray& body, qsizetype noneUpTo) {
    if (!succeeded(status)) return {Reading::Unknown};
    if (noneUpTo >= 0 && body.trimmed().size() <= noneUpTo) return {Reading::None};
    const std::optional<QByteArray> picture = QXPictureText::decode(body);
    if (!picture || !QXWholePicture::isWhole(*picture)) return {Reading::Unknown};
    return {Reading::Photo, *picture};
}
