/*
 * Runs the online power purchase screen: a table of the account's bound customer numbers, three
 * action buttons whose state follows the chosen row's prepay mode and request state, and the flows
 * behind those buttons. One QXNetRequest serves the bound-list, card-binding and online-apply
 * checks; when SuccessRequest arrives, requestype_ tells them apart. The card-reader flow reads
 * the card over the voice channel one command at a time through sendCommand and cardReply, then
 * sends the assembled record to the card service. The purchase-state check sends a 22 record
 * through the same exchange and, on a passing answer, opens the payment screen with the purchase
 * parameters. While the card service is asked, the state overlay covers the screen.
 */
#include "QXBuyViewController.h"
#include <QFontMetricsF>
#include <QDebug>
#include "ActivityIndicator.h"
#include "AlertView.h"
#include "AppDelegate.h"
#include "AudioHelper.h"
#include "Clock.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "Label.h"
#include "Layer.h"
#include "QXAudioDevice.h"
#include "QXBoundConsRecords.h"
#include "QXBuyElecTableViewCell.h"
#include "QXCardReaderStart.h"
#include "QXCardWritingExchange.h"
#include "QXNetRequest.h"
#include "QXPurchaseParameters.h"
#include "QXQxUser.h"
#include "QXQxUserDAO.h"
#include "QXVoiceCommHelper.h"
#include "QXXmlDocument.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
const QColor kGrey = QColor(208, 208, 208, int(0.9 * 255));
// A parameter-file reply shorter than kMinParameterDigits hex digits counts as a failed read. A
// state answer with at least kStateAnswerItems items is checked as a card match. In a -1 state
// answer, kUnfinishedRemoteTopUp marks the line between failing and going on.
constexpr int kMinParameterDigits = 85;
constexpr int kStateAnswerItems = 10;
constexpr int kUnfinishedRemoteTopUp = 88;

// The purchase pages' registration installs it; it stays empty until then.
QXBuyViewController::ApplyFormMaker& applyFormMaker() {
    static QXBuyViewController::ApplyFormMaker maker;
    return maker;
}

bool oneOf(const QString& v, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (v == QLatin1String(w)) return true;
    return false;
}

const QString kReadFailed = QStringLiteral("读写卡失败，请重试！");
const QString kStateFailed = QStringLiteral("用户购电状态检查失败");
const QString kBeginTitle = QStringLiteral("开始购电");
const QString kApplyTitle = QStringLiteral("申请网上购电");
} // namespace

void QXBuyViewController::setApplyFormMaker(ApplyFormMaker maker) { applyFormMaker() = std::move(maker); }

QXBuyViewController::QXBuyViewController(QObject* parent) : QXBaseTabItemViewController(parent) {}

QXBuyViewController::~QXBuyViewController() = default;

QString QXBuyViewController::Create22File(const QString& consNo, const QString& orgNo, const QString& orgCode) {
    // The fields 22, org number, org code and customer number are each followed by a bar, then
    // wrapped by withLengthField. For example, org 1, code C and customer 9 give "22|1|C|9|"
    // before wrapping.
    return QXRequestFileCreator::withLengthField(QStringLiteral("22|%1|%2|%3|").arg(orgNo, orgCode, consNo));
}

QStringList QXBuyViewController::CreateBuyArray(const QXUserConsRela& cons) const {
    const QList<QXQxUser> users = QXQxUserDAO().resultSet();
    // The phone is the first stored user's, and empty when no user is stored.
    const QString phone = users.isEmpty() ? QString() : users.first().USER_PHONE();
    return QXPurchaseParameters::create(cons, isHasCard_, phone);
}

// --- views ------------------------------------------------------------------------------

