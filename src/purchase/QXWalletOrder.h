#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The wallet order of a purchase: fifteen key=value entries taken from the order reply of
// the personal service ("newbusi/alio", its returnMsg split at "|"), the text the payment
// platform signs, the form body of the signing request, and the order string handed to
// the wallet module (every pair "key=value" joined by "&", signData last).
class QXWalletOrder {
public:
    static constexpr int kMinItems = 18;

    // Nothing when the reply has fewer than 18 items.
    static std::optional<QXWalletOrder> fromReplyItems(const QStringList& items);

    QString value(const QString& key) const;
    const QList<QPair<QString, QString>>& entries() const { return entries_; }

    // accessMerchantNo|merchantCode|orderId|powerUserType|currency|orderAmount|orderTime|
    // userType|asynUrl|version.
    QString signingText() const;
    // "data=" and the JSON {"data":{"SIGNDATA": text}} with every blank and newline
    // removed (as the platform expects it), sent as it stands: the platform reads the
    // body's bytes, not a decoded form.
    static QByteArray signingBody(const QString& signingText);
    // The pairs with signData = signature added, as the wallet module takes them.
    QString orderString(const QString& signature) const;

private:
    QList<QPair<QString, QString>> entries_;
};
