#include "PurchasePages.h"
#include "AppDelegate.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "OutsidePaymentService.h"
#include "PaymentURLEntry.h"
#include "QXPageHub.h"
#include "ViewGallery.h"

namespace {
QXBuyWapViewController* paymentScreen(const QStringList& parameters) {
    auto* page = new QXBuyWapViewController;
    page->setSessinKeyToView(AppDelegate::App()->sessionKey());
    page->setWapParameters(parameters);
    return page;
}
} // namespace

void PurchasePages::registerPages(QXPageHub& hub) {
    // Results that come back through the application's URL entry go to the outside payment
    // service with the caller's stand-by handler; the payment screen acts only on its own.
    pf::PaymentURLEntry::setProcessor(pf::PaymentURLEntry::Kind::PaymentResult,
                                      [](const QUrl& url, const pf::PaymentURLEntry::ResultCallback& standby) {
                                          pf::OutsidePaymentService::defaultService().processOrderWithPaymentResult(url, standby);
                                      });
    hub.registerPage(QString::fromLatin1(QXBuyViewController::kIdentifier), [] { return new QXBuyViewController; });
    hub.registerPage(QString::fromLatin1(QXBuyWapViewController::kIdentifier),
                     [] { return new QXBuyWapViewController; },
                     [](pf::ViewController* page, const QVariant& params) {
                         auto* screen = static_cast<QXBuyWapViewController*>(page);
                         screen->setSessinKeyToView(AppDelegate::App()->sessionKey());
                         screen->setWapParameters(params.toStringList());
                     });
    // The payment screen with the demo card customer's card panel, and with its channels.
    pf::ViewGallery::addPage(QStringLiteral("purchaseCardPanel"), [] {
        return paymentScreen({QStringLiteral("0109876543"), QStringLiteral("9942002")});
    });
    pf::ViewGallery::addPage(QStringLiteral("purchaseChannels"), [] {
        return paymentScreen({QStringLiteral("0101234567"), QStringLiteral("9942101"), QStringLiteral("13800138000"),
                              QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("王建国")});
    });
}
