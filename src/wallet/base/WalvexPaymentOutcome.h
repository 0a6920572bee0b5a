#pragma once
#include <QJsonObject>
#include <QString>
#include <optional>
#include "WalvexHttpPostRequest.h"

// How the answer to a payment reads, for every wallet screen that pays.
//
// A payment whose answer was lost (the time-out ran out after the service had charged) must
// not look like one that never went through: its outcome is open, and when the customer
// tries again the service refuses because the order is paid already. That refusal is the
// result the customer waited for: the order is paid, its state is "being processed".
class WalvexPaymentOutcome {
public:
    // The order state "being processed" (charged, not yet confirmed).
    static constexpr const char* kProcessing = "04";
    // The service's refusal of a payment for an order that is already paid.
    static constexpr const char* kAlreadyPaid = "MCA20004";
    static constexpr const char* kUnknownOutcome = "支付结果待确认，请勿重复支付";

    // True for the refusal "already paid".
    static bool alreadyPaid(const std::optional<QJsonObject>& reply);
    // The notice for a payment that got no answer: after a time-out the outcome is open;
    // any other failure is the network notice.
    static QString failureNotice(const WalvexHttpError& error);
};
