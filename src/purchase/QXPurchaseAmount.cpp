#include "QXPurchaseAmount.h"
#include <QRegularExpression>

std::optional<qint64> QXPurchaseAmount::parseYuan(const QString& text) {
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    static const QRegularExpression amount(QStringLiteral("^(\\d{1,%1})(?:\\.(\\d{1,2}))?$").arg(kMaxYuanDigits));
    const auto m = amount.match(compact);
    if (!m.hasMatch()) return std::nullopt;
    const qint64 yuan = m.captured(1).toLongLong();
    const QString decimals = m.captured(2).leftJustified(2, QLatin1Char('0'));
    return yuan * 100 + decimals.toLongLong();
}

std::optional<qint64> QXPurchaseAmount::parseFen(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,15}$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch()) return std::nullopt;
    return t.toLongLong();
}

QString QXPurchaseAmount::yuanText(qint64 fen) {
    const QString sign = fen < 0 ? QStringLiteral("-") : QString();
    const qint64 a = fen < 0 ? -fen : fen;
    return sign + QString::number(a / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}
