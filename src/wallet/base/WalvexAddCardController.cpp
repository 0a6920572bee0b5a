/*
 * Runs the quick-pay card form in one of two modes: binding a card to the account, or paying an
 * order with a card without binding it. createUI lays out the bank row, the field rows, a code row
 * with its countdown button and the agreement line; the Form passed in supplies titles,
 * placeholders, names and the card type. Binding first asks for the sign info, which may lock the
 * name and ID, then on submit checks the card's bank before the bind request. Paying sends one
 * payment request. Every reply is dispatched in resquestSuccess by codeType(). The countdown state
 * (timer_, time_) drives the code button's title.
 */
#include "WalvexAddCardController.h"
#include <QJsonObject>
#include "AlertView.h"
#include "Animation.h"
#include "Button.h"
#include "Clock.h"
#include "Font.h"
#include "Label.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "Screen.h"
#include "TapGestureRecognizer.h"
#include "TextField.h"
#include "UItextFieldMaxLengthObserver.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexAddress.h"
#include "WalvexBankListViewController.h"
#include "WalvexBgView.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexLook.h"
#include "WalvexScreenOpener.h"
#include "WalvexPaymentOutcome.h"
#include "WalvexUserEntity.h"
#include "WalvexValidateCheck.h"

namespace {
// Vertical step between field rows; each row is placed this far below the last.
constexpr double kRowGap = 40;
// Path appended to WalvexAddress::agreementBase() to form the agreement page URL.
constexpr const char* kQuickPayAgreement = "zfpt/sjapp/372.jhtml";
const QColor kLocked = QColor(170, 170, 170);

QString text(const QJsonObject& reply, const char* key) { return reply.value(QLatin1String(key)).toString(); }
QString session() { return WalvexUserEntity::Instance().SESSIONID.value_or(QString()); }
} // namespace

WalvexAddCardController::WalvexAddCardController(Form form, QObject* parent)
    : WalvexBaseViewController(parent), form_(std::move(form)) {}

// A missing field reads as an empty text, so the checks below treat it as unfilled.
QString WalvexAddCardController::textOf(const pf::TextField* field) { return field ? field->text() : QString(); }

// A timer that was never created counts as idle.
bool WalvexAddCardController::isCounting() const { return timer_ && timer_->isActive(); }

// Turns "MMYY" into "YYMM", e.g. "0826" becomes "2608". An empty text stays empty.
QString WalvexAddCardController::changeStr(const QString& mmyy) {
    if (mmyy.isEmpty()) return QString();
    return mmyy.mid(2, 2) + mmyy.left(2);
}

// A leading '0' needs a second digit from 1 to 9, so "07" passes and "00" fails. Otherwise the two
// characters must parse as a number of at most 12, so "12" passes while "13" and "1a" fail. Texts
// shorter than two characters always fail.
bool WalvexAddCardController::checkMonth(const QString& validity) {
    if (validity.size() < 2) return false;
    const QChar first = validity.at(0);
    const QChar second = validity.at(1);
    if (first == QLatin1Char('0')) return second >= QLatin1Char('1') && second <= QLatin1Char('9');
    bool ok = false;
    const int month = validity.left(2).toInt(&ok);
    return ok && month <= 12;
}

void WalvexAddCardController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    setTitle(isPayMode() ? form_.payTitle : form_.bindTitle);
    // Set true to match the check box, which addAgreement creates selected.
    protocolBool_ = true;
    pf::setBackgroundColor(view(), WalvexLook::background());
    createUI();
    // Runs after createUI, since the limits are keyed on the field pointers it creates. Only the
    // code (6), phone (11) and ID (18) fields get an observer.
    for (pf::TextField* field : view()->findChildren<pf::TextField*>())
        if (const int limit = lengthLimit(field); limit > 0) UItextFieldMaxLengthObserver::setMaxLength(field, limit);
    setLeftItemToBack();
}

void WalvexAddCardController::viewWillAppear(bool animated) {
    WalvexBaseViewController::viewWillAppear(animated);
    // Binding mode asks for the sign info on every appearance, so a locked name and ID are
    // refreshed each time.
    if (!isPayMode()) judgeUserStatus();
}

