#include "WalvexPaymentOutcome.h"
#include "QXNetwork.h"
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
    if (error.bodyUnsent) return Kind::NotSent;
    if (error.timedOut) return Kind::Open;
    // Whatever may have come after the service read the request (a close, a reset, an
    // unreadable or cut reply, an error the transport's list does not know) is open.
    // ContentReSendError is one of those: the transport reports it when a connection closed
    // after the request was written and the body, which goes once only, would have to go
    // again.
    return QXNetwork::failsBeforeSending(error.code) ? Kind::NotSent : Kind::Open;
}

QString WalvexPaymentOutcome::failureNotice(const WalvexHttpError& error) {
    return QString::fromUtf8(of(error) == Kind::Open ? kUnknownOutcome : WalvexBaseViewController::kNetworkNotice);
}
