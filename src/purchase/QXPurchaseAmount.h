#pragma once
#include <QString>
#include <optional>

// Money of a purchase in whole fen. The amount a customer types is read exactly: blanks
// anywhere are dropped, then digits with at most two decimals ("12", "12.5", "12.50");
// anything else (signs, letters, a third decimal, an empty text) is no amount. Arrears
// and amounts are compared as fen, never in floating point.
class QXPurchaseAmount {
public:
    static constexpr int kMaxYuanDigits = 9;

    // The fen of a typed amount; nothing when it is not an amount.
    static std::optional<qint64> parseYuan(const QString& text);
    // The fen of a service's fen text ("12345"); nothing when it is not a whole number.
    static std::optional<qint64> parseFen(const QString& text);
    // "%.2f" of the yuan, as the wallet shows money: 12345 -> "123.45".
    static QString yuanText(qint64 fen);
};
