/*
 * Runs the bound-number page. viewDidLoad builds the header, the hint panel and the table, then
 * creates the data-access object and the page's own request, both reporting back here. Every
 * appearance lays the page out again and asks for the binding list. requestTypeid_ records which
 * request is pending, so the shared reply callbacks can route each reply. List replies re-read the
 * stored rows, unbind replies are matched against known words, and online-purchase check replies
 * either show a refusal or open the installed application form.
 */
#include "QXConsBindingViewController.h"
#include "QXNetBuyCheck.h"
#include "QXNetBuyCheckReply.h"
#include <QLoggingCategory>
#include "AlertView.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "LongPressGestureRecognizer.h"
#include "QXAccountHeader.h"
#include "QXAccountNavigation.h"
#include "QXAccountViews.h"
#include "QXBindingConsTableViewCell.h"
#include "QXBoundConsRecords.h"
#include "QXNetRequest.h"
#include "QXQxUserDAO.h"
#include "QXSessionExpiry.h"
#include "QXTool.h"
#include "QXWaitingOverlay.h"
#include "QXXmlDocument.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"

Q_DECLARE_LOGGING_CATEGORY(lcAccount)

namespace {
using V = QXAccountViews;

constexpr double kMiddleY = QXAccountHeader::kHeight;
constexpr double kMiddleHeight = 104;

// A function-local static, so every page instance shares one maker; it stays empty until
// setApplyFormMaker is called.
QXConsBindingViewController::ApplyFormMaker& applyFormMaker() {
    static QXConsBindingViewController::ApplyFormMaker maker;
    return maker;
}
} // namespace

void QXConsBindingViewController::setApplyFormMaker(ApplyFormMaker maker) { applyFormMaker() = std::move(maker); }

QXConsBindingViewController::QXConsBindingViewController(QObject* parent) : pf::ViewController(parent) {}

QXConsBindingViewController::~QXConsBindingViewController() = default;

// --- views ----------------------------------------------------------------------------

void QXConsBindingViewController::viewDidLoad() {
    buildViews();
    initDefaultValues();
    initParams();
    // The data source is set only after initParams has read the stored rows, so the first
    // reloadData already shows them.
    tbView_->setDataSource(this);
    tbView_->setDelegate(this);
    auto* press = new pf::LongPressGestureRecognizer(tbView_, [this](pf::GestureRecognizer* g) { handleLongPress(g); });
    press->setMinimumPressDuration(kLongPressSeconds);
    // An empty footer: no lines under the last row.
    tbView_->setTableFooterView(new pf::View(QRectF()));
    tbView_->reloadData();
}

void QXConsBindingViewController::buildViews() {
    QWidget* root = view();
    pf::setBackgroundColor(root, QColor(236, 236, 236));
    const double w = pf::Screen::width(), h = pf::Screen::height();

    header_ = std::make_unique<QXAccountHeader>(
        root, QXAccountHeader::Names{"view_headerpanel", "lb_header_title", "img_headerback", "btn_headerback"},
        QStringLiteral("户号管理"));
    header_->back()->onTouchUpInside(this, [this] { backToMain(); });

    view_middlepanel_ = V::view(root, "view_middlepanel", QRectF(0, kMiddleY, w, kMiddleHeight));
    pf::setBackgroundColor(view_middlepanel_, Qt::white);
    pf::Label* title = V::label(view_middlepanel_, "lb_msg1", QRectF(10, 8, w - 120, 28), QStringLiteral("已绑定的用电户号"), 16);
    title->setFont(pf::boldSystemFont(16));
    btn_addcons_ = V::button(view_middlepanel_, "btn_addcons", QRectF(w - 100, 8, 90, 28), QStringLiteral("+ 添加户号"), 14);
    V::paintActionButton(btn_addcons_, 4);
    btn_addcons_->onTouchUpInside(this, [this] { jumptoBindingCons(); });
    // Hint lines are 15 high from y = 42: 42, 57, 72 and 87, so the last one ends at 102, inside
    // the 104-high panel.
    const struct { const char* name; const char* text; } hints[] = {
        {"lb_msg2", "温馨提示："},
        {"lb_msg3", "1. 长按户号可解除绑定；"},
        {"lb_msg4", "2. 每个账号最多可绑定5个用电户号；"},
        {"lb_msg5", "3. 点击“申请”可申请开通网上购电。"},
    };
    double y = 42;
    for (const auto& hint : hints) {
        pf::Label* label = V::label(view_middlepanel_, hint.name, QRectF(10, y, w - 20, 15), QString::fromUtf8(hint.text), 12);
        label->setTextColor(QColor(0x88, 0x88, 0x88));
        y += 15;
    }

    // The table starts right under the header and the middle panel and fills the rest of the
    // screen.
    const double tableY = kMiddleY + kMiddleHeight;
    tbView_ = new pf::TableView(QRectF(0, tableY, w, h - tableY));
    tbView_->setObjectName(QStringLiteral("tbView"));
    pf::addSubview(root, tbView_);
}

