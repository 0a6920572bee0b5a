/*
 * Runs one wallet payment at a time on a process-wide object. send() marks the order open (the
 * host is told first, then the user defaults are written), sends through the base controller, and
 * routes the answer by serial to answered() or failed(). Those two classify the outcome, update
 * the open-order list through track(), and then hand the result to the sending screen if it still
 * exists. Otherwise they show it themselves, on the saved navigation stack or as an alert. Open
 * orders are kept as a string list in the user defaults under kDefaultsKey; the key is removed
 * when the list is empty.
 */
#include "WalvexPayment.h"
#include <utility>
#include "AlertView.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "UserDefaults.h"
#include "WalvexBaseViewController.h"
#include "WalvexMoney.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"

namespace {
// A raw pointer rather than a static object, so endProcess() can delete it and the next instance()
// builds a fresh one.
WalvexPayment*& current() {
    // Never destroyed while the process runs: a payment may still answer while it winds down.
    static WalvexPayment* payment = nullptr;
    return payment;
}
} // namespace

WalvexPayment& WalvexPayment::instance() {
    if (!current()) current() = new WalvexPayment;
    return *current();
}

void WalvexPayment::endProcess() { delete std::exchange(current(), nullptr); }

bool WalvexPayment::send(WalvexBaseViewController* screen, const WalvexParams& params, const QString& path, int code) {
    // Only one payment may run at a time. The caller gets false, and nothing is marked or sent.
    if (inFlight_) return false;
    const QString ordNo = WalvexUserEntity::Instance().ordNo;
    // An order that is already open is not marked again. `marked` stays false, so a refusal of
    // this repeat keeps the earlier mark.
    const bool marked = !isOpen(ordNo);
    if (marked && !mark(ordNo)) {
        pf::AlertView::show(QStringLiteral("提示"), QString::fromUtf8(kNotRecorded), {QStringLiteral("确定")});
        // Here true means handled: the customer has already been told, unlike the false returned
        // while a payment is in flight.
        return true;
    }
    inFlight_ = true;
    // Each send takes a new serial, and the callbacks compare it with serial_. Suppose send takes
    // serial 3 and clear() then raises serial_ to 4: the late answer carrying 3 is dropped.
    const quint64 serial = ++serial_;
    // screen_ and navigation_ are QPointers, so they read null once those objects are destroyed.
    // That is how answered() and failed() tell that the screen has gone.
    screen_ = screen;
    navigation_ = pf::NavigationController::of(screen);
    code_ = code;
    WalvexBaseViewController::send(
        params, path, code,
        [this, serial, ordNo, marked](const std::optional<QJsonObject>& reply) {
            if (serial == serial_) answered(ordNo, marked, reply);
        },
        [this, serial, ordNo, marked](const WalvexHttpError& error) {
            if (serial == serial_) failed(ordNo, marked, error);
        },
        this);
    return true;
}

void WalvexPayment::answered(const QString& ordNo, bool marked, const std::optional<QJsonObject>& reply) {
    inFlight_ = false;
    const WalvexPaymentOutcome::Kind kind = WalvexPaymentOutcome::of(reply);
    track(ordNo, marked, kind);
    if (screen_) return screen_->deliverPayment(code_, reply);
    // toVariant().toString() reads repmsg whether the service sent it as a string or as a number.
    const QString repmsg = reply ? reply->value(QStringLiteral("repmsg")).toVariant().toString() : QString();
    // A reply is passed on only when it settled the order, so only then can a result screen be
    // built. An open outcome shows the fixed unknown-outcome notice instead of the service's
    // message.
    showWithoutScreen(ordNo, kind == WalvexPaymentOutcome::Kind::Settled ? reply : std::nullopt,
                      kind == WalvexPaymentOutcome::Kind::Open ? QString::fromUtf8(WalvexPaymentOutcome::kUnknownOutcome)
                                                               : repmsg);
}

void WalvexPayment::failed(const QString& ordNo, bool marked, const WalvexHttpError& error) {
    inFlight_ = false;
    track(ordNo, marked, WalvexPaymentOutcome::of(error));
    if (screen_) return screen_->deliverPaymentFailure(code_, error);
    showWithoutScreen(ordNo, std::nullopt, WalvexPaymentOutcome::failureNotice(error));
}

void WalvexPayment::track(const QString& ordNo, bool marked, WalvexPaymentOutcome::Kind kind) {
    using Kind = WalvexPaymentOutcome::Kind;
    switch (kind) {
    // A settled outcome removes the mark, whichever request made it.
    case Kind::Settled: return unmark(ordNo);
    case Kind::Open:
        // Said once, when this request opened it.
        if (marked) post(QString::fromLatin1(kPending), ordNo);
        return;
    case Kind::Refused:
    case Kind::NotSent:
        // This request charged nothing; what stood before it stands.
        if (!marked) return;
        // The host is told the mark is withdrawn only when this request made the mark.
        unmark(ordNo);
        postMark(ordNo, false);
        return;
    }
}

