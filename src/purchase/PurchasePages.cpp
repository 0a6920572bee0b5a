#include "PurchasePages.h"
#include "QXServicePages.h"
#include "AppDelegate.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "OutsidePaymentService.h"
#include "PaymentURLEntry.h"
#include "QXPageHub.h"

void PurchasePages::registerPages(QXPageHub& hub) {
    // Results that come back through the application's URL entry go to the outside payment
    // service with the caller's stand-by handler; the payment screen acts only on its own.
    pf::PaymentURLEntry::setProcessor(pf::PaymentURLEntry::Kind::PaymentResult,
                                      [](const QUrl& url, const pf::PaymentURLEntry::ResultCallback& standby) {
                                          pf::OutsidePaymentService::defaultService().processOrderWithPaymentResult(url, standby);
                                      });
    QXBuyViewController::setApplyFormMaker(&QXServicePages::makeOnlinePurchaseForm);
    hub.registerPage(QString::fromLatin1(QXBuyViewController::kIdentifier), [] { return new QXBuyViewController; });
    hub.registerPage(QString::fromLatin1(QXBuyWapViewController::kIdentifier),
                     [] { return new QXBuyWapViewController; },
                     [](pf::ViewController* page, const QVariant& params) {
                         auto* screen = static_cast<QXBuyWapViewController*>(page);
                         screen->setSessinKeyToView(AppDelegate::App()->sessionKey());
                         screen->setWapParameters(params.toStringList());
                     });
}
