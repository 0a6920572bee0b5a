/*
 * Drives the bills screen: viewDidLoad makes the two data-access objects, the hidden chooser
 * panel, the upper views and the table, and each appearance reloads the bound numbers from the
 * user DAO's stored set, shows the chosen one and asks for the bindings. requestTypeid_ names the
 * request that is out, so SuccessRequest turns a bindings reply into another load followed by the
 * bills request, and a bills reply into the two table lists. The table callbacks answer only for
 * the table tagged kTableTag, with payments in section 0 and unpaid bills in section 1. A
 * "sessionisold" reply at either step expires the session.
 */
#include "QXConsBillViewController.h"
#include "ActivityIndicator.h"
#include "Animation.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "QXAccountHeader.h"
#include "QXAccountNavigation.h"
#include "QXBillOrder.h"
#include "QXChoseConsView.h"
#include "QXConsBill1TableViewCell.h"
#include "QXConsBillDAO.h"
#include "QXQxUserDAO.h"
#include "QXQxUserParser.h"
#include "QXSessionExpiry.h"
#include "QXWaitingOverlay.h"
#include "Screen.h"
#include "TableView.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
// Separate reuse identifiers keep payment rows and bill rows in separate pools.
constexpr const char* kPayCell = "paycellidentifer";
constexpr const char* kBillCell = "billcellidentifer";
QString sessionKey() { return AppDelegate::App()->sessionKey(); }
} // namespace

QXConsBillViewController::QXConsBillViewController(QObject* parent) : pf::ViewController(parent) {}

QXConsBillViewController::~QXConsBillViewController() = default;

void QXConsBillViewController::viewDidLoad() {
    dao_ = new QXConsBillDAO(this);
    dao_->setDelegate(this);
    userDao_ = new QXQxUserDAO(this);
    userDao_->setDelegate(this);
    // The panel stays hidden until changeChoseCons fills it and slides it in.
    ChoseConsPanel_ = new QXChoseConsView;
    ChoseConsPanel_->setParent(view(), Qt::Widget);
    ChoseConsPanel_->hide();
    ChoseConsPanel_->setQXConseConsdelegate(this);
    buildViews();

    const double w = pf::Screen::width(), h = pf::Screen::height();
    // The table fills the screen from kTableY down, below the customer bar.
    mytable_ = new pf::TableView(QRectF(0, kTableY, w, h - kTableY), pf::TableView::Style::Grouped);
    mytable_->setObjectName(QStringLiteral("mytable"));
    pf::setTag(mytable_, kTableTag);
    mytable_->setDelegate(this);
    mytable_->setDataSource(this);
    pf::setBackgroundColor(mytable_, QColor());
    mytable_->setTableFooterView(new pf::View(QRectF()));
    pf::addSubview(view(), mytable_);
}

// The screen's upper area: header with the back button, and the customer bar that opens the chooser.
void QXConsBillViewController::buildViews() {
    QWidget* root = view();
    pf::setBackgroundColor(root, QColor(236, 236, 236));
    const double w = pf::Screen::width();
    header_ = std::make_unique<QXAccountHeader>(
        root, QXAccountHeader::Names{"view_header", "lb_headertitle", "img_headerback", "btn_headerback"},
        QStringLiteral("缴费记录"));
    header_->layout();
    header_->applySkin();
    header_->back()->onTouchUpInside(this, [this] { backToPre(); });

    view_backview_ = new pf::View(QRectF(0, QXAccountHeader::kHeight, w, kTableY - QXAccountHeader::kHeight), root);
    view_backview_->setObjectName(QStringLiteral("view_backview"));
    lb_consno_ = new pf::Label(QRectF(12, 8, w - 60, 22), view_backview_);
    lb_consno_->setObjectName(QStringLiteral("lb_consno"));
    lb_consno_->setFont(pf::boldSystemFont(17));
    lb_consno_->setTextColor(Qt::white);
    lb_consname_ = new pf::Label(QRectF(12, 32, w - 60, 20), view_backview_);
    lb_consname_->setObjectName(QStringLiteral("lb_consname"));
    lb_consname_->setFont(pf::systemFont(14));
    lb_consname_->setTextColor(Qt::white);
    img_choseimage_ = new pf::ImageView(QRectF(w - 32, 22, 16, 16), view_backview_);
    img_choseimage_->setObjectName(QStringLiteral("img_choseimage"));
    img_choseimage_->setImage(pf::Image::named(QStringLiteral("jiantou.png")));
    // A button as large as the bar makes a tap anywhere on it open the chooser.
    auto* chooser = new pf::Button(QRectF(0, 0, w, pf::height(view_backview_)), view_backview_);
    chooser->setObjectName(QStringLiteral("btn_chosecons"));
    chooser->onTouchUpInside(this, [this] { changeChoseCons(); });
}

