#include "WalvexPaymentOutcome.h"
#include <QNetworkReply>
#include "WalvexBaseViewController.h"
#include "WalvexCatalogue.h"

WalvexPaymentOutcome::Kind WalvexPaymentOutcome::of(const std::optional<QJsonObject>& reply) {
    const QString repcd = reply ? reply->value(QStringLiteral("repcd")).toVariant().toString() : QString();
    if (repcd.isEmpty()) return Kind::Open;
    if (repcd != QLatin1String(WalvexCatalogue::kSuccess)) return Kind::Refused;
    const QString status = reply->value(QStringLiteral("ORDERSTATUS")).toVariant().toString();
    const bool known = status == QLatin1String(kPaid) || status == QLatin1String(kFailed) ||
                       status == QLatin1String(kProcessing);
    return known ? Kind::Settled : Kind::Open;
}

WalvexPaymentOutcome::Kind WalvexPaymentOutcome::of(const WalvexHttpError& error) {
    if (error.timedOut) return Kind::Open;
    // Only a connection that was never made proves the body stayed here.
    switch (error.code) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
        return Kind::NotSent;
    default:
        return Kind::Open;
    }
}

QString WalvexPaymentOutcome::failureNotice(const WalvexHttpError& error) {
    return QString::fromUtf8(of(error) == Kind::Open ? kUnknownOutcome : WalvexBaseViewController::kNetworkNotice);
}
