/*
 * Reads fen amounts from JSON numbers or from digit strings, and formats them as yuan with integer
 * arithmetic only.
 */
#include "WalvexMoney.h"
#include <cmath>

namespace {
constexpr double kExactLimit = 9007199254740992.0; // 2^53: larger doubles lose whole fen
}

std::optional<qint64> WalvexMoney::fen(const QJsonValue& value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        // Rejects NaN, infinities, fractions, and magnitudes of 2^53 and up, where doubles skip
        // integers. Any value that passes converts to qint64 exactly.
        if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) >= kExactLimit) return std::nullopt;
        return static_cast<qint64>(d);
    }
    if (!value.isString()) return std::nullopt;
    const QString text = value.toString();
    const int digitsFrom = (text.startsWith('-') || text.startsWith('+')) ? 1 : 0;
    // At most 18 digits keeps the value below 10^18, well inside qint64. Empty text or a lone sign
    // has no digits and is refused.
    if (text.size() <= digitsFrom || text.size() - digitsFrom > 18) return std::nullopt;
    for (int i = digitsFrom; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    bool ok = false;
    const qint64 amount = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(amount) : std::nullopt;
}

QString WalvexMoney::yuan(qint64 fen) {
    const bool negative = fen < 0;
    // The negation is done in unsigned arithmetic, so even the most negative qint64 has a
    // magnitude. For example, -12345 gives magnitude 12345, 123 yuan and "45" fen, which makes
    // "-123.45".
    const quint64 magnitude = negative ? quint64(0) - quint64(fen) : quint64(fen);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? "-" : "")
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QChar('0'));
}

QString WalvexMoney::yuanFromFen(const QJsonValue& value) {
    const auto amount = fen(value);
    return amount ? yuan(*amount) : QStringLiteral("0.00");
}
