#pragma once
#include <QJsonObject>
#include <QString>
#include <optional>
#include "WalvexHttpPostRequest.h"

// How the answer to a payment reads, for every wallet screen that pays and for the payment
// in flight (WalvexPayment).
//
// A pay request's body is sent once: when no usable answer comes back after it may have
// left (a time-out, a closed or reset connection, an empty or unreadable reply, or a success
// that names no known order state) the service may have charged, so the outcome is open,
// never a network failure the customer could answer by paying again. Only failures proving
// the request was never received (no connection, no name, a failed TLS handshake, a refused
// proxy, an unknown protocol) are the network notice; when in doubt,
// open. Only an answer with a known order state settles it; a refusal (any other code,
// whatever its words) charged nothing.
class WalvexPaymentOutcome {
public:
    enum class Kind {
        Settled, // "MCA00000" with the order state "02", "03" or "04"
        Open,    // the service may have charged; nobody knows
        Refused, // the service answered with a refusal: the outcome is as it was
        NotSent, // the request never reached the service
    };

    static constexpr const char* kPaid = "02";
    static constexpr const char* kFailed = "03";
    // The order state "being processed" (charged, not yet confirmed).
    static constexpr const char* kProcessing = "04";
    static constexpr const char* kUnknownOutcome = "支付结果待确认，请勿重复支付";

    static Kind of(const std::optional<QJsonObject>& reply);
    static Kind of(const WalvexHttpError& error);
    // The notice for a payment that got no answer: the open outcome once the request may
    // have left, the network notice when it never did.
    static QString failureNotice(const WalvexHttpError& error);
};
