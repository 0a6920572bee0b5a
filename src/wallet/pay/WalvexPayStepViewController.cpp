/*
 * Runs the pay step the wallet pay screens share. A key request (getServicerTime) opens the
 * confirmation alert; the alert's delegate calls then ask for an SMS code and send a balance or
 * quick payment. handlePayStepReply routes each reply by codeType() to the next step. Shared state
 * links these steps: txnId_ together with the method and card its code was asked for, the alert
 * and its cover held through QPointer, and settled_ once a payment went through. Virtual hooks let
 * each screen change the code request, the outcome numbers, what a refusal does and what the
 * entity stores.
 */
#include "WalvexPayStepViewController.h"
#include "Animation.h"
#include "BGView.h"
#include "BankAlertView.h"
#include "Button.h"
#include "NavigationController.h"
#include "Screen.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexCustomAlertView.h"
#include "WalvexMoney.h"
#include "WalvexPayFailedViewController.h"
#include "WalvexPaySucceedController.h"
#include "WalvexPaymentOutcome.h"
#include "WalvexUserEntity.h"

WalvexPayStepViewController::WalvexPayStepViewController(QObject* parent) : WalvexBaseViewController(parent) {}

void WalvexPayStepViewController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    const WalvexUserEntity& entity = WalvexUserEntity::Instance();
    // PAYAMOUNT is read as fen (orderFen parses it the same way); the yuan text kept here is what
    // the succeed screen shows.
    payMoneyNum = WalvexMoney::yuanFromFen(entity.PAYAMOUNT);
    oderNum = entity.ordNo;
    merOrdNo = entity.ACCESSMERCHANTNO;
}

// A missing SESSIONID gives an empty string.
QString WalvexPayStepViewController::session() { return WalvexUserEntity::Instance().SESSIONID.value_or(QString()); }

// Going through QVariant turns a numeric member into its text too, so 12 becomes "12". A missing
// key gives an empty string.
QString WalvexPayStepViewController::field(const QJsonObject& reply, const char* key) {
    return reply.value(QLatin1String(key)).toVariant().toString();
}

WalvexParams WalvexPayStepViewController::boundCardsParams() {
    return WalvexBuildJsonString::getBindBankMsgJsonString(session(), QString::fromLatin1(WalvexCatalogue::kBusBoundCards));
}

// Destroying the controller hides the alert and schedules it and its cover for deletion.
WalvexPayStepViewController::~WalvexPayStepViewController() { removeAlert(); }

// The reply comes back under kCodeQueryData, and its SYS_DATA and PUB_KEY open the alert in
// openAlert.
void WalvexPayStepViewController::getServicerTime() {
    requestServer(WalvexBuildJsonString::getServicerTimeJsonString(), WalvexCatalogue::kQueryData,
                  WalvexCatalogue::kCodeQueryData);
}

// Only the four pay-step codes are handled here; false lets the screen handle its own replies. The
// checks run in this order: an open payment outcome without repcd, then a session time-out, then
// any other refusal. Only a reply whose repcd equals kSuccess reaches the switch.
bool WalvexPayStepViewController::handlePayStepReply(const std::optional<QJsonObject>& reply) {
    const int code = codeType();
    if (code != WalvexCatalogue::kCodeQueryData && code != WalvexCatalogue::kCodeSendCode &&
        code != WalvexCatalogue::kCodeOrderPay && code != WalvexCatalogue::kCodeQuickPay)
        return false;
    const bool payment = isPayment(code);
    if (payment && WalvexPaymentOutcome::of(reply) == WalvexPaymentOutcome::Kind::Open &&
        (!reply || field(*reply, "repcd").isEmpty())) {
        // No readable answer after the payment left: it may have gone through.
        toastResult(QString::fromUtf8(WalvexPaymentOutcome::kUnknownOutcome));
        return true;
    }
    // A missing reply reads as an empty repcd.
    const QString repcd = reply ? field(*reply, "repcd") : QString();
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) {
        showSessionExpired();
        return true;
    }
    if (repcd != QLatin1String(WalvexCatalogue::kSuccess)) {
        // A refusal in the service's own words, whatever its code; after an open outcome
        // the order stays open (WalvexPayment), so it is never read as a failed payment.
        toastResult(reply ? field(*reply, "repmsg") : QString::fromUtf8(kNetworkNotice));
        // Only payments consult closesAlertOnRefusal, and a refused key request (kCodeQueryData)
        // leaves the alert as it is either way.
        if (payment && closesAlertOnRefusal()) removeAlert();
        // Otherwise a refused code or payment leaves the alert open for another attempt with a new code.
        else if (code != WalvexCatalogue::kCodeQueryData) sendMessgeBtnRecover();
        return true;
    }
    // kCodeQuickPay is the default case and passes quick = true.
    switch (code) {
    case WalvexCatalogue::kCodeQueryData: openAlert(*reply); break;
    case WalvexCatalogue::kCodeSendCode: codeReply(*reply); break;
    case WalvexCatalogue::kCodeOrderPay: payReply(*reply, false); break;
    default: payReply(*reply, true); break;
    }
    return true;
}

