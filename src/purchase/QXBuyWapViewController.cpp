/*
 * Runs the payment step of an electricity purchase. It takes the purchase parameter list, shows
 * the payment channels the organization offers, queries arrears, takes an amount, and places an
 * order through the wallet, an outside payment service or the bank-card plugin. Every network call
 * goes through post(), which records the request kind in requestype_, so SuccessRequest can send
 * the single delegate reply to the matching handler. orderOpening_ and payLocked_ together stop a
 * second order from starting while one is being made or shown, or after a payment succeeded or is
 * still processing. A successful payment is recorded in QXOpenWalletPayments and in the payment
 * log, then leads either back to the purchase screen or to the card-writing panel.
 */
#include "QXBuyWapViewController.h"
#include <QDebug>
#include <algorithm>
#include "AlertView.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "Label.h"
#include "Layer.h"
#include "NotificationCenter.h"
#include "OutsidePaymentService.h"
#include "QXHttpHelper.h"
#include "QXNetRequest.h"
#include "QXOpenWalletPayments.h"
#include "QXOrderSigner.h"
#include "QXPurchaseAmount.h"
#include "QXPurchaseParameters.h"
#include "QXQxUserDAO.h"
#include "QXUnionPayXmlParser.h"
#include "QXWalletEntry.h"
#include "QXWalletOrder.h"
#include "QXWriteCardPanel.h"
#include "QXXmlDocument.h"
#include "ScrollView.h"
#include "Screen.h"
#include "Strings.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
using P = QXPurchaseParameters;
// Target of every return from this screen: the purchase screen's hub identifier.
const QString kBuyScreen = QStringLiteral("id_QXBuyViewController");
// Arrears below this many fen (one yuan) count as no bill: the amount field gets 0 and chargeFen_
// stays 0.
constexpr qint64 kMinArrearsFen = 100;

// Looks up the tag again after each removal, so every view carrying it goes, not just the first;
// nothing happens when none is found.
void removeTagged(QWidget* root, int tag) {
    while (QWidget* old = pf::viewWithTag(root, tag)) pf::removeFromSuperview(old);
}

QString localized(const char* key) { return pf::Strings::localized(QString::fromUtf8(key)); }
// The whole joined string (default REST base plus path) is the key that gets localized, not the
// path alone.
QString restAddress(const char* path) {
    return pf::Strings::localized(QString::fromLatin1(QXNetRequest::kDefaultRestBase) + QLatin1String(path));
}
} // namespace

QXBuyWapViewController::QXBuyWapViewController(QObject* parent) : QXBaseTabItemViewController(parent) {}

QXBuyWapViewController::~QXBuyWapViewController() = default;

// Subscribes to the wallet's result notification and to changes in the open-payments record here,
// before any order can be placed, so no result or change is missed.
void QXBuyWapViewController::viewDidLoad() {
    QXBaseTabItemViewController::viewDidLoad();
    CreateNavTitle(QStringLiteral("慧购电"));
    CreateNavButton(BackButton);
    pf::NotificationCenter::defaultCenter().addObserver(this, QLatin1String(QXWalletEntry::kNotification),
                                                        [this](const pf::Notification& n) { gerPayResult(n.userInfo); });
    connect(&QXOpenWalletPayments::instance(), &QXOpenWalletPayments::changed, this,
            [this](const QString&) { showOpenOutcome(); });
    request_ = new QXNetRequest(this);
    request_->setIsShowAlert(true);
    request_->setDelegate(this);
    signer_ = new QXOrderSigner(this);
    // An existing creator is kept; its organization code and charge channel are set on each load,
    // and OrgNo is set later by setWapParameters.
    if (!reqStringCreater_) reqStringCreater_ = std::make_unique<QXRequestFileCreator>();
    reqStringCreater_->OrgCode = QStringLiteral("E114");
    reqStringCreater_->ChargeChannel = QStringLiteral("103");
}

// More items than the card panel takes mean a purchase still to be paid, so the channels are
// fetched; a shorter list goes straight to card writing.
void QXBuyWapViewController::setWapParameters(const QStringList& parameters) {
    view(); // the screen's views first: the panels go on them
    requestParameters_ = parameters;
    // Dereferences reqStringCreater_, which viewDidLoad creates; this organization number is also
    // what createPayBank queries channels for.
    reqStringCreater_->OrgNo = P::item(parameters, P::OrgNo);
    if (parameters.size() > P::kCardPanelMaxItems) createPayBank();
    else createWriteCardView();
}

// Closes the keyboard before leaving, then pushes the purchase screen in from the right.
void QXBuyWapViewController::leftButtonClick(pf::Button*) {
    if (amountField_) amountField_->resignFirstResponder();
    AppDelegate::App()->viewChange(kBuyScreen, QVariant(), true, QXPageHub::kPush, QXPageHub::kFromRight,
                                   QXPageHub::kDuration, this);
}

// requestype_ is set before sending because the reply handlers are chosen by it; a second post
// before the first reply comes back overwrites it.
void QXBuyWapViewController::post(int kind, const QString& address, const QByteArray& body, const QString& method,
                                  const QXHeaderList& headers) {
    requestype_ = kind;
    request_->RequestPostData(address, body, method, headers);
}

