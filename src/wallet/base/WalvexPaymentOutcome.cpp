#include "WalvexPaymentOutcome.h"
#include "WalvexBaseViewController.h"

bool WalvexPaymentOutcome::alreadyPaid(const std::optional<QJsonObject>& reply) {
    return reply && reply->value(QStringLiteral("repcd")).toString() == QLatin1String(kAlreadyPaid);
}

QString WalvexPaymentOutcome::failureNotice(const WalvexHttpError& error) {
    return QString::fromUtf8(error.timedOut ? kUnknownOutcome : WalvexBaseViewController::kNetworkNotice);
}
