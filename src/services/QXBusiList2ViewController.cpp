/*
 * Lists the current account's service applications and leads to the application form. Each
 * appearance asks the DAO for list "1", and its reply comes back to SuccessRequest or
 * FailedRequest. A good reply fills dataList_, and the table cells and the empty-list hint are
 * both driven from it. The table is made only when the first non-empty list arrives, and later it
 * is hidden rather than removed. A failed load covers the page below the title bar with a retry,
 * and a change of account clears what is shown.
 */
#include "QXBusiList2ViewController.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "IndexPath.h"
#include "Label.h"
#include "QXBusiAcceptDAO.h"
#include "QXLoadRetry.h"
#include "QXPageHub.h"
#include "QXSessionExpiry.h"
#include "Screen.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "View.h"
#include "ViewFrame.h"

QXBusiList2ViewController::QXBusiList2ViewController(QObject* parent) : QXBaseTabItemViewController(parent) {}

QXBusiList2ViewController::~QXBusiList2ViewController() = default;

QString QXBusiList2ViewController::timeText(const QString& t) {
    // A stamp of at least 14 characters, read as "YYYYMMDDhhmmss", becomes "YYYY-MM-DD hh:mm:ss"
    // and drops any characters past the 14th; a shorter text is shown unchanged.
    if (t.size() < 14) return t;
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.mid(0, 4), t.mid(4, 2), t.mid(6, 2), t.mid(8, 2), t.mid(10, 2), t.mid(12, 2));
}

QString QXBusiList2ViewController::detailText(const QXTextMap& r) {
    // Four lines joined by CR LF fill the four-line detail label, and the leading spaces line the
    // labels up.
    return QStringLiteral("申请时间：%1\r\n   申请人：%2\r\n联系电话：%3\r\n申请编号：%4")
        .arg(timeText(r.value(QStringLiteral("createtime"))), r.value(QStringLiteral("cons_name")),
             r.value(QStringLiteral("mobile")), r.value(QStringLiteral("appno")));
}

void QXBusiList2ViewController::viewDidLoad() {
    QXBaseTabItemViewController::viewDidLoad();
    view()->setObjectName(QStringLiteral("QXBusiList2ViewController"));
    dao_ = new QXBusiAcceptDAO(this);
    dao_->setDelegate(this);
    CreateNavTitle(QStringLiteral("用电申请"));
    CreateNavButton(BackButton);
    auto* apply = new pf::Button(QRectF(pf::Screen::width() - 60, 30, 50, 30), view());
    apply->setObjectName(QStringLiteral("btn_apply"));
    apply->setTitle(QStringLiteral("申请"));
    apply->setTitleColor(Qt::white);
    apply->setFont(pf::systemFont(18));
    // The button is placed by absolute coordinates at the right of the title bar, then recentred
    // vertically to line up with the title.
    pf::setCenterY(apply, 42);
    apply->onTouchUpInside(this, [this, apply] { rightButtonClick(apply); });

    // One hint, shown only while there is nothing to list.
    hint_ = new pf::Label(QRectF(0, 80, pf::Screen::width(), 40), view());
    hint_->setObjectName(QStringLiteral("lb_hint"));
    hint_->setTextColor(QColor::fromRgbF(0.4, 0.4, 0.4));
    hint_->setTextAlignment(Qt::AlignHCenter);
    hint_->setText(QStringLiteral("点击右上角“申请”用电"));
    hint_->hide();
    // Nothing of the previous account's applications stays for the next one.
    connect(AppDelegate::App(), &AppDelegate::accountChanged, this, [this] {
        // The list is cleared and both hint and table are hidden; they show again only after the
        // next reply.
        dataList_.clear();
        hint_->hide();
        if (tableview_) {
            tableview_->hide();
            tableview_->reloadData();
        }
    });
}

void QXBusiList2ViewController::viewDidAppear(bool animated) {
    QXBaseTabItemViewController::viewDidAppear(animated);
    // The list is requested on every appearance, so returning from the form shows an application
    // that was just filed.
    requestList();
}

void QXBusiList2ViewController::requestList() {
    // The DAO signs this request with the session key and the same list id.
    dao_->GetBusiDataList(AppDelegate::App()->sessionKey(), QStringLiteral("1"));
}

void QXBusiList2ViewController::FailedRequest(const QString& error) {
    QXBaseTabItemViewController::FailedRequest(error);
    listFailed();
}

