/*
 * Drives the fault-report list page. It builds a table and an empty-state message below the
 * 64-point header, asks the DAO for the list each time the page appears, and turns the reply into
 * one of the Shown states. SuccessRequest and FailedRequest are the DAO's delegate callbacks, and
 * both end in showState. showState switches between rows, the no-reports message, the retry cover
 * and, for a failed reload over rows already listed, an alert. A row tap or the right button hands
 * off to the app's viewChange navigation.
 */
#include "QXFaultRepairViewController.h"
#include "AppDelegate.h"
#include "Button.h"
#include "IndexPath.h"
#include "Label.h"
#include "QXContentHeader.h"
#include "QXFaultRepairDAO.h"
#include "QXFaultRepairListTableViewCell.h"
#include "QXFaultRepairParser.h"
#include "QXLoadRetry.h"
#include "QXPageHub.h"
#include "QXSessionExpiry.h"
#include "QXTool.h"
#include "Screen.h"
#include "TableView.h"
#include "View.h"

QXFaultRepairViewController::QXFaultRepairViewController(QObject* parent) : QXBaseTabItemViewController(parent) {}

QXFaultRepairViewController::~QXFaultRepairViewController() = default;

void QXFaultRepairViewController::viewDidLoad() {
    QXBaseTabItemViewController::viewDidLoad();
    view()->setObjectName(QStringLiteral("QXFaultRepairViewController"));
    pf::setBackgroundColor(view(), Qt::white);
    const double w = pf::Screen::width(), h = pf::Screen::height();
    // Starts below the 64-point header and fills the rest of the screen. The message view and the
    // retry cover use the same rectangle, so they sit where the rows would be.
    tb_faultlist_ = new pf::TableView(QRectF(0, 64, w, h - 64));
    tb_faultlist_->setObjectName(QStringLiteral("tb_faultlist"));
    tb_faultlist_->setDataSource(this);
    tb_faultlist_->setDelegate(this);
    // No separator lines under the last row.
    tb_faultlist_->setTableFooterView(new pf::View(QRectF(0, 0, w, 0)));
    pf::addSubview(view(), tb_faultlist_);

    // Created hidden; showState makes it visible only for NoReports.
    view_messageview_ = new pf::View(QRectF(0, 64, w, h - 64), view());
    view_messageview_->setObjectName(QStringLiteral("view_messageview"));
    lb_message_ = new pf::Label(QRectF(20, 60, w - 40, 50), view_messageview_);
    lb_message_->setObjectName(QStringLiteral("lb_message"));
    lb_message_->setNumberOfLines(2);
    lb_message_->setTextAlignment(Qt::AlignHCenter);
    lb_message_->setTextColor(QColor(120, 120, 120));
    view_messageview_->hide();

    CreateNavTitle(QStringLiteral("故障报修"));
    CreateNavButton(BackButton);
    CreateNavButton(RepairButton);
    rightButton()->setTitleColor(Qt::white); // on the header's skin colour
    // The DAO is created here, so requestList can only run after viewDidLoad has run.
    dao_ = new QXFaultRepairDAO(this);
    dao_->setDelegate(this);
    // On an account change the rows are dropped, and Nothing hides the table, the message and the
    // cover until the next appearance reloads the list.
    connect(AppDelegate::App(), &AppDelegate::accountChanged, this, [this] {
        listData_.clear();
        showState(Shown::Nothing);
    });
}

void QXFaultRepairViewController::viewDidAppear(bool animated) {
    QXBaseTabItemViewController::viewDidAppear(animated);
    // The list is reloaded on every appearance, so it is fetched again after returning from the
    // details page or the new-report form.
    requestList();
}

void QXFaultRepairViewController::requestList() { dao_->requestFaultRepairList(AppDelegate::App()->sessionKey()); }

void QXFaultRepairViewController::SuccessRequest(const QByteArray& data) {
    ViewDidFinishLoad();
    // When the result word marks an expired session and expireFullyOn takes it over (returns
    // true), the page changes nothing further for this reply.
    if (QXSessionExpiry::expireFullyOn(QXFaultRepairParser::ParSerResult(data), this)) return;
    QList<QXFaultRepairInform> reports = QXFaultRepairParser::ParSerData(data);
    // No report and no "succeed": unreadable, refused or expired, not an empty list.
    if (reports.isEmpty() && QXFaultRepairParser::ParSerResult(data) != QLatin1String("succeed")) {
        showState(Shown::LoadFailed);
        return;
    }
    listData_ = std::move(reports);
    // A reply whose result is "succeed" but holds no faults entity shows the no-reports message;
    // any reports show as rows.
    showState(listData_.isEmpty() ? Shown::NoReports : Shown::Rows);
}