void QXConsBillViewController::viewDidAppear(bool) {
    // The bar's colour is set again on each appearance, so a colour changed elsewhere shows here.
    pf::setBackgroundColor(view_backview_, AppDelegate::App()->getsetColor());
    loadConses();
    showLoad();
    // The bills are asked for only after the bindings reply arrives.
    RequestBindingCons();
}

void QXConsBillViewController::loadConses() {
    // A missing stored set becomes an empty list, so consArr_ is set but empty, which
    // changeChoseCons and FailedRequest treat as having no numbers.
    consArr_ = userDao_->resultConsSet(sessionKey()).value_or(QList<QXUserConsRela>());
    if (consArr_->isEmpty()) return;
    currCons_.reset();
    AppDelegate* app = AppDelegate::App();
    // A chosen number that is not 10 characters long, or has no name, leaves currCons_ empty here;
    // showLoad may still match it.
    if (app->ChoseConsNo().size() != 10 || app->ChosConsName().isEmpty()) return;
    for (const QXUserConsRela& cons : *consArr_)
        if (cons.CONSNO() == app->ChoseConsNo()) {
            currCons_ = cons;
            return;
        }
    // The chosen number is not among the bound ones: the first one takes its place and is recorded
    // as the app's choice.
    currCons_ = consArr_->first();
    app->RecordConsno(currCons_->CONSNO(), currCons_->CONSNAME(), currCons_->ORGNO());
}

void QXConsBillViewController::showLoad() {
    const QString chosen = AppDelegate::App()->ChoseConsNo();
    // The app's choice is matched again because it may have changed since loadConses; without a
    // match currCons_ keeps its value.
    if (consArr_ && !consArr_->isEmpty() && !chosen.isEmpty())
        for (const QXUserConsRela& cons : *consArr_)
            if (cons.CONSNO() == chosen) {
                currCons_ = cons;
                break;
            }
    if (!currCons_) return;
    lb_consno_->setText(currCons_->CONSNO());
    lb_consname_->setText(currCons_->CONSNAME());
}

void QXConsBillViewController::RequestBindingCons() {
    requestTypeid_ = Bindings;
    userDao_->RequestBindings(sessionKey());
}

void QXConsBillViewController::RequestConsBill() {
    if (!currCons_) return;
    requestTypeid_ = Bills;
    userDao_->ReuqestConsBill(sessionKey(), currCons_->CONSNO(), currCons_->PREPAYMODE());
}

// --- replies --------------------------------------------------------------------------

void QXConsBillViewController::BeginRequest() {
    // activityIndicator_ is replaced only when the overlay hands back a spinner.
    if (pf::ActivityIndicator* spinner = QXWaitingOverlay::show(view(), {})) activityIndicator_ = spinner;
}

void QXConsBillViewController::ViewDidFinishLoad() {
    activityIndicator_ = nullptr;
    QXWaitingOverlay::hide(view());
}

void QXConsBillViewController::SuccessRequest(const QByteArray& data) {
    ViewDidFinishLoad();
    switch (requestTypeid_) {
    case Bindings:
        // The bindings reply is compared with "sessionisold" as plain text, before any parsing.
        if (QString::fromUtf8(data) == QLatin1String("sessionisold")) {
            logout();
            return;
        }
        loadConses();
        showLoad();
        RequestConsBill();
        return;
    case Bills: billsReply(data); return;
    default: return;
    }
}

void QXConsBillViewController::billsReply(const QByteArray& data) {
    const auto bills = QXQxUserParser().ParseCOnsBills(data);
    // An unparseable reply, or one without status, goes the failure path: the overlay comes down
    // and the numbers are reloaded if none are held.
    if (!bills || bills->status.isEmpty()) {
        FailedRequest(QStringLiteral("404"));
        return;
    }
    if (bills->status == QLatin1String("sessionisold")) {
        logout();
        return;
    }
    // Any status other than "succeed" leaves the earlier lists and table untouched.
    if (bills->status != QLatin1String("succeed")) return;
    // split fills both lists, and reloadData redraws both sections from them.
    QXBillOrder::split(bills->details, &payArray_, &billArray_);
    mytable_->reloadData();
}