// MD5 of the three values and the localized salt, joined with no separator: org, cons and tel for
// the arrears query; org, cons and amount for an order.
QString QXBuyWapViewController::kHeader(const QString& a, const QString& b, const QString& c) {
    return QXQxUserDAO::getMD5FromString(a + b + c + localized(kSaltKey));
}

// --- channels -----------------------------------------------------------------------------

void QXBuyWapViewController::createPayBank() {
    // Each BeginRequest is paired with a ViewDidFinishLoad in both callbacks below.
    BeginRequest();
    QXHttpHelper::getBuyChannelsWithCons_org(
        reqStringCreater_->OrgNo,
        [this](const QStringList& channels) {
            ViewDidFinishLoad();
            createIconWithArray(channels);
        },
        [this](const QString&) {
            ViewDidFinishLoad();
            // On failure three empty codes are passed: none matches a channel code, so every
            // button is drawn grey and disabled.
            createIconWithArray({QString(), QString(), QString()});
        },
        this);
}

// The panel carries kChannelPanelTag so that createMondyInputView and createWriteCardView can
// remove it. The buttons sit at x 14, 114 and 214.
void QXBuyWapViewController::createIconWithArray(const QStringList& channels) {
    // Wide enough for the third button (214 to 304 in it) to show whole.
    auto* panel = new pf::View(QRectF(10, 60, pf::Screen::width() - 10, 400));
    panel->setObjectName(QStringLiteral("channelPanel"));
    pf::setTag(panel, kChannelPanelTag);
    auto* label = new pf::Label(QRectF(15, 30, 300, 30), panel);
    label->setText(QStringLiteral("请选择支付方式："));
    const struct { int tag; const char* code; const char* image; const char* title; } rows[] = {
        {kWalletTag, "LYF", "lanyifu", "澜易付"},
        {kBankCardTag, "YGS", "yinlianpay", "银联支付"},
        {kOutsideTag, "ALIPAY", "alipay", "支付宝"},
    };
    for (int i = 0; i < 3; ++i) {
        // Exact match against the reply's codes: for example, a list holding only "YGS" enables
        // only the bank-card button.
        const bool offered = channels.contains(QLatin1String(rows[i].code));
        auto* button = new pf::Button(QRectF(14 + 100 * i, 80, 90, 37), panel);
        button->setObjectName(QStringLiteral("channel%1").arg(rows[i].tag));
        pf::setTag(button, rows[i].tag);
        button->setFont(pf::systemFont(15));
        button->setBackgroundImage(
            pf::Image::named(QString::fromLatin1(rows[i].image) + (offered ? QStringLiteral("0") : QStringLiteral("1"))));
        button->setTitle(QString::fromUtf8(rows[i].title));
        button->setTitleColor(offered ? Qt::white : QColor(150, 150, 150));
        pf::setBackgroundColor(button, offered ? AppDelegate::App()->getsetColor() : QColor(220, 220, 220));
        pf::Layer::of(button)->setCornerRadius(4);
        // A disabled button takes no touch, so ShowBankView is reached only for offered channels.
        pf::setUserInteractionEnabled(button, offered);
        // The tag is copied out so the lambda does not refer to the local rows array after this
        // function returns.
        const int tag = rows[i].tag;
        button->onTouchUpInside(this, [this, tag] { ShowBankView(tag); });
    }
    pf::addSubview(view(), panel);
}

// Remembers the channel for startOrder. Without arrears-first parameters, the amount panel opens
// with no arrears and no minimum. Otherwise the bank card queries arrears through the merchant XML
// query and the other two channels through the REST query.
void QXBuyWapViewController::ShowBankView(int tag) {
    currentBuyEleType_ = tag;
    if (!P::paysArrearsFirst(requestParameters_)) {
        createMondyInputView(std::nullopt);
        return;
    }
    if (tag == kBankCardTag) requestPayMoney();
    else CheckZhiFuBaoPay();
}

// --- arrears of the wallet and outside-payment channels --------------------------------------

void QXBuyWapViewController::CheckZhiFuBaoPay() {
    // Too few parameters to build the query: returns with no alert and no request.
    if (requestParameters_.size() < P::kBaseItems) return;
    const QString org = P::item(requestParameters_, P::OrgNo), cons = P::item(requestParameters_, P::ConsNo),
                  tel = P::item(requestParameters_, P::Phone);
    // The headers carry org, cons and tel, plus the k digest of those same three.
    post(Arrears, QXNetRequest::restBase() + pf::Strings::localized(QStringLiteral("newbusi/q")), {},
         QStringLiteral("POST"),
         {{"org_no", org}, {"cons_no", cons}, {"tel", tel}, {"k", kHeader(org, cons, tel)}});
}