QStringList WalvexPayment::openOrders() {
    return pf::UserDefaults::standard().objectForKey(QString::fromLatin1(kDefaultsKey), QMetaType::QStringList).toStringList();
}

bool WalvexPayment::storeOpenOrders(const QStringList& orders) {
    // An empty list removes the key instead of storing an empty list.
    return pf::UserDefaults::standard().setObject(orders.isEmpty() ? QVariant() : QVariant(orders),
                                                  QString::fromLatin1(kDefaultsKey));
}

bool WalvexPayment::mark(const QString& ordNo) {
    // The host writes its own record while it hears the mark. A write that fails changes
    // nothing in memory, so ours succeeding would not carry the host's: both, or no payment.
    auto& defaults = pf::UserDefaults::standard();
    // The count of unwritten changes is read before the host is told. If the count differs
    // afterwards (say 0 before and 1 after), a write made while the host handled the mark did not
    // reach the file, and the mark fails.
    const quint64 unwritten = defaults.unwrittenChanges();
    postMark(ordNo, true);
    if (defaults.unwrittenChanges() == unwritten && storeOpenOrders(openOrders() + QStringList{ordNo})) return true;
    // If either the host's write or ours failed, the host is told to withdraw the mark before
    // returning false.
    postMark(ordNo, false);
    return false;
}

void WalvexPayment::postMark(const QString& ordNo, bool open) {
    pf::NotificationCenter::defaultCenter().post(QString::fromLatin1(kMarkNotification),
                                                 {{QString::fromLatin1(kMarkKey), open},
                                                  {QString::fromLatin1(kOrderKey), ordNo}});
}

void WalvexPayment::unmark(const QString& ordNo) {
    QStringList orders = openOrders();
    // The list is stored again only if the order was actually in it.
    if (orders.removeAll(ordNo)) storeOpenOrders(orders);
}

void WalvexPayment::post(const QString& result, const QString& ordNo) {
    pf::NotificationCenter::defaultCenter().post(QString::fromLatin1(kNotification),
                                                 {{QString::fromLatin1(kResultKey), result},
                                                  {QString::fromLatin1(kOrderKey), ordNo}});
}

void WalvexPayment::showWithoutScreen(const QString& ordNo, const std::optional<QJsonObject>& reply,
                                      const QString& notice) {
    // The status chooses the screen. kFailed gives the failure screen and any other non-empty
    // status gives the success screen. An empty status, which is what every call without a reply
    // has, never builds a screen.
    const QString status = reply ? reply->value(QStringLiteral("ORDERSTATUS")).toVariant().toString() : QString();
    const bool failed = status == QLatin1String(WalvexPaymentOutcome::kFailed);
    auto text = [&reply](const char* key) { return reply->value(QLatin1String(key)).toVariant().toString(); };
    pf::ViewController* screen = nullptr;
    // A result screen needs the stack the payment was sent from to still exist.
    if (!status.isEmpty() && navigation_) {
        screen = WalvexScreens::make(failed ? QStringLiteral("WalvexPayFailedViewController")
                                            : QStringLiteral("WalvexPaySucceedController"));
    }
    if (!screen) {
        // No stack to show a result screen on: the host still hears the settled outcome.
        if (!status.isEmpty())
            post(failed ? QStringLiteral("fail") : QStringLiteral("succeed"), ordNo);
        if (!notice.isEmpty()) pf::AlertView::show(notice, QString(), {QStringLiteral("确定")});
        return;
    }
    const WalvexUserEntity& entity = WalvexUserEntity::Instance();
    // The serial number comes from PAYTXNNO when the reply has that key, and from PAYTXNO
    // otherwise.
    const QString serialNo = reply->contains(QStringLiteral("PAYTXNNO")) ? text("PAYTXNNO") : text("PAYTXNO");
    if (failed) {
        screen->setProperty("failStr", text("repmsg"));
    } else {
        // The order number comes from DLBORDERNO when present, and from LQBORDERNO otherwise. When
        // the number found is empty, the entity's own order number is used.
        const QString orderNo = reply->contains(QStringLiteral("DLBORDERNO")) ? text("DLBORDERNO") : text("LQBORDERNO");
        // The amount comes from the session entity, not the reply, converted from fen: "12800"
        // shows as "128.00".
        screen->setProperty("payNumStr", WalvexMoney::yuanFromFen(entity.PAYAMOUNT));
        screen->setProperty("oderId", orderNo.isEmpty() ? entity.ordNo : orderNo);
        // kPaid shows the success message; any other status that is not kFailed shows the
        // processing message.
        screen->setProperty("messageStr", status == QLatin1String(WalvexPaymentOutcome::kPaid)
                                              ? QStringLiteral("支付成功")
                                              : QStringLiteral("订单处理中..........."));
    }
    screen->setProperty("payNo", serialNo);
    navigation_->pushViewController(screen, true);
}

void WalvexPayment::clear() {
    // Raising the serial makes the running request's callbacks do nothing. The open-order list in
    // the user defaults is left as it is.
    ++serial_;
    inFlight_ = false;
    screen_ = nullptr;
    navigation_ = nullptr;
}