void WalvexPayStepViewController::handlePayStepFailure(const WalvexHttpError& error) {
    // Only the two payment codes get the failure-specific notice, since those requests may have
    // reached the service. Key and code requests get the plain network notice.
    toastResult(isPayment(codeType()) ? WalvexPaymentOutcome::failureNotice(error) : QString::fromUtf8(kNetworkNotice));
}

bool WalvexPayStepViewController::isPayment(int code) {
    return code == WalvexCatalogue::kCodeOrderPay || code == WalvexCatalogue::kCodeQuickPay;
}

bool WalvexPayStepViewController::failureIsTold() const {
    // The codeType() of the failed request is looked up in this list; any other code fails without
    // a notice.
    static const QList<int> told{3, 7, 10, 11, 15, 58, 101};
    return told.contains(codeType());
}

void WalvexPayStepViewController::requestUserInfo() {
    requestServer(WalvexBuildJsonString::getUpdateAccountMsgJsonString(session()), WalvexCatalogue::kQueryUserInfo,
                  WalvexCatalogue::kCodeOrder);
}

void WalvexPayStepViewController::requestBoundCards() {
    requestServer(boundCardsParams(), WalvexCatalogue::kBoundCards, WalvexCatalogue::kCodeMallCode);
}

void WalvexPayStepViewController::requestBoundCards(ReplyHandler success, FailureHandler failure) {
    requestServer(boundCardsParams(), WalvexCatalogue::kBoundCards, std::move(success), std::move(failure));
}

void WalvexPayStepViewController::takeBalance(const QJsonObject& reply) {
    const QJsonValue balance = reply.value(QStringLiteral("DRW_BAL"));
    // balanceFen_ stays empty when DRW_BAL is unreadable, and balanceCoversOrder then compares the
    // order against 0.
    balanceFen_ = WalvexMoney::fen(balance);
    WalvexUserEntity::Instance().setDrwBalFen(balance);
}

qint64 WalvexPayStepViewController::orderFen() {
    // An unreadable amount counts as 0 fen, which a balance of 0 or more covers.
    return WalvexMoney::fen(WalvexUserEntity::Instance().PAYAMOUNT).value_or(0);
}

void WalvexPayStepViewController::openAlert(const QJsonObject& reply) {
    const QString time = field(reply, "SYS_DATA");
    const QString key = field(reply, "PUB_KEY");
    // Without the key the pay password could not be sent at all.
    if (time.isEmpty() || key.isEmpty()) return toastResult(QString::fromUtf8(kNoKey));
    // Any earlier alert is removed first so two alerts never stack. The cover then spans the
    // view's bounds.
    removeAlert();
    bg_ = new BGView(pf::bounds(view()), view());
    bg_->show();
    // The screen less the status bar.
    const QRectF app = pf::Screen::bounds().adjusted(0, 20, 0, 0);
    // The 280 x 150 alert is centred horizontally and set above the middle. On a 320 x 480 screen,
    // app is 320 x 460, so the frame starts at x 20 and y (460 - 170 - 64) / 2 = 113.
    const QRectF frame((app.width() - 280) / 2, (app.height() - 170 - 64) / 2, 280, 150);
    // The time string and key go to the alert. Its buttons report to alertBtnClick, and as
    // delegate it calls getMessageVerificationCode and sendPassWordWithLength here.
    alert_ = new WalvexCustomAlertView(frame, this, [this](pf::Button* b) { alertBtnClick(b); }, time, key, view());
    alert_->delegate = this;
    alert_->show();
    alert_->raise();
}

void WalvexPayStepViewController::alertBtnClick(pf::Button* sender) {
    // Only the button tagged 0 closes the alert here, inside an animation of duration 1.0.
    if (pf::tag(sender) != 0) return;
    pf::Animation::animate(1.0, [this] { removeAlert(); });
}