// The reply is split on '|'. With four items, a first item of "1" means the third is the arrears
// amount, "0" means the fourth is the reason, and anything else is refused. A single item is
// itself the reason, e.g. "timeout" gives "支付宝验证失败,timeout". Any other count gives code 002.
void QXBuyWapViewController::arrearsReply(const QString& text) {
    const QStringList items = text.split(QLatin1Char('|'));
    if (items.size() == 4) {
        if (items.at(0) == QLatin1String("1")) createMondyInputView(items.at(2));
        else if (items.at(0) == QLatin1String("0"))
            FailAlertView(items.at(3).isEmpty() ? QStringLiteral("查询欠费信息失败")
                                                : QStringLiteral("查询欠费信息失败,%1").arg(items.at(3)));
        else FailAlertView(QStringLiteral("支付宝验证失败,非法验证"));
    } else if (items.size() == 1) {
        FailAlertView(QStringLiteral("支付宝验证失败,%1").arg(items.at(0)));
    } else {
        FailAlertView(QStringLiteral("支付宝验证失败(002)"));
    }
}

// --- amount ---------------------------------------------------------------------------------

void QXBuyWapViewController::addAmountLabel(QWidget* parent, const QRectF& frame, const QString& text,
                                            const QFont& font, int lines) {
    auto* label = new pf::Label(frame, parent);
    label->setFont(font);
    label->setNumberOfLines(lines);
    label->setText(text);
}

// Replaces the channel panel with the amount panel. nullopt means no arrears query was made; a
// value is the reply's arrears text, which parseFen reads.
void QXBuyWapViewController::createMondyInputView(const std::optional<QString>& arrearsFen) {
    removeTagged(view(), kChannelPanelTag);
    const double W = pf::Screen::width(), H = pf::Screen::height(), w = W - 20;
    auto* scroll = new pf::ScrollView(QRectF(10, 64, w, H - 64));
    scroll->setObjectName(QStringLiteral("amountPanel"));
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setShowsHorizontalScrollIndicator(false);
    // This full-size button holds every control, so a tap outside the field hides the keyboard. It
    // carries kChannelPanelTag, so createWriteCardView removes it together with the channel panel.
    auto* control = new pf::Button(QRectF(0, 0, w, H - 64), scroll);
    control->setObjectName(QStringLiteral("amountControl"));
    pf::setTag(control, kChannelPanelTag);
    control->onTouchUpInside(this, [this] { hideKeyBoard(); });
    amountControl_ = control;

    const QString customer = QStringLiteral("[%1]%2").arg(P::item(requestParameters_, P::ConsNo),
                                                           P::item(requestParameters_, P::ConsName));
    // TransType "01" marks remote delivery: it shows the four notices, and BeginPay skips the
    // arrears minimum for it.
    const bool remote = P::item(requestParameters_, P::TransType) == QLatin1String("01");
    const QFont font = pf::systemFont(12);
    if (remote) {
        addAmountLabel(control, QRectF(0, 10, w, 60),
                       QStringLiteral("      尊敬的客户，您目前使用的是智能费控电表，并已经开通了网上购电远程下发功能，网上购电后电费将直接下发至电表。购电前请先确认以下信息："),
                       font, 3);
        addAmountLabel(control, QRectF(0, 70, w, 20), QStringLiteral("1.确保上次持卡购电已经插表。"), pf::boldSystemFont(12));
        addAmountLabel(control, QRectF(0, 90, w, 40),
                       QStringLiteral("2.若已停电，在收到电费远程下发成功短信后，您需要插电卡复电。"), font, 2);
        addAmountLabel(control, QRectF(0, 130, w, 40),
                       QStringLiteral("3.购电成功后可能因网络通信异常，造成电费远程下发失败，若出现此情况，我们将及时为您进行处理。"),
                       font, 2);
        addAmountLabel(control, QRectF(0, 170, w, 20), QStringLiteral("您的购电用户是："), font);
        addAmountLabel(control, QRectF(0, 190, w, 20), customer, font);
    } else {
        addAmountLabel(control, QRectF(0, 140, w, 20), QStringLiteral("您的购电用户是："), font);
        addAmountLabel(control, QRectF(0, 160, w, 20), customer, font);
    }
    // The field starts at y 215 below the remote notices, or at 186 otherwise; an arrears line may
    // push it lower.
    auto* field = new pf::TextField(QRectF(0, remote ? 215 : 186, w - 20, 30), control);
    field->setObjectName(QStringLiteral("tfAmount"));
    pf::setTag(field, kAmountFieldTag);
    field->setPlaceholder(QStringLiteral("请输入购电金额"));
    field->setBorderStyle(pf::TextField::BorderStyle::RoundedRect);
    field->setKeyboardType(pf::TextField::KeyboardType::DecimalPad);
    connect(field, &QLineEdit::returnPressed, this, [this] { hideKeyBoard(); });
    amountField_ = field;

    // Every arrears answer sets the arrears anew: an earlier answer never stands.
    chargeFen_ = 0;
    if (arrearsFen) {
        // Text that parseFen cannot read counts as 0 fen and so falls into the no-bill branch.
        const qint64 fen = QXPurchaseAmount::parseFen(*arrearsFen).value_or(0);
        if (fen < kMinArrearsFen) {
            FailAlertView(QStringLiteral("未查找到你的欠费账单！"));
            field->setText(QStringLiteral("0"));
        } else {
            chargeFen_ = fen;
            field->setText(QXPurchaseAmount::yuanText(fen));
            auto* owed = new pf::Label(QRectF(0, 180, w, 20), control);
            owed->setObjectName(QStringLiteral("lbArrears"));
            owed->setTextColor(Qt::red);
            owed->setFont(font);
            owed->setNumberOfLines(2);
            owed->setText(QStringLiteral("您目前已欠费:%1元(本次缴费金额需大于当前欠费金额)").arg(QXPurchaseAmount::yuanText(fen)));
            // The line is wider than a narrow screen: it wraps onto a second line, and the
            // field moves below it.
            pf::setHeight(owed, std::max(20.0, owed->sizeThatFits(QSizeF(w, 0)).height()));
            // The field goes 2 below the arrears line but never above 206. One 20-high line at 180
            // ends at 200, giving max(206, 202) = 206; a line wrapped to 40 ends at 220, giving
            // 222.
            pf::setY(field, std::max(206.0, pf::frame(owed).bottom() + 2));
        }
    }
    // The frame is read after any move, so "元" sits 5 to the right of the field's final position,
    // 15 wide.
    const QRectF f = pf::frame(field);
    addAmountLabel(control, QRectF(f.right() + 5, f.y(), 15, f.height()), QStringLiteral("元"), pf::systemFont(14));

    auto* pay = new pf::Button(QRectF(0, 250, w, 40), control);
    pay->setObjectName(QStringLiteral("btnPay"));
    pay->setTitle(QStringLiteral("开始支付"));
    pay->setTitleColor(Qt::white);
    pf::setBackgroundColor(pay, AppDelegate::App()->getsetColor());
    pay->onTouchUpInside(this, [this] { BeginPay(); });
    payButton_ = pay;
    auto* open = new pf::Label(QRectF(0, 295, w, 40), control);
    open->setObjectName(QStringLiteral("lbOpenOutcome"));
    open->setTextColor(Qt::red);
    open->setFont(font);
    open->setNumberOfLines(2);
    openNotice_ = open;
    // Filled now, and refilled on each change signal connected in viewDidLoad.
    showOpenOutcome();
    // A panel rebuilt after a locking payment stays locked: lockPay greys the new button.
    if (payLocked_) lockPay();
    pf::addSubview(view(), scroll);
}