void QXBuyViewController::viewDidLoad() {
    QXBaseTabItemViewController::viewDidLoad();
    buildViews();
    dao_ = new QXQxUserDAO(this);
    dao_->setDelegate(this);
    request_ = new QXNetRequest(this);
    request_->setIsShowAlert(true);
    request_->setDelegate(this);
    exchange_ = new QXCardWritingExchange(QXCardWritingExchange::purchaseScreenPolicy(), this);
    vcHelper_ = new QXVoiceCommHelper(this);
    vcHelper_->setDelegate(this);
    ahelper_ = new AudioHelper(QXAudioDevice::current(), this);
    // A cell kept off screen, used only to compute row heights.
    measure_ = std::make_unique<QXBuyElecTableViewCell>();
    tableSelectIdx_ = -1;
    // No row is chosen yet, and purchases count as card-based until BeginBuy clears the flag.
    isHasCard_ = true;
    // Without a session key, listData_ stays empty and the table shows no rows.
    if (!AppDelegate::App()->sessionKey().isEmpty()) loadList();
    constable_->reloadData();
}

void QXBuyViewController::buildViews() {
    QWidget* root = view();
    const double W = pf::Screen::width(), H = pf::Screen::height();
    CreateNavTitle(QStringLiteral("慧购电"));
    CreateNavButton(BackButton);

    auto* choose = new pf::Label(QRectF(10, 64, W - 20, 26), root);
    choose->setObjectName(QStringLiteral("lbChoose"));
    choose->setText(QStringLiteral("请选择购电的用户："));
    auto* notice = new pf::Label(QRectF(10, 90, W - 20, 40), root);
    notice->setObjectName(QStringLiteral("lbTip"));
    notice->setTextColor(QColor(25, 173, 158));
    notice->setFont(pf::systemFont(14));
    notice->setNumberOfLines(2);
    notice->setText(QStringLiteral("注：智能电表用户均可使用“手机读写卡器”，选择“读卡器读卡购电”功能实现网上购电。"));
    lbNotice_ = new pf::Label(QRectF(0, 150, W, 30), root);
    lbNotice_->setObjectName(QStringLiteral("lbNotice"));
    lbNotice_->setTextColor(Qt::red);

    // The table reaches down to 141 above the bottom, which leaves room for the three 40-high
    // buttons at H-140, H-95 and H-50.
    constable_ = new pf::TableView(QRectF(0, 130, W, H - 271));
    constable_->setObjectName(QStringLiteral("constable"));
    pf::setTag(constable_, kTableTag);
    constable_->setRowHeight(80);
    constable_->setDataSource(this);
    constable_->setDelegate(this);
    constable_->setKeepsSelection(true); // the chosen customer number stays marked
    pf::addSubview(root, constable_);

    btnBeginBuy_ = actionButton("btnBeginBuy", H - 140, kBeginTitle);
    btnBeginBuy_->onTouchUpInside(this, [this] { BeginBuy(); });
    btnCheck_ = actionButton("btnCheck", H - 95, QStringLiteral("读卡器读卡购电"));
    btnCheck_->onTouchUpInside(this, [this] { CheckDevice(); });
    btnBXK_ = actionButton("btnBXK", H - 50, QStringLiteral("已购电，直接写卡"));
    btnBXK_->setTitleColor(QColor(51, 51, 51));
    btnBXK_->setBackgroundImage(pf::Image::named(QStringLiteral("graybtnbg.png")));
    pf::setBackgroundColor(btnBXK_, QColor(225, 225, 225));
    btnBXK_->onTouchUpInside(this, [this] { WriteCard(); });
}

pf::Button* QXBuyViewController::actionButton(const char* name, double y, const QString& title) {
    auto* button = new pf::Button(QRectF(20, y, pf::Screen::width() - 40, 40), view());
    button->setObjectName(QLatin1String(name));
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    pf::setBackgroundColor(button, AppDelegate::App()->getsetColor());
    pf::Layer::of(button)->setCornerRadius(5);
    return button;
}

void QXBuyViewController::paint(pf::Button* button, bool enabled) {
    button->setEnabled(enabled);
    // A disabled button is grey; an enabled one takes the application color.
    pf::setBackgroundColor(button, enabled ? AppDelegate::App()->getsetColor() : kGrey);
}