void WalvexAddCardController::viewWillDisappear(bool animated) {
    WalvexBaseViewController::viewWillDisappear(animated);
    pf::endEditing(view());
}

pf::TextField* WalvexAddCardController::addFieldRow(double& top, const QString& fieldName, const QString& placeholder,
                                                    bool numberPad) {
    const double width = pf::Screen::bounds().width();
    // Each row is a WalvexBgView on the view itself, and the field fills it with 20-point side
    // insets.
    auto* row = new WalvexBgView(QRectF(0, top, width, WalvexBgView::kRowHeight), view());
    auto* field = new pf::TextField(QRectF(20, 0, width - 40, WalvexBgView::kRowHeight), row);
    field->setObjectName(fieldName);
    field->setPlaceholder(placeholder);
    field->setFont(pf::systemFont(15));
    field->setTextColor(Qt::black);
    field->setKeyboardType(numberPad ? pf::TextField::KeyboardType::NumberPad : pf::TextField::KeyboardType::Default);
    field->setDelegate(this);
    // The caller's `top` advances by one row gap per call, which is how createUI stacks its rows.
    setToolBarWithTargetTextField(field);
    top += kRowGap;
    return field;
}

void WalvexAddCardController::createUI() {
    double top = 13;
    addBankRow(top);
    top += 10;
    cardNo = addFieldRow(top, QStringLiteral("cardNo"), form_.cardPlaceholder, true);
    name = addFieldRow(top, QStringLiteral("name"), QStringLiteral("持卡人姓名"), false);
    IDNum = addFieldRow(top, form_.identityName, QStringLiteral("持卡人身份证号"), false);
    addValidityRows(top);
    phoneNum = addFieldRow(top, QStringLiteral("phoneNum"), QStringLiteral("持卡人手机号"), true);
    addCodeRow(top);
    // The submit button sits 50 points below this line's starting position.
    addAgreement(top + 10);

    const double width = pf::Screen::bounds().width();
    auto* commit = new pf::Button(QRectF(20, top + 50, width - 40, 36), view());
    commit->setObjectName(QStringLiteral("submitBtn"));
    commit->setTitle(isPayMode() ? QStringLiteral("确认支付") : QStringLiteral("提交"));
    commit->setTitleColor(Qt::white);
    pf::setBackgroundColor(commit, WalvexLook::primary());
    commit->onTouchUpInside(this, [this] { submit(); });
}

void WalvexAddCardController::addBankRow(double& top) {
    const double width = pf::Screen::bounds().width();
    auto* row = new WalvexBgView(QRectF(0, top, width, WalvexBgView::kRowHeight), view());
    bankName = new pf::Label(QRectF(20, 0, width - 120, WalvexBgView::kRowHeight), row);
    bankName->setObjectName(QStringLiteral("bankName"));
    bankName->setFont(pf::systemFont(15));
    bankName->setText(TheNameOfBank);
    auto* change = new pf::Label(QRectF(width - 90, 0, 75, WalvexBgView::kRowHeight), row);
    change->setFont(pf::systemFont(15));
    change->setTextColor(WalvexLook::secondary());
    change->setTextAlignment(Qt::AlignRight);
    change->setText(QStringLiteral("更改银行"));
    // A borderless button over the whole row, so a tap anywhere on it goes back.
    auto* goToBank = new pf::Button(QRectF(0, 0, width, WalvexBgView::kRowHeight), row);
    goToBank->setObjectName(QStringLiteral("goToBank"));
    goToBank->onTouchUpInside(this, [this] { selectBankNo(); });
    top += kRowGap;
}

