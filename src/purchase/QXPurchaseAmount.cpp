/*
 * Converts typed yuan amounts and the service's fen texts to whole fen, and fen back to yuan text
 * through WalvexMoney, so purchase money stays integral.
 */
#include "QXPurchaseAmount.h"
#include <QRegularExpression>
#include "WalvexMoney.h"

std::optional<qint64> QXPurchaseAmount::parseYuan(const QString& text) {
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    static const QRegularExpression amount(QStringLiteral("^(\\d{1,%1})(?:\\.(\\d{1,2}))?$").arg(kMaxYuanDigits));
    const auto m = amount.match(compact);
    if (!m.hasMatch()) return std::nullopt;
    const qint64 yuan = m.captured(1).toLongLong();
    // A missing or one-digit decimal part is padded on the right: "12.5" gives yuan 12 and
    // decimals "50", so 1250 fen; "12" gives 1200.
    const QString decimals = m.captured(2).leftJustified(2, QLatin1Char('0'));
    return yuan * 100 + decimals.toLongLong();
}

std::optional<qint64> QXPurchaseAmount::parseFen(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,15}$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch()) return std::nullopt;
    return t.toLongLong();
}

QString QXPurchaseAmount::yuanText(qint64 fen) { return WalvexMoney::yuan(fen); }