// Does nothing before an amount panel exists. The notice is empty when the customer has no open
// wallet payment.
void QXBuyWapViewController::showOpenOutcome() {
    if (!openNotice_) return;
    const QString consNo = P::item(requestParameters_, P::ConsNo);
    const bool open = QXOpenWalletPayments::instance().isOpen(consNo);
    openNotice_->setText(open ? openOutcomeText(consNo) : QString());
}

// The notice line, a newline, then the where-line with the customer number in its %1.
QString QXBuyWapViewController::openOutcomeText(const QString& consNo) {
    return QString::fromUtf8(kOpenOutcome) + QLatin1Char('\n') + QString::fromUtf8(kOpenOutcomeWhere).arg(consNo);
}

// Acts only when the control has moved off y 0: it puts the control back and closes the keyboard.
// With the control already at 0, the keyboard is not resigned here.
void QXBuyWapViewController::hideKeyBoard() {
    if (amountControl_ && pf::y(amountControl_) != 0) {
        pf::setY(amountControl_, 0);
        if (amountField_) amountField_->resignFirstResponder();
    }
}

// After a payment succeeded or is being processed no second order may start.
void QXBuyWapViewController::lockPay() {
    // The flag is set even without a button, so an amount panel built later is locked by
    // createMondyInputView.
    payLocked_ = true;
    if (!payButton_) return;
    payButton_->setEnabled(false);
    pf::setBackgroundColor(payButton_, QColor(208, 208, 208));
}

void QXBuyWapViewController::BeginPay() {
    hideKeyBoard();
    // One order at a time: not while one is being made or the wallet shows one.
    if (payLocked_ || !amountField_ || orderOpening_ || presentedViewController()) return;
    // parseYuan gives an amount in fen, or nothing when the text is empty or unreadable, which
    // asks for an amount.
    const auto fen = QXPurchaseAmount::parseYuan(amountField_->text());
    if (!fen) {
        FailAlertView(QStringLiteral("请输入购电金额。"));
        return;
    }
    // Outside remote delivery the amount may not be below the arrears: with chargeFen_ 5000, 4999
    // fen is refused and 5000 passes. With no arrears, chargeFen_ is 0, so a zero amount passes
    // here and is caught by the next check.
    if (P::item(requestParameters_, P::TransType) != QLatin1String("01") && *fen < chargeFen_) {
        FailAlertView(QStringLiteral("购电金额必须大于欠费金额，请重新输入！"));
        return;
    }
    if (*fen <= 0) {
        FailAlertView(QStringLiteral("购电金额必须大于0"));
        return;
    }
    // With no open payment for this customer, the order starts at once without asking.
    if (!QXOpenWalletPayments::instance().isOpen(P::item(requestParameters_, P::ConsNo))) return startOrder(*fen);
    // The earlier payment may have gone through: a new order only when the customer says so.
    const qint64 amount = *fen;
    // Held while the question is shown, so another tap cannot open a second dialog. The callback
    // clears it either way, and only the second button (index 1) starts the order.
    orderOpening_ = true;
    pf::AlertView::show(QStringLiteral("提示信息"), QString::fromUtf8(kPayAgainQuestion),
                        {QStringLiteral("取消"), QString::fromUtf8(kPayAgain)}, this, [this, amount](int index) {
                            orderOpening_ = false;
                            if (index == 1) startOrder(amount);
                        });
}