void QXBuyViewController::viewDidAppear(bool animated) {
    QXBaseTabItemViewController::viewDidAppear(animated);
    // The two upper buttons take the current application color on every appearance; selectFirstRow
    // then repaints all three for the chosen row.
    pf::setBackgroundColor(btnBeginBuy_, AppDelegate::App()->getsetColor());
    pf::setBackgroundColor(btnCheck_, AppDelegate::App()->getsetColor());
    selectFirstRow();
    // The bound list is asked for anew each time the screen appears, and its reply reloads the
    // table through SuccessRequest.
    requestype_ = BoundList;
    dao_->RequestBindings(AppDelegate::App()->sessionKey());
}

void QXBuyViewController::loadList() { listData_ = QXBoundConsRecords::load(*dao_); }

void QXBuyViewController::selectFirstRow() {
    if (listData_.isEmpty()) return;
    // The table's mark and the buttons both follow the first row. With an empty list nothing is
    // selected, and tableSelectIdx_ keeps its earlier value.
    constable_->selectRowAtIndexPath({0, 0});
    chooseRow(0);
}

void QXBuyViewController::leftButtonClick(pf::Button*) {
    AppDelegate::App()->viewChange(QStringLiteral("id_RootViewController"), QVariant(), true, QXPageHub::kPush,
                                   QXPageHub::kFromRight, QXPageHub::kDuration, this);
}

// --- table ------------------------------------------------------------------------------

pf::TableViewCell* QXBuyViewController::cellForRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) {
    auto* cell = new QXBuyElecTableViewCell;
    // Rows are made anew on each request and named by row so they can be looked up.
    cell->setObjectName(QStringLiteral("consRow%1").arg(indexPath.row));
    cell->setUser(listData_.at(indexPath.row));
    return cell;
}

double QXBuyViewController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) {
    // Out-of-range rows get zero height; otherwise the hidden measuring cell is laid out for that
    // customer and its height is read.
    if (indexPath.row < 0 || indexPath.row >= listData_.size()) return 0;
    measure_->setUser(listData_.at(indexPath.row));
    return measure_->cheight();
}

void QXBuyViewController::didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) {
    chooseRow(indexPath.row);
}

void QXBuyViewController::chooseRow(int row) {
    if (row < 0 || row >= listData_.size()) return;
    tableSelectIdx_ = row;
    // The title is reset first, so a row that earlier turned the button into the apply button does
    // not keep that title.
    btnBeginBuy_->setTitle(kBeginTitle);
    const QXUserConsRela& cons = listData_.at(row);
    const QString mode = cons.PREPAYMODE();
    // Modes 01, 02 and 06 turn all three buttons on; request state "support" turns the first
    // button into the apply button, and any state other than 03 disables it. Mode 03 can use only
    // the card buttons, and modes 04 and 05 only the first button. Any other mode leaves the
    // buttons as the last row painted them.
    if (oneOf(mode, {"01", "02", "06"})) {
        paint(btnBeginBuy_, true);
        paint(btnCheck_, true);
        paint(btnBXK_, true);
        if (cons.REQUESTSATES() == QLatin1String("support")) btnBeginBuy_->setTitle(kApplyTitle);
        else if (cons.REQUESTSATES() != QLatin1String("03")) paint(btnBeginBuy_, false);
    } else if (mode == QLatin1String("03")) {
        paint(btnBeginBuy_, false);
        paint(btnCheck_, true);
        paint(btnBXK_, true);
    } else if (oneOf(mode, {"04", "05"})) {
        paint(btnBeginBuy_, true);
        paint(btnCheck_, false);
        paint(btnBXK_, false);
    }
}

