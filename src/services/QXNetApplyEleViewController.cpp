/*
 * Shows the customer numbers bound to the session's account and lets a row's apply button start an
 * online-purchase application. The DAO and the network request both report to this controller as
 * their delegate, so requestTypeid_ records which request is outstanding and tells SuccessRequest
 * and FailedRequest how to read the answer. The list is read again from the DAO on every
 * appearance; a check sends the chosen row's number, keeps the row in currentChoseTableViewCellid_
 * until the reply, and on a reply with no refusal presents the application form for that row.
 */
#include "QXNetApplyEleViewController.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "IndexPath.h"
#include "Label.h"
#include "QXServiceHeader.h"
#include "QXApplyNetBuyElecQXViewController.h"
#include "QXBindingConsTableViewCell.h"
#include "QXBoundConsRecords.h"
#include "QXNetBuyCheck.h"
#include "QXNetBuyCheckReply.h"
#include "QXNetRequest.h"
#include "QXPageHub.h"
#include "QXQxUserDAO.h"
#include "QXTool.h"
#include "QXXmlDocument.h"
#include "QXSessionExpiry.h"
#include "QXWaitingOverlay.h"
#include "Screen.h"
#include "TableView.h"
#include "View.h"

QXNetApplyEleViewController::QXNetApplyEleViewController(QObject* parent) : pf::ViewController(parent) {}

QXNetApplyEleViewController::~QXNetApplyEleViewController() = default;

void QXNetApplyEleViewController::viewDidLoad() {
    QWidget* root = view();
    root->setObjectName(QStringLiteral("QXNetApplyEleViewController"));
    pf::setBackgroundColor(root, QColor(236, 236, 236));
    const double w = pf::Screen::width(), h = pf::Screen::height();
    view_backview_ = QXServiceHeader::make(root, QStringLiteral("网上购电申请"), this, [this] { backToPre(); });

    dao_ = new QXQxUserDAO(this);
    dao_->setDelegate(this);
    request_ = new QXNetRequest(this);
    request_->setDelegate(this);
    // Without a session key the list starts empty; the bindings are still asked for in
    // viewDidAppear.
    if (!AppDelegate::App()->sessionKey().isEmpty()) loadRecords();
    table_ = new pf::TableView(QRectF(0, 64, w, h - 64));
    table_->setObjectName(QStringLiteral("tb_constableview"));
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->setTableFooterView(new pf::View(QRectF()));
    pf::addSubview(root, table_);
}

void QXNetApplyEleViewController::loadRecords() { listData_ = QXBoundConsRecords::load(*dao_); }

void QXNetApplyEleViewController::viewDidAppear(bool) {
    pf::setBackgroundColor(view_backview_, AppDelegate::App()->getsetColor());
    // Set before the request, so its reply is read as the bound list rather than as a check.
    requestTypeid_ = List;
    dao_->RequestBindings(AppDelegate::App()->sessionKey());
}

void QXNetApplyEleViewController::backToPre() {
    AppDelegate::App()->viewChange(QStringLiteral("id_QXBusinessListViewController"), QVariant(), true,
                                   QString::fromLatin1(QXPageHub::kPush), QString::fromLatin1(QXPageHub::kFromRight),
                                   QXPageHub::kDuration, this);
}

void QXNetApplyEleViewController::FailAlertView(const QString& message) { QXTool::FailAlertView(message); }

void QXNetApplyEleViewController::ApplyNetBuyEle(pf::Button* sender) { beforeNetApplyCharge(sender); }

void QXNetApplyEleViewController::beforeNetApplyCharge(pf::Button* sender) {
    // With no row found for the button within the current list, no check is sent and the earlier
    // choice stays.
    const auto row = QXNetBuyCheck::pressedRow(sender, listData_.size());
    if (!row) return;
    // Kept because the check's reply arrives later and jumptoApplyNetBuyView presents the form for
    // this row.
    currentChoseTableViewCellid_ = *row;
    requestTypeid_ = NetBuyCheck;
    QXNetBuyCheck::send(*request_, listData_.at(*row).CONSNO(), false);
}

void QXNetApplyEleViewController::jumptoApplyNetBuyView() {
    // The list may have been read again between the check and its reply; the row must still lie
    // within it before at() is called.
    if (!QXNetBuyCheck::stillListed(currentChoseTableViewCellid_, listData_.size())) return;
    auto* form = new QXApplyNetBuyElecQXViewController;
    form->setCurrentUser(listData_.at(currentChoseTableViewCellid_));
    presentViewController(form, true);
}

// --- replies ----------------------------------------------------------------------------

void QXNetApplyEleViewController::BeginRequest() {
    QXWaitingOverlay::show(view(), {.borderWidth = 2, .masksToBounds = true});
}

void QXNetApplyEleViewController::ViewDidFinishLoad() { QXWaitingOverlay::hide(view()); }

// A check that met a lost connection says so in the pages' one wording; an empty answer
// is told like an unreadable one.
void QXNetApplyEleViewController::FailedRequest(const QString& error) {
    ViewDidFinishLoad();
    // A failed list request shows nothing; only a failed check is told.
    if (requestTypeid_ != NetBuyCheck) return;
    if (error == QLatin1String("0")) return FailAlertView(QString::fromUtf8(QXTool::kNetworkFailureText));
    if (const auto refusal = QXNetBuyCheckReply::refusal(QByteArray())) FailAlertView(*refusal);
}

void QXNetApplyEleViewController::SuccessRequest(const QByteArray& data) {
    ViewDidFinishLoad();
    // The list is read again from the DAO, not from the reply's bytes, and the table redrawn from
    // it.
    if (requestTypeid_ == List) {
        loadRecords();
        table_->reloadData();
    } else if (requestTypeid_ == NetBuyCheck) {
        const QXXmlDocument doc = QXXmlDocument::parse(data);
        // An expired session is handled first and ends the reply. An unreadable document falls
        // through to the refusal reading.
        if (doc.isValid() && QXSessionExpiry::expireFullyOn(doc.textAt(QStringLiteral("//result")).value_or(QString()), this))
            return;
        if (const auto refusal = QXNetBuyCheckReply::refusal(data)) FailAlertView(*refusal);
        else jumptoApplyNetBuyView();
    }
}

// --- table ------------------------------------------------------------------------------

pf::TableViewCell* QXNetApplyEleViewController::cellForRowAtIndexPath(pf::TableView*, const pf::IndexPath& ip) {
    // A new cell is made for every row; the identifier is passed but no cell is dequeued.
    auto* cell = new QXBindingConsTableViewCell(pf::TableViewCell::Style::Default, QStringLiteral("HlSimpleTableIdentifier"));
    cell->setUser(listData_.at(ip.row));
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    // The button is wired only where the cell asks for one. Its tag is set to the row, and the tap
    // hands the button itself to ApplyNetBuyEle.
    if (cell->isNeedAddApplyButton() && cell->ApplyNetBuyElec()) {
        pf::Button* button = cell->ApplyNetBuyElec();
        pf::setTag(button, ip.row);
        button->onTouchUpInside(this, [this, button] { ApplyNetBuyEle(button); });
    }
    return cell;
}

double QXNetApplyEleViewController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& ip) {
    // A throwaway cell filled with the same record measures the height, so it matches the cell
    // cellForRowAtIndexPath builds.
    QXBindingConsTableViewCell measure(pf::TableViewCell::Style::Default, QStringLiteral("HlSimpleTableIdentifier"));
    measure.setUser(listData_.at(ip.row));
    return measure.cheight();
}
