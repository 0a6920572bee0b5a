#pragma once
#include <QString>

namespace pf { class ViewController; }

// The wallet module's one door for the host application. The host sets the order text
// and its channel flag and calls makeOrder() with the page it shows; the module registers
// the order with the wallet service and presents its own screens modally over that page.
// Nothing comes back from the call: the module's only answer is the notification
// "payStatus" (user info "payResult": "succeed" or "fail") its result screens post.
//
//   WalvexPaySDK sdk;
//   sdk.sFlag = "ldt";             // this application's channel
//   sdk.orderxml = signedOrder;    // the order string signed by the payment platform
//   sdk.makeOrder(page);           // `sdk` may go right after
//
// Flags: "sc" (mall), "sl" (business travel), "ldt" (this application), compared in
// any case; any other flag sends nothing. While an order is opening, or the module is
// presented over the host's page, a second makeOrder() is not taken.
//
// "payStatus" also says "pending" (the order's outcome is open: the service may have
// charged), and carries the wallet's order number under "ordNo"; see WalvexPayment.
class WalvexPaySDK {
public:
    QString orderxml;
    QString sFlag;

    void makeOrder(pf::ViewController* host) const;
    // The same as one call, for hosts that keep no entry object.
    static void makeOrder(const QString& orderxml, const QString& sFlag, pf::ViewController* host);
};