const QXUserConsRela* QXBuyViewController::chosen() const {
    // Null when nothing is chosen, or when the list has shrunk below the chosen index.
    if (tableSelectIdx_ < 0 || tableSelectIdx_ >= listData_.size()) return nullptr;
    return &listData_.at(tableSelectIdx_);
}

// --- actions ----------------------------------------------------------------------------

void QXBuyViewController::BeginBuy() {
    // The button's title, set by chooseRow, decides between applying and buying.
    if (btnBeginBuy_->title() == kApplyTitle) {
        requestNetBuyCheck();
        return;
    }
    const QXUserConsRela* cons = chosen();
    if (!cons) {
        FailAlertView(QStringLiteral("请选择要购电的用户!"));
        return;
    }
    const QString mode = cons->PREPAYMODE();
    // Modes 01, 02 and 06 may buy directly only with request state 03, and then pass the
    // purchase-state check first; modes 04 and 05 go straight to the payment screen.
    if (oneOf(mode, {"01", "02", "06"})) {
        if (cons->REQUESTSATES() != QLatin1String("03")) {
            FailAlertView(QStringLiteral("您选择的用户不支持直接购电，需要使用“移动读写卡器读卡购电。”"));
            return;
        }
        // isHasCard_ is cleared before CreateBuyArray runs, since the parameters read it.
        isHasCard_ = false;
        buyCons_ = *cons;
        GetConsBuyState();
    } else if (oneOf(mode, {"04", "05"})) {
        isHasCard_ = false;
        buyCons_ = *cons;
        ShowBuyDialog(CreateBuyArray(buyCons_));
    } else {
        FailAlertView(QStringLiteral("您选择的用户不支持直接购电，需要使用“移动读写卡器读卡购电。"));
    }
}

void QXBuyViewController::requestNetBuyCheck() {
    const QXUserConsRela* cons = chosen();
    if (!cons) {
        FailAlertView(QStringLiteral("获取选择用户异常"));
        return;
    }
    requestype_ = NetBuyCheck;
    // requestype_ is set before the request, so SuccessRequest sends the reply to
    // netBuyCheckReply.
    request_->RequestDataWithSessionKey(
        QXNetRequest::restBase() + QStringLiteral("newbusi/buyreq/") + QXNetRequest::pathSegment(cons->CONSNO()),
        AppDelegate::App()->sessionKey());
}

void QXBuyViewController::netBuyCheckReply(const QByteArray& data) {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    // A reply that does not parse, or has no result, counts as failed; the result is compared with
    // "succeed" regardless of case.
    const QString result = doc.isValid() ? doc.textAt(QStringLiteral("//result")).value_or(QString()) : QString();
    if (result.toLower() != QLatin1String("succeed")) {
        // The server's info text is shown when present, else a default message.
        const auto info = doc.isValid() ? doc.textAt(QStringLiteral("//info")) : std::nullopt;
        FailAlertView(info.value_or(QStringLiteral("用户申请验证失败")));
        return;
    }
    const QXUserConsRela* cons = chosen();
    // The chosen row is read again when the reply comes; if there is none, nothing happens.
    if (!cons) return;
    if (!applyFormMaker()) {
        qDebug() << "online purchase may be applied for, but no application form is installed";
        return;
    }
    // The maker may return null, and then no form is shown.
    if (pf::ViewController* form = applyFormMaker()(*cons, delegate())) presentViewController(form, true);
}

void QXBuyViewController::CheckDevice() {
    const QXUserConsRela* cons = chosen();
    if (!cons) return;
    buyCons_ = *cons;
    requestype_ = CardBinding;
    request_->RequestDataWithSessionKey(QXNetRequest::restBase() + QStringLiteral("conscardbinding/") +
                                            QXNetRequest::pathSegment(cons->CONSNO()),
                                        AppDelegate::App()->sessionKey());
}

