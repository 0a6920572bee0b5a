/*
 * Parses a form body strictly. It splits on '&', splits each piece at its first '=', and
 * percent-decodes each side byte by byte before checking the result as UTF-8. A failure in any
 * field discards the whole result, with a message written to error when one is given.
 */
#include "WalletForm.h"
#include <QStringDecoder>

namespace sd {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A '%' needs two bytes after it: for "a%4", i is 1 and i + 2 equals the size, so both digits read
// as -1 and the error reports offset 1.
std::optional<QString> decodePart(const QByteArray& part, QString* error) {
    QByteArray bytes;
    for (int i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '%') {
            const int hi = i + 2 < part.size() ? hexValue(part[i + 1]) : -1;
            const int lo = i + 2 < part.size() ? hexValue(part[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                if (error) *error = QStringLiteral("bad escape at %1").arg(i);
                return std::nullopt;
            }
            bytes += char(hi * 16 + lo);
            i += 2;
        } else if (WalletForm::plainByte(c)) {
            bytes += c;
        } else {
            if (error) *error = QStringLiteral("unescaped byte 0x%1").arg(quint8(c), 2, 16, QChar('0'));
            return std::nullopt;
        }
    }
    // Stateless decoding, so a multi-byte sequence cut off at the end of the part counts as an
    // error instead of being held for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError()) {
        if (error) *error = QStringLiteral("not UTF-8");
        return std::nullopt;
    }
    return text;
}
} // namespace

bool WalletForm::plainByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~' || c == '[' || c == ']';
}

std::optional<QList<QPair<QString, QString>>> WalletForm::decode(const QByteArray& body, QString* error) {
    QList<QPair<QString, QString>> fields;
    // An empty body is a valid form with no fields, not an error.
    if (body.isEmpty()) return fields;
    for (const QByteArray& pair : body.split('&')) {
        const int eq = pair.indexOf('=');
        const auto name = decodePart(eq < 0 ? pair : pair.left(eq), error);
        if (!name) return std::nullopt;
        // A piece without '=' gets an empty value, and "=x" gets an empty name; neither stops
        // decoding, so the caller must check names itself.
        const auto value = eq < 0 ? std::optional<QString>(QString()) : decodePart(pair.mid(eq + 1), error);
        if (!value) return std::nullopt;
        fields.append({*name, *value});
    }
    return fields;
}

} // namespace sd
