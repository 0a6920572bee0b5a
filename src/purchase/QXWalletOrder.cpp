/*
 * Turns the split order reply into an ordered list of wallet entries and derives the outgoing
 * texts from it: the pipe-joined signing text, the signing request's form body, and the "&"-joined
 * order string carrying the platform's signature. The list order fixed in fromReplyItems is the
 * order of the wallet's string.
 */
#include "QXWalletOrder.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

std::optional<QXWalletOrder> QXWalletOrder::fromReplyItems(const QStringList& items) {
    if (items.size() < kMinItems) return std::nullopt;
    // An empty item 15 falls back to userType "1"; the highest index read is 17, which is why 18
    // items are required.
    const QString userType = items.at(15).isEmpty() ? QStringLiteral("1") : items.at(15);
    QXWalletOrder order;
    order.entries_ = {
        {"accessMerchantNo", items.at(4)}, {"merchantCode", items.at(5)}, {"orderId", items.at(6)},
        {"currency", items.at(8)},         {"orderAmount", items.at(9)},  {"orderTime", items.at(10)},
        {"powerUserType", items.at(7)},    {"orderNote", QString()},      {"subject", QString()},
        {"productType", items.at(13)},     {"productNo", QString()},      {"userType", userType},
        {"asynUrl", items.at(16)},         {"version", items.at(17)},     {"extendParam", QString()},
    };
    return order;
}

// The search is linear and stops at the first matching key; an unknown key gives an empty text.
QString QXWalletOrder::value(const QString& key) const {
    for (const auto& e : entries_)
        if (e.first == key) return e.second;
    return QString();
}

QString QXWalletOrder::signingText() const {
    // This order differs from the entry list's: here powerUserType comes fourth, after orderId.
    static const char* keys[] = {"accessMerchantNo", "merchantCode", "orderId", "powerUserType", "currency",
                                 "orderAmount",      "orderTime",    "userType", "asynUrl",      "version"};
    QStringList values;
    for (const char* k : keys) values << value(QString::fromLatin1(k));
    return values.join(QLatin1Char('|'));
}

QByteArray QXWalletOrder::signingBody(const QString& signingText) {
    const QJsonObject params{{"data", QJsonObject{{"SIGNDATA", signingText}}}};
    QString json = QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Indented));
    // The indented output is stripped of every space and newline, which gives the compact form,
    // and blanks inside the signing text itself go too. Example: "a|b" becomes
    // data={"data":{"SIGNDATA":"a|b"}}.
    json.remove(QRegularExpression(QStringLiteral("[ \\n]")));
    return "data=" + json.toUtf8();
}

QString QXWalletOrder::orderString(const QString& signature) const {
    QStringList pairs;
    // Keys and values are joined as they stand, with no form encoding.
    for (const auto& e : entries_) pairs << e.first + QLatin1Char('=') + e.second;
    pairs << QStringLiteral("signData=") + signature;
    return pairs.join(QLatin1Char('&'));
}