// QPointer turns an object that was already deleted into null, so it is skipped. Hiding after
// deleteLater still works because the deletion waits for the event loop.
void WalvexPayStepViewController::removeAlert() {
    if (bg_) bg_->deleteLater();
    if (alert_) {
        alert_->hide();
        alert_->deleteLater();
    }
    if (bg_) bg_->hide();
    bg_ = nullptr;
    alert_ = nullptr;
}

void WalvexPayStepViewController::getMessageVerificationCode() {
    // A code is asked for only when the alert's messageNum equals kCountdown.
    if (alert_ && alert_->messageNum() == WalvexCustomAlertView::kCountdown) sendMessageCodeRequest();
}

void WalvexPayStepViewController::sendMessageCodeRequest() {
    // When the screen rejects the choice, the alert's countdown is stopped instead of sending a
    // request.
    if (!confirmChoice()) return sendMessgeBtnRecover();
    const WalvexUserEntity& entity = WalvexUserEntity::Instance();
    const bool quick = selectedMethod == QString::fromUtf8(kQuick);
    // The method and card are kept in smsMethod_ and smsCard_ and move to txnMethod_ and txnCard_
    // only when the code reply succeeds. A request that got no code therefore never pairs a card
    // with a code. smsCard_ is empty for a balance payment.
    smsMethod_ = selectedMethod;
    smsCard_ = quick ? chosenCardId : QString();
    // A quick payment asks for a code for the chosen card with codeUseType(true); a balance
    // payment asks for balanceCodeMobile() with codeUseType(false).
    if (quick)
        requestServer(WalvexBuildJsonString::sendCapMsgWith(session(), entity.ordNo, chosenCardId, codeUseType(true)),
                      WalvexCatalogue::kSendCode, WalvexCatalogue::kCodeSendCode);
    else
        requestServer(WalvexBuildJsonString::checkMessageCodeWithUserID(balanceCodeMobile(), codeUseType(false), session()),
                      WalvexCatalogue::kSendCode, WalvexCatalogue::kCodeSendCode);
}

QString WalvexPayStepViewController::balanceCodeMobile() const { return WalvexUserEntity::Instance().userId; }

QString WalvexPayStepViewController::codeUseType(bool quick) const {
    return quick ? QStringLiteral("5") : QStringLiteral("9");
}

WalvexPayStepViewController::Outcome WalvexPayStepViewController::outcomeOf(const QJsonObject& reply, bool quick) const {
    // A quick payment shows the order and merchant numbers taken in viewDidLoad. A balance reply
    // supplies its own DLBORDERNO, PAYTXNNO and message.
    if (quick) return {oderNum, merOrdNo, QString()};
    return {field(reply, "DLBORDERNO"), field(reply, "PAYTXNNO"), field(reply, "repmsg")};
}

void WalvexPayStepViewController::codeReply(const QJsonObject& reply) {
    toastResult(QString::fromUtf8(kCodeSent));
    // txnId_ is replaced only by a successful code reply, which also commits the method and card
    // that code was asked for.
    txnId_ = field(reply, "TXNID");
    txnMethod_ = smsMethod_;
    txnCard_ = smsCard_;
    // The countdown starts only after the service accepted the request, and only where
    // countsDownAfterCode holds.
    if (alert_ && countsDownAfterCode()) alert_->fireTimer();
}

void WalvexPayStepViewController::sendMessgeBtnRecover() {
    if (alert_) alert_->stopCountdown();
}

void WalvexPayStepViewController::sendPassWordWithLength(int length, const QString& digest) {
    // A non-positive length, an empty digest, no alert or an empty password each stop here with
    // the password notice, before any pay request is built.
    if (length <= 0 || digest.isEmpty() || !alert_ || alert_->Pwd().isEmpty())
        return toastResult(QString::fromUtf8(kCheckPassword));
    if (!confirmChoice()) return;
    // A selectedMethod that matches neither name sends nothing.
    if (selectedMethod == QString::fromUtf8(kBalance)) AccountPay();
    else if (selectedMethod == QString::fromUtf8(kQuick)) quickPay();
}

void WalvexPayStepViewController::AccountPay() {
    const auto params = WalvexBuildJsonString::getAccountPayJsonString(session(), WalvexUserEntity::Instance().ordNo,
                                                                       alert_->Pwd(), alert_->captcha()->text());
    // An empty result from the parameter builder is reported as a password problem.
    if (!params) return toastResult(QString::fromUtf8(kCheckPassword));
    requestPayment(*params, WalvexCatalogue::kOrderPay, WalvexCatalogue::kCodeOrderPay);
}