void QXBusiList2ViewController::listFailed() {
    const double top = 64;
    // The cover starts below the 64-unit title bar so back and 申请 stay reachable, and its retry
    // repeats requestList.
    QXLoadRetry::cover(view(), QRectF(0, top, pf::Screen::width(), pf::height(view()) - top), this,
                       [this] { requestList(); });
}

void QXBusiList2ViewController::SuccessRequest(const QByteArray& data) {
    // Loading is ended before parsing, so every exit below leaves it finished.
    ViewDidFinishLoad();
    const auto reply = QXBusiAcceptDAO::ParseRequestData(data);
    // An expired session is handled before the result check; any other missing or unsuccessful
    // reply shows the retry cover.
    if (reply && QXSessionExpiry::expireFullyOn(reply->result, this)) return;
    if (!reply || reply->result != QLatin1String("succeed")) return listFailed();
    QXLoadRetry::uncover(view());
    // A reply without an application element keeps the list as it was.
    if (!reply->hasBusi()) return;
    // A single application comes as one record instead of a list; an empty element, none.
    if (reply->busiList) dataList_ = *reply->busiList;
    else if (reply->busiRecord->isEmpty()) dataList_.clear();
    else dataList_ = {*reply->busiRecord};
    // The table is built once, on the first non-empty list; a later empty list hides it instead.
    if (!dataList_.isEmpty() && !tableview_) {
        tableview_ = new pf::TableView(QRectF(0, 64, pf::Screen::width(), pf::height(view()) - 64));
        tableview_->setObjectName(QStringLiteral("tableview"));
        tableview_->setDataSource(this);
        tableview_->setDelegate(this);
        pf::addSubview(view(), tableview_);
    }
    if (tableview_) {
        tableview_->setHidden(dataList_.isEmpty());
        tableview_->reloadData();
    }
    hint_->setVisible(dataList_.isEmpty());
    // Raised so the hint stays above a table added after it.
    hint_->raise();
}

pf::TableViewCell* QXBusiList2ViewController::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& ip) {
    const QString reuse = QStringLiteral("SimpleTableIdentifier");
    pf::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(reuse);
    // Labels are made only with a new cell and are found again by object name when a cell is
    // reused.
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Subtitle, reuse);
        // Own labels: the reason above, the four lines below it.
        auto* reason = new pf::Label(QRectF(15, 4, pf::Screen::width() - 30, 20), cell->contentView());
        reason->setObjectName(QStringLiteral("textLabel"));
        reason->setFont(pf::systemFont(13));
        auto* detail = new pf::Label(QRectF(15, 24, pf::Screen::width() - 30, 68), cell->contentView());
        detail->setObjectName(QStringLiteral("detailTextLabel"));
        detail->setFont(pf::systemFont(13));
        detail->setNumberOfLines(4);
        cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    }
    // Rows index dataList_ directly, so the table is reloaded whenever the list changes, as
    // SuccessRequest and the account handler do.
    const QXTextMap& r = dataList_.at(ip.row);
    if (auto* reason = cell->findChild<pf::Label*>(QStringLiteral("textLabel")))
        reason->setText(QStringLiteral("申请原因：%1").arg(r.value(QStringLiteral("reason"))));
    if (auto* detail = cell->findChild<pf::Label*>(QStringLiteral("detailTextLabel"))) detail->setText(detailText(r));
    return cell;
}

void QXBusiList2ViewController::rightButtonClick(pf::Button*) {
    AppDelegate::App()->viewChange(QStringLiteral("id_QXBusiAcceotViewController"), QVariant(), true,
                                   QString::fromLatin1(QXPageHub::kPush), QString::fromLatin1(QXPageHub::kFromLeft),
                                   QXPageHub::kDuration, this);
}

void QXBusiList2ViewController::leftButtonClick(pf::Button*) {
    // Goes back to the page recorded in lastpageid_, or to the business list when none was
    // recorded.
    const QString target = lastpageid_.isEmpty() ? QStringLiteral("id_QXBusinessListViewController") : lastpageid_;
    AppDelegate::App()->viewChange(target, QVariant(), true, QString::fromLatin1(QXPageHub::kPush),
                                   QString::fromLatin1(QXPageHub::kFromRight), QXPageHub::kDuration, this);
}