void WalvexAddCardController::addCodeRow(double& top) {
    const double width = pf::Screen::bounds().width();
    SMSNum = addFieldRow(top, QStringLiteral("SMSNum"), QStringLiteral("短信校验码"), true);
    QWidget* row = SMSNum->parentWidget();
    // The code field is narrowed by 140 points. That leaves a 1-point divider at width − 101 and
    // the 100-point code button at the right edge.
    pf::setFrame(SMSNum, QRectF(20, 0, width - 140, WalvexBgView::kRowHeight));
    auto* line = new pf::View(QRectF(width - 101, 5, 1, WalvexBgView::kRowHeight - 10), row);
    pf::setBackgroundColor(line, WalvexLook::hairline());
    captBtn = new pf::Button(QRectF(width - 100, 0, 100, WalvexBgView::kRowHeight), row);
    captBtn->setObjectName(form_.codeButtonName);
    captBtn->setTitle(QString::fromUtf8(kCodeIdle));
    captBtn->setTitleColor(WalvexLook::secondary());
    captBtn->setFont(pf::systemFont(14));
    captBtn->onTouchUpInside(this, [this] { getCode(); });
}

void WalvexAddCardController::addAgreement(double top) {
    const double width = pf::Screen::bounds().width();
    auto* line = new pf::View(QRectF(0, top, width, 25), view());
    line->setObjectName(QStringLiteral("agreementLine"));
    checkBox_ = new pf::Button(QRectF(20, 5, 15, 15), line);
    checkBox_->setObjectName(QStringLiteral("proBtn"));
    // The selected state shows the ticked image and the normal state the plain circle.
    checkBox_->setImage(WalvexLook::image(QStringLiteral("choicebox_btn_n@2x.png")), pf::Button::Selected);
    checkBox_->setImage(WalvexLook::image(QStringLiteral("circle_ic@2x")));
    checkBox_->setSelected(true);
    checkBox_->onTouchUpInside(this, [this] { proBtnClick(); });
    // "我已阅读并同意" in black, the agreement's name in the module's green; both open it.
    auto* label = new pf::Label(QRectF(40, 0, width - 60, 25), line);
    label->setObjectName(QStringLiteral("agreementLabel"));
    label->setFont(pf::systemFont(15));
    label->setText(QStringLiteral("我已阅读并同意"));
    label->sizeToFit();
    pf::setHeight(label, 25);
    // The link starts right where the fitted lead-in label ends, so the two read as one line.
    auto* link = new pf::Label(QRectF(pf::x(label) + pf::width(label), 0, width - 60 - pf::width(label), 25), line);
    link->setObjectName(QStringLiteral("agreementLink"));
    link->setFont(pf::systemFont(15));
    link->setTextColor(WalvexLook::primary());
    link->setText(QStringLiteral("《快捷支付服务协议》"));
    // The recognizer sits on the whole line, so a tap on either text opens the agreement.
    new pf::TapGestureRecognizer(line, [this](pf::GestureRecognizer*) { tapClick(); });
    for (QWidget* text : {static_cast<QWidget*>(label), static_cast<QWidget*>(link)})
        pf::setUserInteractionEnabled(text, true);
    // Paying without binding accepts no agreement: the line is not shown and stays ticked.
    pf::setHidden(line, isPayMode());
}

void WalvexAddCardController::selectBankNo() {
    // Goes back one screen; nothing happens when there is no navigation controller.
    if (auto* nav = pf::NavigationController::of(this)) nav->popViewController(true);
}

void WalvexAddCardController::proBtnClick() {
    if (!checkBox_) return;
    checkBox_->setSelected(!checkBox_->isSelected());
    // The flag follows the box's new state, and submit refuses while it is false.
    protocolBool_ = checkBox_->isSelected();
}

void WalvexAddCardController::tapClick() {
    WalvexScreenOpener::push(this, QStringLiteral("PayProtocolViewController"),
                           {{QStringLiteral("url"), WalvexAddress::agreementBase() + QLatin1String(kQuickPayAgreement)}});
}

int WalvexAddCardController::lengthLimit(const pf::TextField* field) const {
    if (field == SMSNum) return 6;
    if (field == phoneNum) return 11;
    if (field == IDNum) return 18;
    return 0;
}

void WalvexAddCardController::textFieldDidBeginEditing(pf::TextField* field) {
    // A field the keyboard would cover puts the form's top at the offset (under the bar).
    const auto offset = keyboardOffset(field, restingY_.value_or(pf::y(view())));
    if (!offset) return;
    // Saved only on the first shift, so later shifts never overwrite the true resting y.
    if (!restingY_) restingY_ = pf::y(view());
    const double y = *restingY_ + *offset - kNavigationBarHeight;
    pf::Animation::animate(0.2, [this, y] { pf::setY(view(), y); });
}