void WalvexPayStepViewController::quickPay() {
    // The code of a quick payment belongs to the card (and method) it was asked for.
    if (txnId_.isEmpty() || txnMethod_ != QString::fromUtf8(kQuick) || txnCard_ != chosenCardId)
        return toastResult(QString::fromUtf8(kAskCodeFirst));
    const auto params = WalvexBuildJsonString::getQuickCardPayJsonString(
        session(), WalvexUserEntity::Instance().ordNo, alert_->Pwd(), alert_->captcha()->text(), chosenCardId, txnId_);
    if (!params) return toastResult(QString::fromUtf8(kCheckPassword));
    requestPayment(*params, WalvexCatalogue::kQuickPay, WalvexCatalogue::kCodeQuickPay);
}

void WalvexPayStepViewController::payReply(const QJsonObject& reply, bool quick) {
    showOutcome(field(reply, "ORDERSTATUS"), reply, quick);
}

void WalvexPayStepViewController::showOutcome(const QString& status, const QJsonObject& reply, bool quick) {
    // By default only quick payments write ORDERSTATUS and the reply's numbers into the session
    // entity; storesPayReply lets a screen change that.
    if (storesPayReply(quick)) {
        WalvexUserEntity& entity = WalvexUserEntity::Instance();
        entity.orderStatus = status;
        entity.ACCESSMERCHANTNO = field(reply, "ACCESSMERCHANTNO");
        entity.PAYTXNO = field(reply, "PAYTXNO");
    }
    // The alert closes in every state, including the unknown one that ends with only a notice.
    removeAlert();
    // Both "02" and "04" count as paid. settled_ and paymentSettled() keep the screen from paying
    // again, and the succeed screen shows kSucceeded for "02" or kProcessing for "04".
    if (status == QLatin1String("02") || status == QLatin1String("04")) {
        settled_ = true;
        paymentSettled();
        auto* screen = new WalvexPaySucceedController;
        screen->payNumStr = payMoneyNum;
        const Outcome outcome = outcomeOf(reply, quick);
        // An empty order number in the outcome falls back to the one taken in viewDidLoad.
        screen->oderId = outcome.oderId.isEmpty() ? oderNum : outcome.oderId;
        screen->payNo = outcome.payNo;
        screen->messageStr = QString::fromUtf8(status == QLatin1String("02") ? WalvexPaySucceedController::kSucceeded
                                                                            : WalvexPaySucceedController::kProcessing);
        return pushResult(screen);
    }
    // "03" shows the failed screen with the outcome's message and number, and settled_ stays
    // false. For a quick payment failStr is empty.
    if (status == QLatin1String("03")) {
        auto* screen = new WalvexPayFailedViewController;
        const Outcome outcome = outcomeOf(reply, quick);
        screen->failStr = outcome.failStr;
        screen->payNo = outcome.payNo;
        return pushResult(screen);
    }
    // An answer without a known state: the outcome is open.
    toastResult(QString::fromUtf8(WalvexPaymentOutcome::kUnknownOutcome));
}

void WalvexPayStepViewController::pushResult(pf::ViewController* screen) {
    // Without a navigation controller the new screen is deleted right away, since nothing else
    // holds it.
    if (auto* nav = navigation()) nav->pushViewController(screen, true);
    else delete screen;
}

void WalvexPayStepViewController::bindAlertBtnClick() {
    // Running the close step first makes a second tap replace the notice and its cover rather than
    // stack them.
    alertTureBtnClick();
    bindBg_ = new BGView(pf::Screen::bounds(), view());
    pf::setBackgroundColor(bindBg_, Qt::gray);
    pf::setAlpha(bindBg_, 0.8);
    bindBg_->show();
    // The notice's own button calls alertTureBtnClick. The notice is centred 64 points above the
    // middle of the view.
    bankAlertView = new BankAlertView(QRectF(), this, [this] { alertTureBtnClick(); }, view());
    pf::setCenter(bankAlertView, QPointF(pf::width(view()) / 2, pf::height(view()) / 2 - 64));
    bankAlertView->show();
    bankAlertView->raise();
}

void WalvexPayStepViewController::alertTureBtnClick() {
    // Both members are QPointer, so objects already deleted read as null and are skipped; each
    // QPointer clears itself once deleteLater has run.
    for (QWidget* v : {static_cast<QWidget*>(bankAlertView.data()), static_cast<QWidget*>(bindBg_.data())})
        if (v) {
            v->hide();
            v->deleteLater();
        }
}
