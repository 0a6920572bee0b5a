/*
 * Builds the failed-payment screen from failStr and payNo when the view loads, so both must be set
 * before it is shown. The base class, given "fail", supplies the band, the white rows and the done
 * button. Leaving goes through btnClick, which stops the base timer, shows the navigation bar
 * again and closes the module.
 */
#include "WalvexPayFailedViewController.h"
#include "Font.h"
#include "Label.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "View.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"

WalvexPayFailedViewController::WalvexPayFailedViewController(QObject* parent)
    : WalvexPayResultController(QStringLiteral("fail"), parent) {
    setObjectName(QStringLiteral("WalvexPayFailedViewController"));
}

void WalvexPayFailedViewController::viewDidLoad() {
    WalvexPayResultController::viewDidLoad();
    if (auto* nav = pf::NavigationController::of(this)) nav->navigationBar()->setTintColor(WalvexLook::primary());
    const double w = WalvexPayParts::screenWidth();
    addBand(QStringLiteral("pay fail_ic@2x.png"), QStringLiteral("支付失败"), 0);
    const QFont font = pf::systemFont(15);
    const QColor light(170, 170, 170);

    // The rows stack without gaps: the reason row runs from 150 to 200, the one-point line from
    // 200 to 201, and the serial row starts at 201.
    QWidget* reasonRow = whiteRow(QRectF(0, 150, w, 50));
    WalvexPayParts::label(reasonRow, QRectF(20, 10, 100, 30), font, light)->setText(QStringLiteral("错误信息"));
    payNum = WalvexPayParts::label(reasonRow, QRectF(140, 10, 100, 30), font, QColor(253, 95, 100));
    payNum->setObjectName(QStringLiteral("payNum"));
    payNum->setText(failStr);

    auto* line = new pf::View(QRectF(10, 200, w - 20, 1), view());
    pf::setBackgroundColor(line, QColor::fromRgbF(0.808f, 0.808f, 0.808f));

    QWidget* serialRow = whiteRow(QRectF(0, 201, w, 50));
    auto* caption = WalvexPayParts::label(serialRow, QRectF(20, 10, 120, 30), font, light);
    WalvexPayParts::fitText(caption, QStringLiteral("商户付款流水号"), font);
    // The serial number takes the rest of the row, ending 10 points from the right edge, and its
    // font shrinks to fit a long number.
    vouNUm = WalvexPayParts::label(serialRow, QRectF(140, 10, w - 150, 30), font, Qt::black);
    vouNUm->setObjectName(QStringLiteral("vouNUm"));
    WalvexPayParts::fitText(vouNUm, payNo, font);
    addDoneButton(330);
}

void WalvexPayFailedViewController::btnClick() {
    stopTimer();
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(false);
    closeModule();
}
