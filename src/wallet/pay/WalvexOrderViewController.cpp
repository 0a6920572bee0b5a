/*
 * getOrderDic picks the service channel from sFlag and sends the order. The base class then calls
 * back resquestSuccess or resquestFail, and each of them schedules the step's deletion. A reply
 * with the success code stores the order fields in the session entity and presents the first
 * screen over the host page kept in that entity. The class-wide opening_ count goes up once per
 * sent order and down at most once per step, so isOpening reflects the steps still waiting.
 */
#include "WalvexOrderViewController.h"
#include <utility>
#include "AlertView.h"
#include "NavigationController.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexPayScreenNames.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"

WalvexOrderViewController::WalvexOrderViewController(QObject* parent) : WalvexBaseViewController(parent) {}

WalvexOrderViewController::~WalvexOrderViewController() { stopCounting(); }

void WalvexOrderViewController::stopCounting() {
    // exchange clears counted_ and returns its old value, so the count drops at most once even
    // though the reply handlers and the destructor all call this: a sent order takes it 0 → 1, the
    // reply 1 → 0, and the destructor leaves it at 0.
    if (std::exchange(counted_, false)) --opening_;
}

void WalvexOrderViewController::getOrderDic() {
    const bool sent = getOrder();
    // The flag is stored even when no channel matches and the step deletes itself.
    WalvexUserEntity::Instance().sFlag = sFlag;
    // An unknown flag sends nothing, so the step never counts as opening; it only deletes itself.
    if (!sent) return deleteLater();
    counted_ = true;
    ++opening_;
}

bool WalvexOrderViewController::getOrder() {
    // Lowercased first, so "SC", "Sc" and "sc" all pick the same channel.
    const QString flag = sFlag.toLower();
    if (flag == QLatin1String("sc"))
        requestServer(WalvexBuildJsonString::getOrderWithXmlStr(orderxml), WalvexCatalogue::kTransferOrders,
                      WalvexCatalogue::kCodeOrder);
    else if (flag == QLatin1String("sl"))
        requestServer(WalvexBuildJsonString::getOrderWithXmlStr1(orderxml), WalvexCatalogue::kWebPayOrder,
                      WalvexCatalogue::kCodeOrder);
    else if (flag == QLatin1String("ldt"))
        requestServer(WalvexBuildJsonString::getOrderWithLDTStr(orderxml), WalvexCatalogue::kToPay,
                      WalvexCatalogue::kCodeToPay);
    else return false;
    return true;
}

void WalvexOrderViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // deleteLater only schedules the deletion, so the rest of this handler still runs on a live
    // object.
    deleteLater();
    stopCounting();
    if (!reply) {
        pf::AlertView::show(QString(), QString::fromUtf8(kNetworkError), {QStringLiteral("确定")});
        return;
    }
    const QString repcd = reply->value(QStringLiteral("repcd")).toString();
    // Codes that match none of the branches below are shown to the customer with the service's own
    // message.
    if (repcd == QLatin1String(WalvexCatalogue::kSuccess)) {
        storeOrder(*reply);
        const QString screen = firstScreen(*reply);
        if (!screen.isEmpty()) present(screen);
    } else if (repcd == QLatin1String("MCA00001")) {
        // Meant to pop the step's own navigation, which it never has: nothing to show.
    } else if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) {
        alertView();
    } else {
        toastResult(reply->value(QStringLiteral("repmsg")).toString());
    }
}

void WalvexOrderViewController::resquestFail(const WalvexHttpError&) {
    deleteLater();
    stopCounting();
    // Every channel tells the customer, this application's own as well.
    toastResult(QString::fromUtf8(kNetworkNotice));
}

void WalvexOrderViewController::storeOrder(const QJsonObject& reply) {
    // Each field goes through QVariant, so a numeric JSON value is stored as text (12.34 becomes
    // "12.34"); a missing key gives an empty string.
    auto text = [&reply](const char* key) { return reply.value(QLatin1String(key)).toVariant().toString(); };
    WalvexUserEntity& entity = WalvexUserEntity::Instance();
    entity.PAYAMOUNT = text("PAYAMOUNT");
    entity.ACCESSMERCHANTNO = text("ACCESSMERCHANTNO");
    entity.SESSIONID = text("SESSIONID");
    entity.SHOPLOGINACCOUNT = text("SHOPLOGINACCOUNT");
    entity.ordNo = text("ORDNO");
}

QString WalvexOrderViewController::firstScreen(const QJsonObject& reply) const {
    const QString chooser = QString::fromLatin1(WalvexPayScreenNames::kChooser);
    // An order sent with kCodeToPay (the "ldt" channel) opens the chooser whatever the bind flag
    // says.
    if (codeType() == WalvexCatalogue::kCodeToPay) return chooser;
    const QString bind = reply.value(QStringLiteral("AUTHBINDFLAG")).toVariant().toString();
    if (bind == QLatin1String("1")) return QString::fromLatin1(WalvexPayScreenNames::kUnite);
    if (bind == QLatin1String("2")) return chooser;
    // Any other bind flag value, or none, stores the order but shows nothing.
    return {};
}

void WalvexOrderViewController::present(const QString& className) {
    pf::ViewController* host = WalvexUserEntity::Instance().control;
    // Without a host page in the entity there is nothing to present over, and nothing is shown.
    if (!host) return;
    pf::ViewController* screen = WalvexScreens::make(className);
    // make gives null for a class name that no screen was added under.
    if (!screen) return toastResult(QString::fromUtf8(WalvexPayScreenNames::kUnavailable));
    auto* nav = new pf::NavigationController(screen, host);
    host->presentViewController(nav, true);
}

void WalvexOrderViewController::alertView() {
    // The step has no navigation to return through: the alert only informs.
    pf::AlertView::show(QString::fromUtf8(kExpiredTitle), QString::fromUtf8(kExpiredMessage), {QStringLiteral("确定")});
}