void QXConsBindingViewController::initDefaultValues() {
    delIdx_ = -1;
    currentChoseTableViewCellid_ = -1;
}

void QXConsBindingViewController::initParams() {
    cellArray_.clear();
    dao_ = new QXQxUserDAO(this);
    dao_->setDelegate(this);
    request_ = new QXNetRequest(this);
    request_->setDelegate(this);
    // With no session key, the stored rows are not read here and the table starts empty.
    if (AppDelegate::App()->sessionKey().isNull()) return;
    loadRecords();
}

// The records as stored, with their organisations, and one measuring cell each.
void QXConsBindingViewController::loadRecords() {
    // The cells are cleared and rebuilt together with listData_, so both always hold the same
    // count that heightForRowAtIndexPath indexes.
    cellArray_.clear();
    listData_ = QXBoundConsRecords::load(*dao_);
    for (qsizetype i = 0; i < listData_.size(); ++i)
        cellArray_.push_back(std::make_unique<QXBindingConsTableViewCell>(pf::TableViewCell::Style::Default,
                                                                          QLatin1String(kCellIdentifier)));
}

void QXConsBindingViewController::viewDidAppear(bool) {
    initView();
    requestbangdingConsg();
}

void QXConsBindingViewController::initView() {
    const double w = pf::Screen::width(), h = pf::Screen::height();
    // Widths are taken from the current screen on every appearance; the y positions set in
    // buildViews are kept.
    header_->layout();
    header_->applySkin();
    V::paintActionButton(btn_addcons_, 4);
    pf::setFrame(view_middlepanel_, QRectF(0, pf::y(view_middlepanel_), w, pf::height(view_middlepanel_)));
    pf::setFrame(tbView_, QRectF(pf::x(tbView_), pf::y(tbView_), w, h - pf::y(tbView_)));
}

void QXConsBindingViewController::requestbangdingConsg() {
    // The type is set before the request goes out, so its reply is handled as a list reply.
    requestTypeid_ = List;
    dao_->RequestBindings(AppDelegate::App()->sessionKey());
}

// --- table ----------------------------------------------------------------------------

int QXConsBindingViewController::numberOfRowsInSection(pf::TableView*, int) { return int(listData_.size()); }

pf::TableViewCell* QXConsBindingViewController::cellForRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) {
    // A fresh cell is made for every row. The apply button's tag holds the row index, which
    // beforeNetApplyCharge reads back.
    auto* cell = new QXBindingConsTableViewCell(pf::TableViewCell::Style::Default, QLatin1String(kCellIdentifier));
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::Blue);
    cell->setUser(listData_.at(indexPath.row));
    if (cell->isNeedAddApplyButton()) {
        pf::Button* apply = cell->ApplyNetBuyElec();
        pf::setTag(apply, indexPath.row);
        apply->onTouchUpInside(this, [this, apply] { ApplyNetBuyEle(apply); });
    }
    return cell;
}

double QXConsBindingViewController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) {
    const auto row = std::size_t(indexPath.row);
    // A row outside either list gets height 0 rather than indexing past the end.
    if (row >= cellArray_.size() || indexPath.row >= listData_.size()) return 0;
    // The measuring cell is filled with the record first, because its height depends on the
    // record's content.
    cellArray_[row]->setUser(listData_.at(indexPath.row));
    return cellArray_[row]->cheight();
}

// --- actions --------------------------------------------------------------------------

void QXConsBindingViewController::FailAlertView(const QString& message) { QXTool::FailAlertView(message); }

void QXConsBindingViewController::jumptoBindingCons() {
    // Example: with 5 numbers bound, the binding page is refused.
    if (listData_.size() >= kMaxBound) {
        FailAlertView(QStringLiteral("已达到最大绑定用户数量。"));
        return;
    }
    QXAccountNavigation::show(QStringLiteral("id_QXNewBindingConsViewController"), QXAccountNavigation::From::Left, this);
}

void QXConsBindingViewController::backToMain() {
    QXAccountNavigation::show(QStringLiteral("id_RootViewController"), QXAccountNavigation::From::Right, this);
}

// The recogniser calls on its start, moves and end: one confirmation at a time.
void QXConsBindingViewController::handleLongPress(pf::GestureRecognizer* recognizer) {
    const auto row = tbView_->indexPathForRowAtPoint(recognizer->locationInView(tbView_));
    // The recogniser fires again as the press moves and ends. While delIdx_ is not -1 a
    // confirmation is already open, and a press outside any row is ignored.
    if (!row || delIdx_ != -1) return;
    delIdx_ = row->row;
    pf::AlertView::show(QStringLiteral("删除提示"), QStringLiteral("您确定要解除绑定吗？"),
                        {QStringLiteral("取消"), QStringLiteral("确定")}, this,
                        [this](int index) { alertView(nullptr, index); });
}

