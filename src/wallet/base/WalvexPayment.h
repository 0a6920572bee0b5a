#pragma once
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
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
// when an order's outcome becomes open, this object posts "payStatus" "pending" at once, so
// the host knows whichever way the customer leaves the wallet. A later settled answer for
// the same order ends the open state (and its result screen tells the host); a refusal of a
// repeat leaves it open. Every "payStatus" of the module carries the wallet's order number
// under "ordNo".
//
// An order is marked open from just before its pay request leaves, so that a process that
// ends while the request is out (killed, crashed) never forgets it: this object posts
// "payOpenMark" with "open" true (the host writes down what it needs), then writes the order
// into the user defaults, flushed, and only then sends. When either cannot be written (a write
// of the user defaults that failed while the host heard the mark is the host's) nothing is sent, the mark is taken back and the
// customer is told. An answer or failure proving that this request charged
// nothing (a refusal, a connection never made) takes the mark back ("payOpenMark" with "open"
// false); a settled answer removes it.
class WalvexPayment : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kNotification = "payStatus";
    static constexpr const char* kResultKey = "payResult";
    static constexpr const char* kOrderKey = "ordNo";
    static constexpr const char* kPending = "pending";
    static constexpr const char* kMarkNotification = "payOpenMark";
    static constexpr const char* kMarkKey = "open";
    static constexpr const char* kDefaultsKey = "WalvexOpenPayments";
    static constexpr const char* kNotRecorded = "无法保存支付记录，本次支付未发送，请检查手机存储空间后重试";

    static WalvexPayment& instance();

    // Sends the payment of the session entity's current order for `screen` under `code`;
    // false (nothing sent) while another payment runs. When the open mark cannot be
    // written, nothing is sent and the customer reads kNotRecorded.
    bool send(WalvexBaseViewController* screen, const WalvexParams& params, const QString& path, int code);
    bool inFlight() const { return inFlight_; }
    // Whether the outcome of the wallet order `ordNo` is open.
    bool isOpen(const QString& ordNo) const { return openOrders().contains(ordNo); }

    // Back to a fresh process (module tests start from it); a request still running is
    // forgotten, not answered. What was written down stays.
    void clear();
    // What the end of the process (a kill) leaves: this object and its request go unanswered;
    // the next instance() is a new one. What was written down stays.
    static void endProcess();

private:
    WalvexPayment() = default;
    void answered(const QString& ordNo, bool marked, const std::optional<QJsonObject>& reply);
    void failed(const QString& ordNo, bool marked, const WalvexHttpError& error);
    // The open mark after an answer of the kind; `marked` when this request made it.
    void track(const QString& ordNo, bool marked, WalvexPaymentOutcome::Kind kind);
    static QStringList openOrders();
    static bool storeOpenOrders(const QStringList& orders);
    // Writes the mark, the host told first; false (the host told it is taken back) when the
    // host's record or ours did not reach the file.
    static bool mark(const QString& ordNo);
    static void unmark(const QString& ordNo);
    static void postMark(const QString& ordNo, bool open);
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
};