void QXBuyWapViewController::startOrder(qint64 fen) {
    // Cuts the list back to the base items before appending the amount, so repeated attempts do
    // not pile up values.
    requestParameters_ = requestParameters_.mid(0, P::kBaseItems);
    requestParameters_ << QString::number(fen);
    // Decided from the new list: after success it selects between the card-writing panel and a
    // return to the purchase screen.
    isNeedWriteCard_ = P::writesCard(requestParameters_);
    switch (currentBuyEleType_) {
    case kBankCardTag:
        // The bank order's list ends with the amount and then the merchant sign key; sendBankOrder
        // builds its XML from it.
        requestParameters_ << localized(kMerchantSignKey);
        RequestUnionPayOrder();
        break;
    // The wallet and outside channels share one request; they differ only in the channel code and
    // in the kind that selects the reply handler.
    case kWalletTag: RequestZhiFuBaoPayString(QStringLiteral("0013"), WalletOrder); break;
    case kOutsideTag: RequestZhiFuBaoPayString(QStringLiteral("0003"), OutsideOrder); break;
    default: break;
    }
}

// --- orders of the wallet and outside-payment channels --------------------------------------

void QXBuyWapViewController::RequestZhiFuBaoPayString(const QString& channel, int kind) {
    // Needs the amount appended by startOrder; otherwise only the loading state is ended.
    if (requestParameters_.size() < P::kBaseItems + 1) {
        ViewDidFinishLoad();
        return;
    }
    const QStringList& p = requestParameters_;
    // Held until the reply: SuccessRequest and FailedRequest both clear it.
    orderOpening_ = true;
    post(kind, restAddress("newbusi/alio"), {}, QStringLiteral("POST"),
         {{"rmb", P::item(p, P::Amount)},
          {"transType", P::item(p, P::TransType)},
          {"hasCardReader", P::item(p, P::HasCardReader)},
          {"tel", P::item(p, P::Phone)},
          {"cons_name", P::item(p, P::ConsName)},
          {"org_no", P::item(p, P::OrgNo)},
          {"cons_no", P::item(p, P::ConsNo)},
          {"k", kHeader(P::item(p, P::OrgNo), P::item(p, P::ConsNo), P::item(p, P::Amount))},
          {"channel", channel}});
}

// Failure codes: 001 for an unparsable reply, 002 for a missing returnMsg node, and for an empty
// message the returnCode or else 003.
void QXBuyWapViewController::walletOrderReply(const QByteArray& data) {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    if (!doc.isValid()) {
        FailAlertView(QStringLiteral("澜易付支付失败(001)"));
        return;
    }
    const auto msg = doc.textAt(QStringLiteral("/response/returnMsg"));
    if (!msg) {
        FailAlertView(QStringLiteral("澜易付支付失败(002)"));
        return;
    }
    if (msg->isEmpty()) {
        const QString code = doc.textAt(QStringLiteral("/response/returnCode")).value_or(QString());
        FailAlertView(code.isEmpty() ? QStringLiteral("澜易付支付失败(003)") : QStringLiteral("澜易付支付失败(%1)").arg(code));
        return;
    }
    // The message's '|' items make the wallet order; if they do not form one, merchant information
    // is reported missing.
    const auto order = QXWalletOrder::fromReplyItems(msg->split(QLatin1Char('|')));
    if (!order) {
        FailAlertView(QStringLiteral("请求商户信息失败,请稍后再试！"));
        return;
    }
    ldtRequest(*order);
}

// Signing is asynchronous, and orderOpening_ stays set until one of the two callbacks runs. On
// success the open record begins before the wallet is tried, so it begins even when makeOrder
// returns false. walletOrderStarted_ is set only when the wallet took the order, and gerPayResult
// depends on it.
void QXBuyWapViewController::ldtRequest(const QXWalletOrder& order) {
    BeginRequest();
    orderOpening_ = true;
    signer_->sign(
        order.signingText(),
        [this, order](const QString& signature) {
            ViewDidFinishLoad();
            orderOpening_ = false;
            QXOpenWalletPayments::instance().begin(P::item(requestParameters_, P::ConsNo));
            if (!QXWalletEntry::makeOrder(order.orderString(signature), this)) {
                FailAlertView(QStringLiteral("澜易付钱包暂不可用，请选择其他支付方式。"));
                return;
            }
            walletOrderStarted_ = true;
        },
        [this] {
            ViewDidFinishLoad();
            orderOpening_ = false;
            pf::AlertView::show(QString(), QStringLiteral("网络异常!"), {QStringLiteral("确定")});
        });
}