void QXBuyViewController::cardBindingReply(const QByteArray& data) {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    const auto result = doc.isValid() ? doc.textAt(QStringLiteral("//result")) : std::nullopt;
    // A number already bound goes straight to the state check; any other answer, a parse failure
    // included, reads the number from the card reader.
    if (result && *result == QLatin1String("consnohasbinded")) GetConsBuyState();
    else readConsNoFromDevice();
}

void QXBuyViewController::WriteCard() {
    const QXUserConsRela* cons = chosen();
    if (!cons) {
        FailAlertView(QStringLiteral("请选择要写卡的用户，如未绑定，请先绑定用户!"));
        return;
    }
    // Modes 04 and 05 get no action here, in line with chooseRow disabling this button for them.
    if (oneOf(cons->PREPAYMODE(), {"04", "05"})) return;
    ShowBuyDialog(QXPurchaseParameters::cardOnly(*cons));
}

void QXBuyViewController::ShowBuyDialog(const QStringList& array) {
    // The array goes as the page parameters; the payment page's registration passes them to
    // setWapParameters.
    AppDelegate::App()->viewChange(QStringLiteral("id_QXBuyWapViewController"), array, true, QXPageHub::kPush,
                                   QXPageHub::kFromLeft, QXPageHub::kDuration, this);
}

// --- replies ----------------------------------------------------------------------------

void QXBuyViewController::SuccessRequest(const QByteArray& data) {
    // The loading display ends for every reply before the reply is routed by its request kind.
    ViewDidFinishLoad();
    switch (requestype_) {
    case BoundList:
        loadList();
        constable_->reloadData();
        selectFirstRow();
        break;
    case CardBinding: cardBindingReply(data); break;
    case NetBuyCheck: netBuyCheckReply(data); break;
    default: break;
    }
}

void QXBuyViewController::FailedRequest(const QString& error) {
    QXBaseTabItemViewController::FailedRequest(error);
    // A failed request also removes the state overlay if one is shown.
    hideStateOverlay();
}

// --- the card read of this screen -------------------------------------------------------

void QXBuyViewController::readConsNoFromDevice() {
    // The reader is detected as a headset; without one nothing is sent.
    if (!ahelper_->hasHeadset()) {
        FailAlertView(QStringLiteral("您还没有插入读写卡器，\n请先插入移动读写卡器。\n如需帮助，请查看“我的”中的读写卡器使用说明。"));
        return;
    }
    // When QXCardReaderStart reports the reader not ready, the read is abandoned here.
    if (!QXCardReaderStart::ready(*vcHelper_, parser_)) return;
    // The request creator is made once and kept; its org code and channel are set only then.
    if (!reqStringCreater_) {
        reqStringCreater_ = std::make_unique<QXRequestFileCreator>();
        reqStringCreater_->OrgCode = QLatin1String(kOrgCode);
        reqStringCreater_->ChargeChannel = QStringLiteral("103");
    }
    // A pass starts from nothing read: no file of an earlier card can reach its record.
    reqStringCreater_->ParmeterFile.clear();
    reqStringCreater_->MoneyFile.clear();
    reqStringCreater_->FeeFile.clear();
    reqStringCreater_->ReturnFile.clear();
    // reading_ gates every reply: one that arrives after the read has ended is dropped.
    reading_ = true;
    BeginRequest();
    // Commands run 0, 1, 6, 2, 7: the reply to 1 is the parameter file, to 6 the money file, to 2
    // the fee file, and to 7 the return file.
    sendCommand(0);
}

void QXBuyViewController::sendCommand(int number) {
    currentCommand_ = number;
    vcHelper_->SendCommand(parser_.GetCommand(number), QXVoiceParser::kReadCommandBytes);
}

void QXBuyViewController::sendData(const std::optional<QByteArray>& data) {
    if (!reading_) return;
    // An empty optional means the exchange with the reader failed.
    if (!data) {
        readFailed();
        return;
    }
    const QString hex = QXVoiceParser::hexRepresentationNSData(*data);
    // The reply is handled only after QXVoiceCommHelper::kResendDelay, with its hex text captured
    // by value.
    pf::Timer::singleShot(this, QXVoiceCommHelper::kResendDelay, [this, hex] { cardReply(hex); });
}

