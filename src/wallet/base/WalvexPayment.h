#pragma once
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <optional>
#include "WalvexHttpPostRequest.h"
#include "WalvexPaymentOutcome.h"

class WalvexBaseViewController;
namespace pf { class NavigationController; }

// The payment in flight and the orders whose outcome is open: the one home of a payment
// once it is sent, whatever happens to the screen that sent it.
//
// A pay screen hands its request to send(); the request belongs to this object, not to
// the screen. Its answer goes to the screen when the screen is still there (it shows it
// as it shows any reply); when the screen has gone, this object shows it: the result
// screen on the module's navigation stack the payment was sent from, or the notice.
//
// The host hears every outcome: the result screens post "payStatus" "succeed" or "fail";
// when an order's outcome becomes open, this object posts "payStatus" with "payResult"
// "pending" at once, so the host knows whichever way the customer leaves the wallet. A
// later settled answer for the same order ends the open state (and its result screen tells
// the host); a refusal of a repeat leaves it open. Every "payStatus" of the module carries
// the wallet's order number under "ordNo".
class WalvexPayment : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kNotification = "payStatus";
    static constexpr const char* kResultKey = "payResult";
    static constexpr const char* kOrderKey = "ordNo";
    static constexpr const char* kPending = "pending";

    static WalvexPayment& instance();

    // Sends the payment of the session entity's current order for `screen` under `code`;
    // false (nothing sent) while another payment runs.
    bool send(WalvexBaseViewController* screen, const WalvexParams& params, const QString& path, int code);
    bool inFlight() const { return inFlight_; }
    // Whether the outcome of the wallet order `ordNo` is open.
    bool isOpen(const QString& ordNo) const { return open_.contains(ordNo); }

    // Back to a fresh process (module tests start from it); a request still running is
    // forgotten, not answered.
    void clear();

private:
    WalvexPayment() = default;
    void answered(const QString& ordNo, const std::optional<QJsonObject>& reply);
    void failed(const QString& ordNo, const WalvexHttpError& error);
    void track(const QString& ordNo, WalvexPaymentOutcome::Kind kind);
    // The screen is gone: the answer is shown here. `reply` is given only when it settled the
    // order: its result screen, on the stack the payment was sent from while it exists;
    // otherwise `notice`.
    void showWithoutScreen(const QString& ordNo, const std::optional<QJsonObject>& reply, const QString& notice);
    static void post(const QString& result, const QString& ordNo);

    bool inFlight_ = false;
    quint64 serial_ = 0; // of the request in flight; a cleared one is not answered
    QPointer<WalvexBaseViewController> screen_;
    QPointer<pf::NavigationController> navigation_;
    int code_ = 0;
    QSet<QString> open_;
};