void QXFaultRepairViewController::FailedRequest(const QString& error) {
    // The base class handles the error first; the page then shows the failure its own way.
    QXBaseTabItemViewController::FailedRequest(error);
    showState(Shown::LoadFailed);
}

// A failed reload over rows already listed keeps them usable and says it failed; with
// nothing listed, the failure is told as every list of these pages tells it: the
// tap-to-retry cover where the rows would be.
void QXFaultRepairViewController::showState(Shown what) {
    // The account-change handler can call this before the widgets exist, and every branch below
    // touches them.
    if (!isViewLoaded()) return;
    if (what == Shown::LoadFailed && !listData_.isEmpty()) {
        FailAlertView(QString::fromUtf8(QXTool::kNetworkFailureText));
        // Falls through to the Rows branch, so the old list stays visible and is reloaded.
        what = Shown::Rows;
    }
    if (what == Shown::LoadFailed) {
        const double top = 64;
        // A tap on the cover calls requestList again. This branch returns before changing the
        // table or the message, so their visibility stays as it was underneath the cover.
        QXLoadRetry::cover(view(), QRectF(0, top, pf::Screen::width(), pf::Screen::height() - top), this,
                           [this] { requestList(); });
        return;
    }
    QXLoadRetry::uncover(view());
    tb_faultlist_->setVisible(what == Shown::Rows);
    tb_faultlist_->reloadData();
    view_messageview_->setVisible(what == Shown::NoReports);
    // The text is set on every call, even when the view is hidden, so it is ready whenever
    // NoReports is shown.
    lb_message_->setText(QStringLiteral("暂无故障报修记录\n点击右上角“报修”上报故障"));
}

pf::TableViewCell* QXFaultRepairViewController::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& ip) {
    const QString reuse = QString::fromLatin1(QXFaultRepairListTableViewCell::kReuseIdentifier);
    // Every cell this table receives is built below with this identifier, which is what the
    // static_cast relies on.
    auto* cell = static_cast<QXFaultRepairListTableViewCell*>(table->dequeueReusableCellWithIdentifier(reuse));
    if (!cell) cell = new QXFaultRepairListTableViewCell(pf::TableViewCell::Style::Default, reuse);
    cell->setFrItem(listData_.at(ip.row));
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    return cell;
}

double QXFaultRepairViewController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& ip) {
    // A throwaway cell measures the row. Because setFrItem always sets cheight to 92, every row is
    // 92 high.
    QXFaultRepairListTableViewCell measure(pf::TableViewCell::Style::Default, QString());
    measure.setFrItem(listData_.at(ip.row));
    return measure.cheight();
}

void QXFaultRepairViewController::didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& ip) {
    // Indexes outside listData_ are ignored, so the .at() below never goes past the list.
    if (ip.row < 0 || ip.row >= listData_.size()) return;
    // The selected record travels as a QVariant to the details page, which is pushed from the
    // left; QXFaultRepairInform is a declared metatype, so it can be wrapped this way.
    AppDelegate::App()->viewChange(QStringLiteral("id_QXFaultDetailsViewController"),
                                   QVariant::fromValue(listData_.at(ip.row)), true,
                                   QString::fromLatin1(QXPageHub::kPush), QString::fromLatin1(QXPageHub::kFromLeft),
                                   QXPageHub::kDuration, this);
}

void QXFaultRepairViewController::leftButtonClick(pf::Button*) {
    QXContentHeader::backToShell(this);
}

void QXFaultRepairViewController::rightButtonClick(pf::Button*) {
    // Opens the new-report form with no payload; this page reloads its list when it appears again.
    AppDelegate::App()->viewChange(QStringLiteral("id_QXAddNewFaultViewController"), QVariant(), true,
                                   QString::fromLatin1(QXPageHub::kPush), QString::fromLatin1(QXPageHub::kFromLeft),
                                   QXPageHub::kDuration, this);
}