// Handles the wallet's result notification.
void QXBuyWapViewController::gerPayResult(const QVariantMap& userInfo) {
    const QString result = userInfo.value(QLatin1String(QXWalletEntry::kResultKey)).toString();
    // An open outcome is the record's (QXOpenWalletPayments) to keep and this screen's to show.
    if (result == QLatin1String(QXWalletEntry::kPending)) return;
    qDebug() << (result == QLatin1String("succeed") ? "wallet payment succeeded" : "wallet payment failed");
    // std::exchange reads and clears the flag, so only one non-pending result counts per started
    // order. Results with no started order, and failures, are only logged.
    if (!std::exchange(walletOrderStarted_, false) || result != QLatin1String("succeed")) return;
    lockPay();
    BuyEleSuccesChose(QStringLiteral("澜易付购电成功"));
}

// Same failure pattern as walletOrderReply, with merMsgSign holding the order string handed to the
// outside payment service.
void QXBuyWapViewController::outsideOrderReply(const QByteArray& data) {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    if (!doc.isValid()) {
        FailAlertView(QStringLiteral("支付宝支付失败(001)"));
        return;
    }
    const auto sign = doc.textAt(QStringLiteral("/response/merMsgSign"));
    if (!sign) {
        FailAlertView(QStringLiteral("支付宝支付失败(002)"));
        return;
    }
    if (sign->isEmpty()) {
        const QString code = doc.textAt(QStringLiteral("/response/returnCode")).value_or(QString());
        FailAlertView(code.isEmpty() ? QStringLiteral("支付宝支付失败(003)") : QStringLiteral("支付宝支付失败(%1)").arg(code));
        return;
    }
    RequestZhiFuBaoPay(*sign);
}

void QXBuyWapViewController::RequestZhiFuBaoPay(const QString& orderString) {
    // Cleared so values from an earlier bank order are not reported with this payment.
    amount_.clear();
    orderid_.clear();
    usernumber_.clear();
    pf::OutsidePaymentService::defaultService().payOrder(
        orderString, localized(kReturnSchemeKey),
        [self = QPointer<QXBuyWapViewController>(this), orderString](const QVariantMap& result) {
            if (self) self->outsideResult(orderString, result);
        });
}

// For example, `partner="1"&out_trade_no="A12"&total_fee="5"` gives A12. A matching pair with more
// than one '=' is skipped and the search goes on; no match gives an empty string.
QString QXBuyWapViewController::outTradeNo(const QString& orderString) {
    for (const QString& pair : orderString.split(QLatin1Char('&'))) {
        if (!pair.contains(QLatin1String("out_trade_no="))) continue;
        const QStringList parts = pair.split(QLatin1Char('='));
        if (parts.size() == 2) return QString(parts.at(1)).remove(QLatin1Char('"'));
    }
    return QString();
}

// Other status values do nothing. 8000 locks payment but does not mark it purchased; 6001 and 6002
// are not written to the log.
void QXBuyWapViewController::outsideResult(const QString& orderString, const QVariantMap& result) {
    const QString status = result.value(QStringLiteral("resultStatus")).toString();
    auto log = [&](const char* prefix) {
        // Logs only when the amount was appended (more than the base items). The prefix "ais"
        // marks success and "aif" failure, written in front of the order number.
        if (requestParameters_.size() <= P::kBaseItems) return;
        usernumber_ = P::item(requestParameters_, P::ConsNo);
        amount_ = P::item(requestParameters_, P::Amount);
        orderid_ = outTradeNo(orderString);
        sendBankUnionBuyPowerResult(usernumber_, QLatin1String(prefix) + orderid_, amount_);
    };
    if (status == QLatin1String("9000")) {
        lockPay();
        QXOpenWalletPayments::instance().purchased(P::item(requestParameters_, P::ConsNo));
        log("ais");
        BuyEleSuccesChose(QStringLiteral("支付宝购电成功"));
    } else if (status == QLatin1String("8000")) {
        lockPay();
        FailAlertView(QStringLiteral("正在处理中"));
    } else if (status == QLatin1String("4000")) {
        log("aif");
        FailAlertView(QStringLiteral("订单支付失败"));
    } else if (status == QLatin1String("6001")) {
        FailAlertView(QStringLiteral("订单支付失败,用户中途取消"));
    } else if (status == QLatin1String("6002")) {
        FailAlertView(QStringLiteral("订单支付失败,网络连接出错"));
    }
}

// The address is the REST base, then "newbusi/netbuylog/unionpay/", then user number, order and
// money, each as a path segment separated by '/'.
void QXBuyWapViewController::sendBankUnionBuyPowerResult(const QString& userNumber, const QString& order,
                                                         const QString& money) {
    const QString key = AppDelegate::App()->sessionKey();
    // Only a signed-in session reports payments (the guest marker is no session key).
    if (!AppDelegate::isLoggedInKey(key) || key.size() <= 10) return;
    post(PayLog,
         QXNetRequest::restBase() + QStringLiteral("newbusi/netbuylog/unionpay/") + QXNetRequest::pathSegment(userNumber) +
             QLatin1Char('/') + QXNetRequest::pathSegment(order) + QLatin1Char('/') + QXNetRequest::pathSegment(money),
         {}, QStringLiteral("POST"), {{"session_key", key}});
}