void WalvexAddCardController::textFieldDidEndEditing(pf::TextField*) {
    if (!restingY_) return;
    const double y = *restingY_;
    // Cleared so the next field's editing starts a new measurement from the restored position.
    restingY_.reset();
    pf::Animation::animate(0.2, [this, y] { pf::setY(view(), y); });
}

// ---- get code

void WalvexAddCardController::getCode() {
    // The checks run in this order: empty phone, phone format, then codeCheck's message. Only then
    // is a tap ignored while a countdown runs.
    const QString phone = textOf(phoneNum);
    if (phone.isEmpty()) return toastResult(QStringLiteral("请输入手机号"));
    if (!WalvexValidateCheck().checkMdn(phone)) return toastResult(QStringLiteral("输入手机号有误"));
    if (const QString problem = codeCheck(); !problem.isEmpty()) return toastResult(problem);
    if (isCounting()) return;
    sendMessageCodeRequest();
}

void WalvexAddCardController::sendMessageCodeRequest() {
    const bool pay = isPayMode();
    // Paying sends "10" with no session to the no-session endpoint; binding sends "8" with the
    // session. Both replies come back under kCodeSendCode.
    requestServer(WalvexBuildJsonString::checkMessageCodeWithUserID(textOf(phoneNum),
                                                                    pay ? QStringLiteral("10") : QStringLiteral("8"),
                                                                    pay ? QString("") : session()),
                  pay ? WalvexCatalogue::kSendCodeNoSession : WalvexCatalogue::kSendCode,
                  WalvexCatalogue::kCodeSendCode);
}

void WalvexAddCardController::codeReply() {
    toastResult(QStringLiteral("校验码发送成功，请在1分钟内输入"));
    startCountdown();
}

void WalvexAddCardController::startCountdown() {
    if (isCounting()) return;
    time_ = kCountdown;
    // The timer is created once and reused by each countdown; it is started with a 1.0 interval.
    if (!timer_) timer_ = new pf::Timer(this, [this] { changeTime(); });
    timer_->start(1.0, true);
}

void WalvexAddCardController::changeTime() {
    // With time_ at 2, one tick gives 1 and the title "1S重新获取". The next tick gives 0, and
    // clearBtn restores the idle title and stops the timer.
    if (time_ > 0) --time_;
    if (time_ > 0) {
        if (captBtn) captBtn->setTitle(QStringLiteral("%1S重新获取").arg(time_));
        return;
    }
    clearBtn();
}

void WalvexAddCardController::clearBtn() {
    // Restores the full count so the next startCountdown begins from kCountdown.
    time_ = kCountdown;
    if (captBtn) captBtn->setTitle(QString::fromUtf8(kCodeIdle));
    if (timer_) timer_->stop();
}

// ---- submit

void WalvexAddCardController::submit() {
    if (!protocolBool_) {
        pf::AlertView::show(QStringLiteral("请同意澜钱包用户服务协议"), QString(), {QStringLiteral("确定")});
        return;
    }
    // The first failing check sets the message, and the later branches are skipped. An ID must be
    // 15 or 18 characters, and submitCheck's message is checked between the ID and the phone.
    WalvexValidateCheck check;
    const QString identity = textOf(IDNum);
    QString problem;
    if (!bankName || bankName->text().isEmpty()) problem = QStringLiteral("请选择开户行");
    else if (textOf(cardNo).isEmpty()) problem = QStringLiteral("请输入银行卡号");
    else if (textOf(name).isEmpty()) problem = QStringLiteral("请输入持卡人姓名");
    else if (identity.isEmpty()) problem = QStringLiteral("请输入持卡人身份证号");
    else if (identity.size() != 15 && identity.size() != 18) problem = QStringLiteral("请输入正确的身份证号");
    else if (problem = submitCheck(); !problem.isEmpty()) {}
    else if (textOf(phoneNum).isEmpty()) problem = QStringLiteral("请输入手机号");
    else if (!check.checkMdn(textOf(phoneNum))) problem = QStringLiteral("输入手机号有误");
    else if (textOf(SMSNum).isEmpty()) problem = QStringLiteral("请输入短信校验码");
    if (!problem.isEmpty()) return toastResult(problem);
    pf::endEditing(view());
    // Binding does not bind at once: checkBankCardAndBankNo first confirms the card's bank, and
    // its reply leads to addbankCardRequest.
    if (isPayMode()) bankPay();
    else checkBankCardAndBankNo();
}