void QXBuyViewController::cardReply(const QString& hex) {
    if (!reading_) return;
    switch (currentCommand_) {
    // The reply to command 0 is not used; it only leads on to command 1.
    case 0: sendCommand(1); break;
    case 1:
        if (hex.size() < kMinParameterDigits) {
            readFailed();
            return;
        }
        // If the card belongs to the customer already being bought for, the read stops and the
        // customer is asked to confirm. Otherwise all four files are read and sent as a 41 record.
        readConsNo_ = QXRequestFileCreator::consNoOf(hex);
        if (readConsNo_ == buyCons_.CONSNO()) {
            reading_ = false;
            ViewDidFinishLoad();
            pf::AlertView::show(QStringLiteral("提示信息"),
                                QStringLiteral("您插入购电卡用电户号为：%1\n你确认为该户号购电吗？").arg(readConsNo_),
                                {QStringLiteral("取消"), QStringLiteral("确定")}, this,
                                [this](int index) { confirmCard(index); });
            return;
        }
        reqStringCreater_->ParmeterFile = hex;
        sendCommand(6);
        break;
    case 6:
        reqStringCreater_->MoneyFile = hex;
        sendCommand(2);
        break;
    case 2:
        reqStringCreater_->FeeFile = hex;
        sendCommand(7);
        break;
    case 7:
        reading_ = false;
        ViewDidFinishLoad();
        reqStringCreater_->ReturnFile = hex;
        // OrgNo comes from the chosen customer, not from the card.
        reqStringCreater_->OrgNo = buyCons_.getBuyOrgNO();
        sendToCardService(reqStringCreater_->Create41File());
        break;
    default: break;
    }
}

void QXBuyViewController::readFailed() {
    reading_ = false;
    ViewDidFinishLoad();
    FailAlertView(kReadFailed);
}

void QXBuyViewController::confirmCard(int buttonIndex) {
    // Index 1 is the confirm button; cancel ends the flow with nothing shown.
    if (buttonIndex != 1) return;
    isHasCard_ = true;
    // The card's number must be one of the bound customers; the matching customer becomes buyCons_
    // and goes to the state check.
    for (const QXUserConsRela& cons : listData_) {
        if (cons.CONSNO() != readConsNo_) continue;
        buyCons_ = cons;
        GetConsBuyState();
        return;
    }
    FailAlertView(QStringLiteral("该用电卡的用电户号未绑定你的注册帐号，请在“我的信息”中绑定该户号后再读卡购电，谢谢！"));
}

// --- purchase state -----------------------------------------------------------------------

void QXBuyViewController::GetConsBuyState() {
    sendToCardService(Create22File(buyCons_.CONSNO(), buyCons_.getBuyOrgNO(), QLatin1String(kOrgCode)));
}

void QXBuyViewController::sendToCardService(const QString& record) {
    // showStateOverlay returns early when an overlay is already shown, so repeated checks do not
    // stack covers.
    showStateOverlay();
    requestype_ = Record;
    exchange_->send(
        record, AppDelegate::App()->sessionKey(), [this](const QStringList& items) { stateAnswer(items); },
        [this](QXCardWritingExchange::Stop reason) { stateStopped(int(reason)); });
}

void QXBuyViewController::stateStopped(int reason) {
    // The request layer has told the customer about a lost connection already.
    if (QXCardWritingExchange::Stop(reason) == QXCardWritingExchange::Stop::Transport) hideStateOverlay();
    else endState(kStateFailed);
}