// --- bank card ------------------------------------------------------------------------------

void QXBuyWapViewController::requestPayMoney() {
    // Same layout as the order list, with an empty amount before the merchant key; the query XML
    // is built from it. A null body is reported as an encryption failure.
    requestParameters_ = requestParameters_.mid(0, P::kBaseItems);
    requestParameters_ << QString() << localized(kMerchantSignKey);
    const auto body = QXUnionPayXmlParser().createQueryPostXmlString(requestParameters_);
    if (!body) {
        FailAlertView(QStringLiteral("获取订单数据错误，错误原因：加密失败，请重试！"));
        return;
    }
    post(BankArrears, localized(kMerchantQueryAddress), body->toUtf8(), QStringLiteral("POSTA"));
}

void QXBuyWapViewController::bankArrearsReply(const QByteArray& data) {
    // An unparsable reply gives an empty map, so the code check fails and the alert shows an empty
    // respDesc.
    const auto fields = QXUnionPayXmlParser().parserReturnValue(data).value_or(QHash<QString, QString>());
    if (fields.value(QStringLiteral("respCode")) == QLatin1String("00000000"))
        createMondyInputView(fields.value(QStringLiteral("payableAmount")));
    else FailAlertView(fields.value(QStringLiteral("respDesc")));
}

// Shows the quick-pay notice before any bank order; orderOpening_ stays set while it is up, and
// only "确定" (index 1) sends the order.
void QXBuyWapViewController::RequestUnionPayOrder() {
    orderOpening_ = true;
    pf::AlertView::show(
        QStringLiteral("提示信息"),
        QStringLiteral("您当前正在使用银联在线支付功能，根据银联相关规定，需开通银联快捷支付业务，才能享受相关服务。若您尚未开通，请根据银联相关提示予以开通，祝您购电愉快。"),
        {QStringLiteral("取消"), QStringLiteral("确定")}, this, [this](int index) {
            orderOpening_ = false;
            if (index == 1) sendBankOrder();
        });
}

void QXBuyWapViewController::sendBankOrder() {
    const auto body = QXUnionPayXmlParser().createPostXmlStringV102(requestParameters_);
    if (!body) {
        FailAlertView(QStringLiteral("获取订单数据错误，错误原因：加密失败，请重试！"));
        return;
    }
    orderOpening_ = true;
    post(BankOrder, localized(kMerchantOrderAddress), body->toUtf8(), QStringLiteral("POSTA"));
}

// The log fields are cleared first, so a failed reply leaves them empty. On success they take the
// reply's amount, merchant order id and user number, which unionPayClosed reports.
void QXBuyWapViewController::bankOrderReply(const QByteArray& data) {
    amount_.clear();
    orderid_.clear();
    usernumber_.clear();
    const auto fields = QXUnionPayXmlParser().parserReturnValue(data).value_or(QHash<QString, QString>());
    if (fields.value(QStringLiteral("respCode")) != QLatin1String("00000000")) {
        FailAlertView(QStringLiteral("获取订单数据错误，错误原因：%1，请重试！").arg(fields.value(QStringLiteral("respDesc"))));
        return;
    }
    amount_ = fields.value(QStringLiteral("amount"));
    orderid_ = fields.value(QStringLiteral("merchantOrderId"));
    usernumber_ = fields.value(QStringLiteral("userNumber"));
    // Each value is HTML-escaped before going into the XML, so '&' or '<' in a field cannot break
    // it; a missing field becomes an empty element.
    auto e = [&](const char* name) { return fields.value(QLatin1String(name)).toHtmlEscaped(); };
    const QString xml = QStringLiteral("<?xml version='1.0' encoding='UTF-8' ?><upPay version='1.0.0' application='LanchPay.Req'>"
                                       "<merchantId>%1</merchantId><subMerchantId>%2</subMerchantId>"
                                       "<merchantOrderId>%3</merchantOrderId><merchantOrderTime>%4</merchantOrderTime>"
                                       "<sign>%5</sign></upPay>")
                            .arg(e("merchantId"), e("subMerchantId"), e("merchantOrderId"), e("merchantOrderTime"),
                                 e("merchantSign"));
    // QPointer guard: a plugin answer after the screen is gone is dropped.
    pf::BankCardPayPlugin::startPay(xml, kServerType, this, [self = QPointer<QXBuyWapViewController>(this)](
                                                                 const QVariantMap& response) {
        if (self) self->unionPayClosed(response);
    });
}

