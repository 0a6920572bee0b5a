#pragma once
#include <QJsonValue>
#include <QString>
#include <optional>

// Money of the wallet service: whole fen, as a JSON number or as decimal text. Amounts are
// shown in yuan with two decimals, worked out in integers so every fen survives.
class WalvexMoney {
public:
    // The fen of a JSON number (a whole one) or of text of digits with an optional sign;
    // nothing for anything else (fractions, blanks, letters, out of range).
    static std::optional<qint64> fen(const QJsonValue& value);
    // "Y.FF" of a fen amount: 12345 -> "123.45", -5 -> "-0.05"; "0.00" when not a fen amount.
    static QString yuanFromFen(const QJsonValue& value);
    static QString yuan(qint64 fen);
};
