/*
 * Lays out the parts every pay result screen shares and controls how it closes. viewDidLoad starts
 * a timer whose ticks timerClick counts up to kCloseTicks. viewWillAppear hides the navigation bar
 * and posts the outcome with the order number once. Subclasses build their screens from addBand,
 * whiteRow and addDoneButton. The done button and the last tick both end in stopTimer and then
 * closeModule, which acts only on its first call.
 */
#include "WalvexPayResultController.h"
#include "Button.h"
#include "Clock.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexPayParts.h"
#include "WalvexPayment.h"
#include "WalvexUserEntity.h"

WalvexPayResultController::WalvexPayResultController(const QString& result, QObject* parent)
    : WalvexBaseViewController(parent), result_(result) {}

void WalvexPayResultController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    pf::setBackgroundColor(view(), WalvexLook::background());
    // Resetting the count here makes a reloaded view count its ticks from zero again.
    ticks_ = 0;
    timer_ = new pf::Timer(this, [this] { timerClick(); });
    timer_->start(1, true);
}

void WalvexPayResultController::viewWillAppear(bool animated) {
    WalvexBaseViewController::viewWillAppear(animated);
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(true, true);
    // The host hears the outcome once, however often the screen shows again.
    if (std::exchange(posted_, true)) return;
    // The payload pairs payResult with this screen's result text, and ordNo with the session
    // entity's order number at the moment of posting.
    pf::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(WalvexPayment::kNotification),
        {{QString::fromLatin1(WalvexPayment::kResultKey), result_},
         {QString::fromLatin1(WalvexPayment::kOrderKey), WalvexUserEntity::Instance().ordNo}});
}

// The band fills the top 150 points in the primary colour. The icon and headline are added to
// view(), not to the band, and are created after it so they draw over it. The headline runs from
// headlineX to the same margin on the right: headlineX 10 on a 320 width gives a 300-wide label.
void WalvexPayResultController::addBand(const QString& icon, const QString& headline, double headlineX) {
    const double w = WalvexPayParts::screenWidth();
    auto* band = new pf::View(QRectF(0, 0, w, 150), view());
    pf::setBackgroundColor(band, WalvexLook::primary());
    auto* image = new pf::ImageView(QRectF((w - 30) / 2, 60, 30, 30), view());
    image->setImage(WalvexLook::image(icon));
    auto* label = WalvexPayParts::label(view(), QRectF(headlineX, 90, w - 2 * headlineX, 40), pf::boldSystemFont(25),
                                        Qt::white, Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("headline"));
    label->setText(headline);
}

QWidget* WalvexPayResultController::whiteRow(const QRectF& frame) {
    auto* row = new pf::View(frame, view());
    pf::setBackgroundColor(row, Qt::white);
    return row;
}

// The button spans the screen less 20 points on each side, so on a 320-point screen it is 280 wide
// at x 20.
void WalvexPayResultController::addDoneButton(double y) {
    const double w = WalvexPayParts::screenWidth();
    auto* done = new pf::Button(QRectF(20, y, w - 40, 40), view(), pf::Button::Type::System);
    done->setObjectName(QStringLiteral("doneBtn"));
    done->setTitle(QStringLiteral("完成"));
    done->setTitleColor(Qt::white);
    pf::setBackgroundColor(done, WalvexLook::primary());
    done->onTouchUpInside(this, [this] { btnClick(); });
}

// Ticks 1 to 4 return early. On tick kCloseTicks the counter resets and the module closes.
void WalvexPayResultController::timerClick() {
    if (++ticks_ < kCloseTicks) return;
    ticks_ = 0;
    stopTimer();
    closeModule();
}

// Stopping the timer first means no later tick reaches closeModule after the button has closed the
// module.
void WalvexPayResultController::btnClick() {
    ticks_ = 0;
    stopTimer();
    closeModule();
}

// A second call finds timer_ null and returns. deleteLater defers the deletion, so a stop made
// from inside the timer's own callback does not destroy it during the call.
void WalvexPayResultController::stopTimer() {
    if (!timer_) return;
    timer_->stop();
    timer_->deleteLater();
    timer_ = nullptr;
}

void WalvexPayResultController::closeModule() {
    // closed_ is set on the first call, so the timer and the button together dismiss the module
    // only once. Clearing hadLogin makes the next order ask for the wallet login again.
    if (std::exchange(closed_, true)) return;
    WalvexUserEntity::Instance().hadLogin = false;
    if (auto* nav = pf::NavigationController::of(this)) nav->dismissViewController(true);
}