void QXBuyViewController::stateAnswer(const QStringList& items) {
    // An answer of ten or more items carries a customer number at index 6. If it matches buyCons_,
    // the state check is sent again; otherwise the card and the chosen customer differ.
    if (items.size() >= kStateAnswerItems) {
        if (items.at(6) == buyCons_.CONSNO()) {
            GetConsBuyState();
            return;
        }
        endState(QStringLiteral("该用电卡与您选择的用户号不匹配，请确认购电卡和您选择的用户号是否对应并重试！"));
        return;
    }
    if (items.size() < 2) {
        endState(QStringLiteral("请求数据失败！"));
        return;
    }
    // State 0 goes on. With state -1, an error number above kUnfinishedRemoteTopUp also goes on, a
    // number below it or one that does not parse fails with that number, and exactly that number
    // fails with the top-up message. Example: "-1","90" goes on; "-1","12" fails with error 12.
    const QString state = items.at(0);
    bool goesOn = state == QLatin1String("0");
    if (state == QLatin1String("-1")) {
        bool ok = false;
        const int error = items.at(1).trimmed().toInt(&ok);
        if (!ok || error < kUnfinishedRemoteTopUp) {
            endState(QStringLiteral("查询购电信息失败，错误号：%1").arg(items.at(1)));
            return;
        }
        if (error == kUnfinishedRemoteTopUp) {
            endState(QStringLiteral("您还有一笔远程下发失败的购电记录，请先补写购电卡后再进行网上购电，详情请咨询：96789."));
            return;
        }
        goesOn = true;
    }
    // Any other state, such as "1", ends with the unknown-error message.
    if (!goesOn) {
        endState(QStringLiteral("未知错误，暂时无法为您购电！"));
        return;
    }
    // The overlay is removed before the payment screen opens.
    hideStateOverlay();
    ShowBuyDialog(CreateBuyArray(buyCons_));
}

void QXBuyViewController::endState(const QString& message) {
    hideStateOverlay();
    FailAlertView(message);
}

void QXBuyViewController::showStateOverlay() {
    QWidget* root = view();
    if (pf::viewWithTag(root, kStateOverlayTag)) return;
    const double W = pf::Screen::width(), H = pf::Screen::height();
    // The cover spans the screen bounds and is added to the root view last, so it lies over the
    // list and the buttons.
    auto* cover = new pf::View(pf::Screen::bounds());
    cover->setObjectName(QStringLiteral("stateOverlay"));
    pf::setTag(cover, kStateOverlayTag);
    pf::setBackgroundColor(cover, QColor(0, 0, 0, 128));
    pf::Layer::of(cover)->setBorderWidth(2);
    // The list shows through the cover: the spinner and its text get a darker plate of
    // their own so that the text is never read over the rows' texts.
    const QString text = QStringLiteral("用户购电状态检查中...");
    const QFont font = pf::systemFont(14);
    // The plate is the text's width plus 16 on each side and is centered. It runs from 32 above
    // the middle to 52 below it, so it encloses the spinner (20 above to 20 below) and the text
    // (20 to 40 below).
    const double plateWidth = QFontMetricsF(font).horizontalAdvance(text) + 32;
    auto* plate = new pf::View(QRectF((W - plateWidth) / 2, H / 2 - 32, plateWidth, 84), cover);
    plate->setObjectName(QStringLiteral("stateOverlayPlate"));
    pf::setBackgroundColor(plate, QColor(0, 0, 0, 166));
    pf::Layer::of(plate)->setCornerRadius(8);
    auto* spinner = new pf::ActivityIndicator(QRectF(W / 2 - 20, H / 2 - 20, 40, 40), pf::ActivityIndicator::Style::White, cover);
    spinner->startAnimating();
    auto* label = new pf::Label(QRectF(0, H / 2 + 20, W, 20), cover);
    label->setObjectName(QStringLiteral("stateOverlayText"));
    label->setTextColor(Qt::white);
    label->setFont(font);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(text);
    pf::addSubview(root, cover);
}

void QXBuyViewController::hideStateOverlay() {
    while (QWidget* cover = pf::viewWithTag(view(), kStateOverlayTag)) pf::removeFromSuperview(cover);
}