void QXConsBillViewController::FailedRequest(const QString&) {
    ViewDidFinishLoad();
    // After a failure the stored set is read again only when no numbers are held.
    if (!consArr_ || consArr_->isEmpty()) loadConses();
}

// The service no longer knows the session: forget the numbers, sign out at the service,
// wipe the account locally and go to the login page.
void QXConsBillViewController::logout() {
    currCons_.reset();
    consArr_.reset();
    // Logout has no case in SuccessRequest, so a reply arriving after this does nothing.
    requestTypeid_ = Logout;
    QXSessionExpiry::expireFully(this);
}

// --- choosing -------------------------------------------------------------------------

void QXConsBillViewController::changeChoseCons() {
    // Without bound numbers the chooser does not open.
    if (!consArr_ || consArr_->isEmpty()) return;
    ChoseConsPanel_->GenerateChoseView(*consArr_, pf::Screen::bounds(), view(), AppDelegate::App()->ChoseConsNo());
    pf::setHidden(ChoseConsPanel_, false);
    // The panel is animated to the full screen bounds over kSlideSeconds.
    pf::Animation::animate(QXChoseConsView::kSlideSeconds,
                           [this] { pf::setFrame(ChoseConsPanel_, pf::Screen::bounds()); });
}

void QXConsBillViewController::LastChoseCons(qint64 index) {
    // An index outside the loaded list is ignored.
    if (!consArr_ || index < 0 || index >= consArr_->size()) return;
    currCons_ = consArr_->at(index);
    // Recording the number as the app's choice makes the next loadConses and showLoad pick it
    // again.
    AppDelegate::App()->RecordConsno(currCons_->CONSNO(), currCons_->CONSNAME(), currCons_->ORGNO());
    lb_consno_->setText(currCons_->CONSNO());
    lb_consname_->setText(currCons_->CONSNAME());
    RequestConsBill();
}

void QXConsBillViewController::backToPre() {
    QXAccountNavigation::show(QStringLiteral("id_RootViewController"), QXAccountNavigation::From::Right, this);
}

// --- table ----------------------------------------------------------------------------

const QList<QXConsBillDetail>* QXConsBillViewController::section(pf::TableView* table, int section) const {
    // Only the tagged table has sections; any other gets null, hence no rows and no titles.
    if (!table || pf::tag(table) != kTableTag) return nullptr;
    if (section == 0) return &payArray_;
    if (section == 1) return &billArray_;
    return nullptr;
}

int QXConsBillViewController::numberOfSectionsInTableView(pf::TableView* table) {
    return table && pf::tag(table) == kTableTag ? 2 : 0;
}

int QXConsBillViewController::numberOfRowsInSection(pf::TableView* table, int s) {
    const auto* list = section(table, s);
    return list ? int(list->size()) : 0;
}

pf::TableViewCell* QXConsBillViewController::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& path) {
    const auto* list = section(table, path.section);
    const QString identifier = QLatin1String(path.section == 0 ? kPayCell : kBillCell);
    // Cells with these identifiers are created only just below, so a dequeued one is cast to
    // QXConsBill1TableViewCell.
    auto* cell = static_cast<QXConsBill1TableViewCell*>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = new QXConsBill1TableViewCell(pf::TableViewCell::Style::Default, identifier);
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    // setItem runs only for a row that lies within the section's list.
    if (list && path.row >= 0 && path.row < list->size()) cell->setItem(list->at(path.row));
    return cell;
}

QString QXConsBillViewController::titleForHeaderInSection(pf::TableView* table, int s) {
    const auto* list = section(table, s);
    // An empty section gets no title, so only sections with rows are labelled.
    if (!list || list->isEmpty()) return {};
    return s == 0 ? QStringLiteral("缴费/充值记录") : QStringLiteral("未支付账单");
}

double QXConsBillViewController::heightForRowAtIndexPath(pf::TableView* table, const pf::IndexPath&) {
    // Rows of the tagged table are 50 high, its section headers 40; any other table gets 0.
    return table && pf::tag(table) == kTableTag ? 50 : 0;
}

double QXConsBillViewController::heightForHeaderInSection(pf::TableView* table, int) {
    return table && pf::tag(table) == kTableTag ? 40 : 0;
}
