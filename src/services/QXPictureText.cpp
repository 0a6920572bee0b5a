#include "QXPictureText.h"

std::optional<QByteArray> QXPictureText::decode(const QByteArray& text) {
    QByteArray letters;
    letters.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') letters.append(c);
    if (letters.isEmpty()) return std::nullopt;
    // Decoded strictly: text that merely contains Base64 letters carries no picture.
    const auto decoded = QByteArray::fromBase64Encoding(letters, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
    return decoded.decoded;
}