// ---- requests

void WalvexAddCardController::judgeUserStatus() {
    requestServer(WalvexBuildJsonString::judgeUserWithSession(session()), WalvexCatalogue::kCheckSignInfo,
                  WalvexCatalogue::kCodeCheckSignInfo);
}

void WalvexAddCardController::checkBankCardAndBankNo() {
    requestServer(WalvexBuildJsonString::checkMsgJsonString(session(), textOf(cardNo)), WalvexCatalogue::kCardTypeByNo,
                  WalvexCatalogue::kCodeCardType);
}

void WalvexAddCardController::addbankCardRequest() {
    requestServer(WalvexBuildJsonString::addQuickBankCardWithBankNo(
                      WalvexUserEntity::Instance().bankNo, textOf(cardNo), textOf(phoneNum), form_.cardType,
                      changeStr(validityText()), cvn2Text(), textOf(SMSNum), session(), textOf(name), textOf(IDNum)),
                  WalvexCatalogue::kBindQuickCard, WalvexCatalogue::kCodeBindQuickCard);
}

void WalvexAddCardController::bankPay() {
    const auto& entity = WalvexUserEntity::Instance();
    // Sent through requestPayment rather than requestServer, carrying the session placeholder in
    // place of the session.
    requestPayment(WalvexBuildJsonString::bankPayWithORDNO(entity.ordNo, entity.bankNo, form_.cardType, textOf(IDNum),
                                                          textOf(cardNo), textOf(name), cvn2Text(),
                                                          changeStr(validityText()), textOf(phoneNum), textOf(SMSNum),
                                                          WalvexAddress::sessionPlaceholder()),
                   WalvexCatalogue::kBankCardPay, WalvexCatalogue::kCodeBankCardPay);
}

// ---- replies

void WalvexAddCardController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    const int code = codeType();
    const QString repcd = reply ? text(*reply, "repcd") : QString();
    if (code == WalvexCatalogue::kCodeBankCardPay && repcd.isEmpty())
        return toastResult(QString::fromUtf8(WalvexPaymentOutcome::kUnknownOutcome)); // it may have gone through
    // Every non-success goes to judgeReply. A failed code request also resets the button so the
    // customer can ask again.
    if (repcd != QLatin1String(WalvexCatalogue::kSuccess)) {
        judgeReply(reply);
        if (code == WalvexCatalogue::kCodeSendCode) clearBtn();
        return;
    }
    switch (code) {
    case WalvexCatalogue::kCodeSendCode: return codeReply();
    // Each success handler receives the reply itself, which is present on this path.
    case WalvexCatalogue::kCodeCheckSignInfo: return signInfoReply(*reply);
    case WalvexCatalogue::kCodeCardType: return bankMatchReply(*reply);
    case WalvexCatalogue::kCodeBindQuickCard: return bindReply();
    case WalvexCatalogue::kCodeBankCardPay: return payReply(*reply);
    default: return;
    }
}

void WalvexAddCardController::resquestFail(const WalvexHttpError& error) {
    // Payment failures get a notice built from the error itself; every other request gets the
    // general network notice.
    toastResult(codeType() == WalvexCatalogue::kCodeBankCardPay ? WalvexPaymentOutcome::failureNotice(error)
                                                                 : QString::fromUtf8(kNetworkNotice));
    // A code request that never got an answer must leave the button usable.
    if (codeType() == WalvexCatalogue::kCodeSendCode && !isCounting()) clearBtn();
}

