/*
 * Registers the wallet's chooser, pay and result screens by class name, and the gallery entries
 * that open them. The order entries build a demo host page, make it the window's root and hand the
 * module an "ldt" order. The result entries skip the order and present a filled result screen in a
 * navigation container over a fresh host.
 */
#include "WalvexPayPages.h"
#include <QString>
#include "Clock.h"
#include "Label.h"
#include "NavigationController.h"
#include "NonassocialPayMainViewController.h"
#include "Screen.h"
#include "ViewController.h"
#include "ViewFrame.h"
#include "ViewGallery.h"
#include "WalvexPayDemoSignIn.h"
#include "WalvexPayFailedViewController.h"
#include "WalvexPayScreenNames.h"
#include "WalvexPaySDK.h"
#include "WalvexPaySucceedController.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"
#include "Window.h"
#include "nonassociationMainViewController.h"

pf::ViewController* WalvexPayPages::demoHost(pf::Window* window) {
    auto* host = new pf::ViewController(window);
    auto* label = new pf::Label(QRectF(20, 200, pf::Screen::bounds().width() - 40, 40), host->view());
    label->setText(QStringLiteral("购电订单 12.34 元"));
    label->setTextAlignment(Qt::AlignHCenter);
    // The host replaces whatever the window showed before, so each gallery entry starts from this
    // page.
    window->setRootViewController(host);
    return host;
}

namespace {
void addResult(const QString& name, const std::function<pf::ViewController*()>& make) {
    pf::ViewGallery::addOpener(name, [make](pf::Window* window, QString*) {
        // Result screens open without an order, so the flag an "ldt" order would leave in the
        // entity is set here first.
        WalvexUserEntity::Instance().sFlag = QStringLiteral("ldt");
        auto* nav = new pf::NavigationController(make(), WalvexPayPages::demoHost(window));
        // rootViewController is the host that demoHost has just installed.
        window->rootViewController()->presentViewController(nav, false);
        return true;
    });
}
} // namespace

QString WalvexPayPages::demoOrder(qint64 fen) {
    // With fen 1234, the text carries amount=1234, the 12.34 yuan that the host page shows.
    return QStringLiteral("ORDERNO=QX20260615001&amount=%1&MERCHANT=qxpower").arg(fen);
}

void WalvexPayPages::addScreens() {
    WalvexScreens::add(QString::fromLatin1(WalvexPayScreenNames::kChooser), [] { return new nonassociationMainViewController; });
    WalvexScreens::add(QString::fromLatin1(WalvexPayScreenNames::kPayMain), [] { return new NonassocialPayMainViewController; });
    WalvexScreens::add(QString::fromLatin1(WalvexPayScreenNames::kSucceed), [] { return new WalvexPaySucceedController; });
    WalvexScreens::add(QString::fromLatin1(WalvexPayScreenNames::kFailed), [] { return new WalvexPayFailedViewController; });
}

void WalvexPayPages::registerPages(QXPageHub&) {
    addScreens();
    pf::ViewGallery::addOpener(QStringLiteral("wallet-pay"), [](pf::Window* window, QString*) {
        WalvexPaySDK::makeOrder(demoOrder(1234), QStringLiteral("ldt"), WalvexPayPages::demoHost(window));
        return true;
    });
    // The same order for a customer already signed in to the wallet during this run: the
    // chooser's wallet way leads straight to the pay screen.
    pf::ViewGallery::addOpener(QStringLiteral("wallet-pay-signed-in"), [](pf::Window* window, QString* why) {
        if (!WalvexPayDemoSignIn::isAvailable()) {
            if (why) *why = QStringLiteral("no demo wallet account in the strings table");
            return false;
        }
        pf::ViewController* host = demoHost(window);
        WalvexPaySDK::makeOrder(demoOrder(1234), QStringLiteral("ldt"), host);
        // Signed in after the order was registered, as a customer would be.
        pf::Timer::singleShot(host, 0.2, [] { WalvexPayDemoSignIn::start({}); });
        return true;
    });
    // Builds a succeed screen with the given headline plus the demo amount, order id and payment
    // number; "12.34" matches the 1234-fen demo order.
    auto succeed = [](const char* headline) {
        auto* s = new WalvexPaySucceedController;
        s->messageStr = QString::fromUtf8(headline);
        s->payNumStr = QStringLiteral("12.34");
        s->oderId = QStringLiteral("W00000001");
        s->payNo = QStringLiteral("P3F9A1C");
        return s;
    };
    // The succeeded and processing entries differ only in the headline constant.
    addResult(QStringLiteral("wallet-pay-succeed"), [succeed] { return succeed(WalvexPaySucceedController::kSucceeded); });
    addResult(QStringLiteral("wallet-pay-processing"), [succeed] { return succeed(WalvexPaySucceedController::kProcessing); });
    addResult(QStringLiteral("wallet-pay-failed"), [] {
        auto* f = new WalvexPayFailedViewController;
        f->failStr = QStringLiteral("银行扣款失败");
        f->payNo = QStringLiteral("888000000000001");
        return f;
    });
}