void QXBuyWapViewController::unionPayClosed(const QVariantMap& response) {
    // "0000" is success and is logged as "uis"; any other code is logged as "uif". Without a card
    // write the screen returns straight to the purchase screen with no dialog.
    if (response.value(QStringLiteral("respCode")).toString() == QLatin1String("0000")) {
        lockPay();
        QXOpenWalletPayments::instance().purchased(P::item(requestParameters_, P::ConsNo));
        sendBankUnionBuyPowerResult(usernumber_, QStringLiteral("uis") + orderid_, amount_);
        if (isNeedWriteCard_)
            BuyEleSuccesChose(QStringLiteral("银联购电成功，请您重新插入“购电卡”将您购的电费写入购电卡，完成购电！"));
        else
            AppDelegate::App()->viewChange(kBuyScreen, QVariant(), true, QXPageHub::kPush, QXPageHub::kFromRight,
                                           QXPageHub::kDuration, this);
        return;
    }
    FailAlertView(QStringLiteral("购电失败，失败原因：“%1”。").arg(response.value(QStringLiteral("respDesc")).toString()));
    sendBankUnionBuyPowerResult(usernumber_, QStringLiteral("uif") + orderid_, amount_);
}

// --- success and the card panel ---------------------------------------------------------------

void QXBuyWapViewController::BuyEleSuccesChose(const QString& text) {
    // Any earlier dialog is removed so only one overlay exists: a half-transparent full-screen
    // layer with a 120-high box centered at H/2.
    removeTagged(view(), kDialogTag);
    const double W = pf::Screen::width(), H = pf::Screen::height();
    auto* layer = new pf::View(pf::Screen::bounds());
    layer->setObjectName(QStringLiteral("successDialog"));
    pf::setTag(layer, kDialogTag);
    pf::setBackgroundColor(layer, QColor(0, 0, 0, 128));
    auto* box = new pf::View(QRectF(10, H / 2 - 60, W - 20, 120), layer);
    pf::setBackgroundColor(box, Qt::white);
    pf::Layer::of(box)->setCornerRadius(4);
    const double bw = W - 20;
    auto* title = new pf::Label(QRectF(0, 5, bw, 30), box);
    title->setFont(pf::boldSystemFont(14));
    title->setTextAlignment(Qt::AlignHCenter);
    title->setText(QStringLiteral("购电提示"));
    pf::setBackgroundColor(new pf::View(QRectF(5, 40, bw - 10, 1), box), QColor(220, 220, 220));
    auto* message = new pf::Label(QRectF(5, 40, bw - 10, 40), box);
    message->setObjectName(QStringLiteral("successText"));
    message->setFont(pf::systemFont(12));
    message->setTextAlignment(Qt::AlignHCenter);
    message->setNumberOfLines(3);
    message->setText(text);
    pf::setBackgroundColor(new pf::View(QRectF(5, 80, bw - 10, 1), box), QColor(220, 220, 220));
    auto* ok = new pf::Button(QRectF(5, 85, bw - 10, 30), box);
    ok->setObjectName(QStringLiteral("btnSuccessOk"));
    pf::setBackgroundColor(ok, Qt::white);
    ok->setTitle(QStringLiteral("确定"));
    ok->setTitleColor(AppDelegate::App()->getsetColor());
    ok->onTouchUpInside(this, [this] { SuccessConfirmBuyElec(); });
    pf::addSubview(view(), layer);
}

// Closes the dialog. Without a card write, returns to the purchase screen; with one, swaps the
// amount panel for the card-writing panel.
void QXBuyWapViewController::SuccessConfirmBuyElec() {
    removeTagged(view(), kDialogTag);
    if (!isNeedWriteCard_) {
        AppDelegate::App()->viewChange(kBuyScreen, QVariant(), true, QXPageHub::kPush, QXPageHub::kFromRight,
                                       QXPageHub::kDuration, this);
        return;
    }
    // Looked up by name because the scroll view itself carries no tag; only its inner control
    // does.
    if (QWidget* amount = view()->findChild<QWidget*>(QStringLiteral("amountPanel"))) pf::removeFromSuperview(amount);
    createWriteCardView();
}

void QXBuyWapViewController::createWriteCardView() {
    removeTagged(view(), kChannelPanelTag);
    // The panel is made once and reused; later calls only rebuild its view.
    if (!cardPanel_)
        cardPanel_ = new QXWriteCardPanel(this, *reqStringCreater_, P::item(requestParameters_, P::ConsNo), seKey_);
    cardPanel_->createWriteCardView();
}

// --- replies --------------------------------------------------------------------------------

void QXBuyWapViewController::SuccessRequest(const QByteArray& data) {
    // Every reply ends the loading state and clears orderOpening_ before routing. PayLog and other
    // kinds reach no handler.
    ViewDidFinishLoad();
    orderOpening_ = false;
    switch (requestype_) {
    case Arrears: arrearsReply(QString::fromUtf8(data)); break;
    case WalletOrder: walletOrderReply(data); break;
    case OutsideOrder: outsideOrderReply(data); break;
    case BankArrears: bankArrearsReply(data); break;
    case BankOrder: bankOrderReply(data); break;
    default: break;
    }
}

// The base class handles the failure; only a 404 on the arrears query adds code 001.
void QXBuyWapViewController::FailedRequest(const QString& error) {
    orderOpening_ = false;
    QXBaseTabItemViewController::FailedRequest(error);
    if (error == QLatin1String("404") && requestype_ == Arrears) FailAlertView(QStringLiteral("支付宝验证失败(001)"));
}