void WalvexAddCardController::signInfoReply(const QJsonObject& reply) {
    // MODIFY_FLAG "0" fills the ID and name from the reply, greys them and disables editing. Any
    // other value leaves them editable.
    const bool locked = text(reply, "MODIFY_FLAG") == QLatin1String("0");
    if (locked) {
        if (IDNum) IDNum->setText(text(reply, "ID_NO"));
        if (name) name->setText(text(reply, "CRDHOLDERNM"));
    }
    for (pf::TextField* field : {IDNum.data(), name.data()}) {
        if (!field) continue;
        if (locked) field->setTextColor(kLocked);
        field->setEnabled(!locked);
    }
}

void WalvexAddCardController::bankMatchReply(const QJsonObject& reply) {
    QString bank = text(reply, "BNK_NM");
    // Strips one leading '0' before comparing, so "0105" matches a bankNo of "105".
    if (bank.startsWith(QLatin1Char('0'))) bank.remove(0, 1);
    if (bank == WalvexUserEntity::Instance().bankNo) return addbankCardRequest();
    toastResult(QStringLiteral("您输入的卡号与银行名称不对应"));
}

void WalvexAddCardController::bindReply() {
    pf::AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("添加银行卡成功"), {QStringLiteral("确定")}, this,
                        [this](int) {
                            // The success notification is posted only after the alert is
                            // dismissed, just before the screens are popped.
                            pf::NotificationCenter::defaultCenter().post(QString::fromLatin1(kBindCardSuccess));
                            popAfterBinding();
                        });
}

void WalvexAddCardController::popAfterBinding() {
    auto* nav = pf::NavigationController::of(this);
    if (!nav) return;
    // Back to the screen that opened the bank list; without a bank list below, one back.
    const QList<pf::ViewController*> stack = nav->viewControllers();
    // Takes the last bank list on the stack, since the loop keeps overwriting the index.
    int list = -1;
    for (int i = 0; i < stack.size(); ++i)
        if (qobject_cast<WalvexBankListViewController*>(stack.at(i))) list = i;
    // With no bank list, or one at the bottom with no screen below it, only one screen is popped.
    if (list <= 0) {
        nav->popViewController(true);
        return;
    }
    pf::ViewController* opener = stack.at(list - 1);
    // Pops until the screen below the bank list is on top; only the final pop is animated. With
    // [Home, Wallet, BankList, AddCard], AddCard is popped without animation, then BankList with
    // animation, leaving Wallet. A refused pop ends the loop.
    while (nav->topViewController() != opener && nav->viewControllers().size() > 1) {
        const bool last = nav->viewControllers().value(nav->viewControllers().size() - 2) == opener;
        if (!nav->popViewController(last)) break;
    }
}

void WalvexAddCardController::payReply(const QJsonObject& reply) { showPayOutcome(text(reply, "ORDERSTATUS"), reply); }

void WalvexAddCardController::showPayOutcome(const QString& status, const QJsonObject& reply) {
    // "02" and "04" both open the success screen; only the message differs.
    if (status == QLatin1String("02") || status == QLatin1String("04")) {
        WalvexScreenOpener::push(this, QStringLiteral("WalvexPaySucceedController"),
                               {{QStringLiteral("payNumStr"), payMoneyNum},
                                {QStringLiteral("oderId"), reply.contains(QStringLiteral("LQBORDERNO"))
                                                               ? text(reply, "LQBORDERNO")
                                                               : WalvexUserEntity::Instance().ordNo},
                                {QStringLiteral("payNo"), text(reply, "PAYTXNNO")},
                                {QStringLiteral("messageStr"), status == QLatin1String("02")
                                                                   ? QStringLiteral("支付成功")
                                                                   : QStringLiteral("订单处理中...........")}});
        return;
    }
    // "03" opens the failure screen with the reply's "repmsg" and payment number.
    if (status == QLatin1String("03")) {
        WalvexScreenOpener::push(this, QStringLiteral("WalvexPayFailedViewController"),
                               {{QStringLiteral("failStr"), text(reply, "repmsg")},
                                {QStringLiteral("payNo"), text(reply, "PAYTXNNO")}});
        return;
    }
    // Any other state: the outcome is open, and the customer is told so.
    toastResult(QString::fromUtf8(WalvexPaymentOutcome::kUnknownOutcome));
}
