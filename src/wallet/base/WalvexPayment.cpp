#include "WalvexPayment.h"
#include "AlertView.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "WalvexBaseViewController.h"
#include "WalvexMoney.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"

WalvexPayment& WalvexPayment::instance() {
    // Never destroyed: a payment may still answer while the process winds down.
    static auto* payment = new WalvexPayment;
    return *payment;
}

bool WalvexPayment::send(WalvexBaseViewController* screen, const WalvexParams& params, const QString& path, int code) {
    if (inFlight_) return false;
    inFlight_ = true;
    const quint64 serial = ++serial_;
    screen_ = screen;
    navigation_ = pf::NavigationController::of(screen);
    code_ = code;
    const QString ordNo = WalvexUserEntity::Instance().ordNo;
    WalvexBaseViewController::send(
        params, path, code,
        [this, serial, ordNo](const std::optional<QJsonObject>& reply) {
            if (serial == serial_) answered(ordNo, reply);
        },
        [this, serial, ordNo](const WalvexHttpError& error) {
            if (serial == serial_) failed(ordNo, error);
        },
        this);
    return true;
}

void WalvexPayment::answered(const QString& ordNo, const std::optional<QJsonObject>& reply) {
    inFlight_ = false;
    const WalvexPaymentOutcome::Kind kind = WalvexPaymentOutcome::of(reply);
    track(ordNo, kind);
    if (screen_) return screen_->deliverPayment(code_, reply);
    const QString repmsg = reply ? reply->value(QStringLiteral("repmsg")).toVariant().toString() : QString();
    showWithoutScreen(ordNo, kind == WalvexPaymentOutcome::Kind::Settled ? reply : std::nullopt,
                      kind == WalvexPaymentOutcome::Kind::Open ? QString::fromUtf8(WalvexPaymentOutcome::kUnknownOutcome)
                                                               : repmsg);
}

void WalvexPayment::failed(const QString& ordNo, const WalvexHttpError& error) {
    inFlight_ = false;
    track(ordNo, WalvexPaymentOutcome::of(error));
    if (screen_) return screen_->deliverPaymentFailure(code_, error);
    showWithoutScreen(ordNo, std::nullopt, WalvexPaymentOutcome::failureNotice(error));
}

void WalvexPayment::track(const QString& ordNo, WalvexPaymentOutcome::Kind kind) {
    using Kind = WalvexPaymentOutcome::Kind;
    if (kind == Kind::Settled) {
        open_.remove(ordNo);
        return;
    }
    if (kind != Kind::Open || open_.contains(ordNo)) return;
    open_.insert(ordNo);
    post(QString::fromLatin1(kPending), ordNo);
}

void WalvexPayment::post(const QString& result, const QString& ordNo) {
    pf::NotificationCenter::defaultCenter().post(QString::fromLatin1(kNotification),
                                                 {{QString::fromLatin1(kResultKey), result},
                                                  {QString::fromLatin1(kOrderKey), ordNo}});
}

void WalvexPayment::showWithoutScreen(const QString& ordNo, const std::optional<QJsonObject>& reply,
                                      const QString& notice) {
    const QString status = reply ? reply->value(QStringLiteral("ORDERSTATUS")).toVariant().toString() : QString();
    const bool failed = status == QLatin1String(WalvexPaymentOutcome::kFailed);
    auto text = [&reply](const char* key) { return reply->value(QLatin1String(key)).toVariant().toString(); };
    pf::ViewController* screen = nullptr;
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
    const QString serialNo = reply->contains(QStringLiteral("PAYTXNNO")) ? text("PAYTXNNO") : text("PAYTXNO");
    if (failed) {
        screen->setProperty("failStr", text("repmsg"));
    } else {
        const QString orderNo = reply->contains(QStringLiteral("DLBORDERNO")) ? text("DLBORDERNO") : text("LQBORDERNO");
        screen->setProperty("payNumStr", WalvexMoney::yuanFromFen(entity.PAYAMOUNT));
        screen->setProperty("oderId", orderNo.isEmpty() ? entity.ordNo : orderNo);
        screen->setProperty("messageStr", status == QLatin1String(WalvexPaymentOutcome::kPaid)
                                              ? QStringLiteral("支付成功")
                                              : QStringLiteral("订单处理中..........."));
    }
    screen->setProperty("payNo", serialNo);
    navigation_->pushViewController(screen, true);
}

void WalvexPayment::clear() {
    ++serial_;
    inFlight_ = false;
    screen_ = nullptr;
    navigation_ = nullptr;
    open_.clear();
}