void QXConsBindingViewController::alertView(pf::AlertView*, int buttonIndex) {
    // delIdx_ goes back to -1 whichever button was chosen, so the next long press can ask again.
    // Only index 1, "确定", unbinds.
    const qint64 row = std::exchange(delIdx_, -1);
    // The row is checked again because the list may have been reloaded while the alert was open.
    if (buttonIndex != 1 || row < 0 || row >= listData_.size()) return;
    requestTypeid_ = Unbind;
    dao_->RemoveBindings(AppDelegate::App()->sessionKey(), listData_.at(row).CONSNO());
}

void QXConsBindingViewController::ApplyNetBuyEle(pf::Button* sender) { beforeNetApplyCharge(sender); }

void QXConsBindingViewController::beforeNetApplyCharge(pf::Button* sender) {
    const auto row = QXNetBuyCheck::pressedRow(sender, listData_.size());
    if (!row) return;
    // The row is remembered for jumptoApplyNetBuyView, which runs only when the check reply
    // arrives.
    currentChoseTableViewCellid_ = *row;
    requestTypeid_ = NetBuyCheck;
    QXNetBuyCheck::send(*request_, listData_.at(*row).CONSNO());
}

void QXConsBindingViewController::jumptoApplyNetBuyView() {
    // The remembered row must still be inside the list, which may have been reloaded since the
    // check was sent.
    if (!QXNetBuyCheck::stillListed(currentChoseTableViewCellid_, listData_.size())) return;
    const ApplyFormMaker& maker = applyFormMaker();
    if (!maker) {
        qCWarning(lcAccount) << "online purchase allowed, but no application form is installed";
        return;
    }
    // A maker that returns null presents nothing.
    if (pf::ViewController* form = maker(listData_.at(currentChoseTableViewCellid_), delegate_.get()))
        presentViewController(form, true);
}

// --- replies --------------------------------------------------------------------------

void QXConsBindingViewController::BeginRequest() {
    QXWaitingOverlay::show(view(), {.borderWidth = 2, .masksToBounds = true});
}

void QXConsBindingViewController::ViewDidFinishLoad() { QXWaitingOverlay::hide(view()); }

// A list that does not come leaves the stored rows; a failed unbind or check says so.
void QXConsBindingViewController::FailedRequest(const QString& error) {
    ViewDidFinishLoad();
    // The generic unbind message appears only when failureAlerted(error) is false. A failed list
    // request just hides the overlay and leaves the stored rows.
    if (requestTypeid_ == Unbind && !dao_->failureAlerted(error)) FailAlertView(QString::fromUtf8(kUnbindFailure));
    // A failed check is handed on as an empty reply, so QXNetBuyCheckReply picks the message to
    // show.
    if (requestTypeid_ == NetBuyCheck && !request_->failureAlerted(error)) netBuyCheckReply(QByteArray());
}

void QXConsBindingViewController::SuccessRequest(const QByteArray& data) {
    ViewDidFinishLoad();
    switch (requestTypeid_) {
    case List:
        // The data-access object replaced the stored rows when the list came; else they stand.
        showStoredRows();
        break;
    case Unbind: unbindReply(QString::fromUtf8(data)); break;
    case NetBuyCheck: netBuyCheckReply(data); break;
    default: break;
    }
}

void QXConsBindingViewController::unbindReply(const QString& word) {
    static const QHash<QString, QString> kFailures{
        {QStringLiteral("systemerror"), QStringLiteral("系统错误！")},
        {QStringLiteral("consnohasbinded"), QStringLiteral("用户已被绑定！")},
        {QStringLiteral("consnonotexist"), QStringLiteral("您输入的户号不存在或者不是居民用户！")},
        {QStringLiteral("hasmaxcons"),
         QStringLiteral("您绑定的用户数超过系统设定的最大值，请先取消已绑定的用户，再执行绑定操作！")},
    };
    // "succeed" shows the stored rows at once and then asks for the list again.
    if (word == QLatin1String("succeed")) {
        V::alert(QStringLiteral("提示信息"), QStringLiteral("操作成功"));
        showStoredRows(); // the unbound row is gone even when the list request fails
        requestbangdingConsg();
    } else if (word == QLatin1String("opersucced")) {
        requestbangdingConsg();
    } else if (word == QLatin1String("sessionisold")) {
        sessionExpired();
    } else {
        // Any unknown word falls back to the generic "系统错误！".
        FailAlertView(kFailures.value(word, QString::fromUtf8(kUnbindFailure)));
    }
}

void QXConsBindingViewController::showStoredRows() {
    loadRecords();
    tbView_->reloadData();
}

// The key is dead: the session ends here as on the other pages, on the login page.
void QXConsBindingViewController::sessionExpired() {
    // A presented application form is dismissed without animation before the session is expired.
    if (presentedViewController()) dismissViewController(false);
    QXSessionExpiry::expireLocally();
}

void QXConsBindingViewController::netBuyCheckReply(const QByteArray& data) {
    // A refusal is shown as an alert; no refusal opens the application form.
    if (const auto refusal = QXNetBuyCheckReply::refusal(data)) FailAlertView(*refusal);
    else jumptoApplyNetBuyView();
}
