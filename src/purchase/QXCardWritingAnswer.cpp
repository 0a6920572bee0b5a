#include "QXCardWritingAnswer.h"
#include <QRegularExpression>
#include "QXPurchaseAmount.h"
#include "QXXmlDocument.h"

namespace {
constexpr qsizetype k41Items = 10, k50Items = 11, k52Items = 16;
constexpr qsizetype k51Items = 20, kItemsPerPurchase = 3;
constexpr int kFirstPurchase = 20;
} // namespace

QXCardWritingAnswer::Poll QXCardWritingAnswer::poll(const QByteArray& reply) {
    const QXXmlDocument doc = QXXmlDocument::parse(reply);
    Poll p;
    if (!doc.isValid()) return p;
    p.status = doc.textAt(QStringLiteral("//status"));
    if (p.ready()) p.items = doc.textAt(QStringLiteral("//returnval")).value_or(QString()).split(QLatin1Char('|'));
    return p;
}

std::optional<QString> QXCardWritingAnswer::cardOwner(const QStringList& items) {
    if (items.size() < k41Items) return std::nullopt;
    return items.at(6);
}

bool QXCardWritingAnswer::isFrameData(const QString& hex) {
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("(?:[0-9A-Fa-f]{2})*")));
    return hex.size() <= 2 * kMaxFrameData && digits.match(hex).hasMatch();
}

bool QXCardWritingAnswer::Files::writable() const {
    return isFrameData(parameterFile) && isFrameData(moneyFile) && isFrameData(returnFile) && isFrameData(writeData);
}

QXCardWritingAnswer::Files QXCardWritingAnswer::files(const QStringList& items, int first, const QString& random) {
    // Record 50 holds its files in items 1, 2 and 7 and the write data in 8 to 10; record
    // 52 the same five fields from item 6 on. Blanks around an item (a reply laid out on
    // lines) are no part of the card's data.
    const auto item = [&items, first](int k) { return items.at(first + k).trimmed(); };
    return {item(0), item(1), item(6), random + item(7) + item(8) + item(9)};
}

std::optional<QXCardWritingAnswer::Files> QXCardWritingAnswer::files50(const QStringList& items,
                                                                       const QString& random) {
    if (items.size() < k50Items) return std::nullopt;
    return files(items, 1, random);
}

std::optional<QXCardWritingAnswer::Files> QXCardWritingAnswer::files52(const QStringList& items,
                                                                       const QString& random) {
    if (items.size() < k52Items) return std::nullopt;
    return files(items, 6, random);
}

std::optional<QXCardWritingAnswer::Waiting> QXCardWritingAnswer::waiting51(const QStringList& items) {
    if (items.size() < k51Items) return std::nullopt;
    Waiting w{items.at(6), items.at(7), items.at(4), items.at(18), items.at(19), 0, {}};
    w.totalFen = QXPurchaseAmount::parseFen(w.total).value_or(0);
    bool ok = false;
    const qint64 count = w.countText.trimmed().toLongLong(&ok);
    // A count that is no number is an answer that could not be read, never a count to repeat.
    if (!ok) return std::nullopt;
    if (count < 1) return w;
    // Compared by division: a count near the integer limit never wraps into a small need.
    if ((items.size() - k51Items) / kItemsPerPurchase < count) return std::nullopt;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = kFirstPurchase + kItemsPerPurchase * i;
        w.purchases.append({items.at(at + 1), QXPurchaseAmount::parseFen(items.at(at)).value_or(0)});
    }
    return w;
}

quint32 QXCardWritingAnswer::hexField(const QString& text, int from) {
    bool ok = false;
    const quint32 v = text.mid(from, 8).toUInt(&ok, 16);
    return ok ? v : 0;
}
