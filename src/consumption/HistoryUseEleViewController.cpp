/*
 * Builds the consumption-history page and drives its requests. viewDidLoad lays out the header,
 * the customer bar and a hidden loading panel, then makes the three data-access objects and the
 * history view. Each showing picks the current customer again from the bound list and the
 * application's recorded choice. It then asks for that customer's history, or asks for the
 * bindings when no customer can be picked. Replies arrive through per-object listeners: history
 * replies for a customer no longer shown are set aside, and a "sessionisold" reply ends the
 * session locally. The chosen customer is written back through AppDelegate::RecordConsno, and
 * sharing takes a snapshot of the page with the number masked.
 */
#include "HistoryUseEleViewController.h"
#include "ActivityIndicator.h"
#include "AlertView.h"
#include "Animation.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "PhotoAlbum.h"
#include "QXAccountNavigation.h"
#include "QXChoseConsView.h"
#include "QXConsElectricDAO.h"
#include "QXConsHisView.h"
#include "QXConsReadHisDAONew.h"
#include "QXQxUserDAO.h"
#include "QXRequestListener.h"
#include "QXSessionExpiry.h"
#include "QXWaitingOverlay.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"
#include "ViewSnapshot.h"

namespace {

// The customer bar starts at this y, and the history view starts below the bar.
constexpr double kHeaderHeight = 64;
constexpr double kBarHeight = 40;
const QColor kBarColour(0xF2, 0xF2, 0xF2);

// Prepay modes "03" and "06" count as customers without collection: no history is requested for
// them, and choosing one shows an alert instead.
bool notCollected(const QXUserConsRela& cons) {
    return cons.PREPAYMODE() == QLatin1String("03") || cons.PREPAYMODE() == QLatin1String("06");
}

QString sessionKey() { return AppDelegate::App()->sessionKey(); }

// Sets the object name and returns the same view, so creating and naming a view fit in one
// expression.
template <class T> T* named(T* view, const char* name) {
    view->setObjectName(QLatin1String(name));
    return view;
}

} // namespace

HistoryUseEleViewController::HistoryUseEleViewController(QObject* parent) : pf::ViewController(parent) {}

HistoryUseEleViewController::~HistoryUseEleViewController() = default;

QString HistoryUseEleViewController::consText(const std::optional<QXUserConsRela>& cons) {
    // A missing customer and an empty number both give "-"; number 1234567890 with name N gives
    // "[1234567890]N".
    if (!cons || cons->CONSNO().isEmpty()) return QStringLiteral("-");
    return QStringLiteral("[%1]%2").arg(cons->CONSNO(), cons->CONSNAME());
}

QString HistoryUseEleViewController::maskedConsText(const std::optional<QXUserConsRela>& cons) {
    // Only numbers of exactly ten characters are masked: 1234567890 becomes "[123****890]N". Any
    // other length gives ten dashes and leaves out the name too.
    if (!cons || cons->CONSNO().size() != 10) return QStringLiteral("----------");
    const QString& no = cons->CONSNO();
    return QStringLiteral("[%1****%2]%3").arg(no.left(3), no.right(3), cons->CONSNAME());
}

// --- creation -------------------------------------------------------------------------

void HistoryUseEleViewController::viewDidLoad() {
    buildViews();
    // The text stays until a customer becomes current.
    lb_chosedcons_->setText(QStringLiteral("-"));
    initParams();
    initView();
    // Connected last, so the views and data-access objects already exist when an account change
    // arrives.
    connect(AppDelegate::App(), &AppDelegate::accountChanged, this, [this] { forgetAccount(); });
}

void HistoryUseEleViewController::buildViews() {
    QWidget* root = view();
    pf::setBackgroundColor(root, Qt::white);
    const double w = pf::Screen::width(), h = pf::Screen::height();
    // The back panel covers the whole screen and is the parent of the history view and of the
    // waiting overlay.
    view_backpanel_ = named(new pf::View(QRectF(0, 0, w, h), root), "view_backpanel");
    view_header_ = named(new pf::View(QRectF(0, 0, w, kHeaderHeight), root), "view_header");
    lb_headertitle_ = named(new pf::Label(QRectF(0, 20, w, 44), view_header_), "lb_headertitle");
    lb_headertitle_->setText(QStringLiteral("历史用电"));
    lb_headertitle_->setFont(pf::systemFont(18));
    lb_headertitle_->setTextColor(Qt::white);
    lb_headertitle_->setTextAlignment(Qt::AlignHCenter);
    img_headerback_ = named(new pf::ImageView(QRectF(15, 30, 15, 24), view_header_), "img_headerback");
    img_headerback_->setImage(pf::Image::named(QStringLiteral("back_icon.png")));
    btn_headerleft_ = named(new pf::Button(QRectF(0, 0, 64, 64), view_header_), "btn_headerleft");
    btn_headerleft_->onTouchUpInside(this, [this] { BackToPre(); });
    btn_share_ = named(new pf::Button(QRectF(w - 64, 20, 54, 44), view_header_), "btn_share");
    btn_share_->setTitle(QStringLiteral("分享"));
    btn_share_->setTitleColor(Qt::white);
    btn_share_->onTouchUpInside(this, [this] { sharemyhistoryelectric(); });

    view_conschose_ = named(new pf::View(QRectF(0, kHeaderHeight, w, kBarHeight), root), "view_conschose");
    pf::setBackgroundColor(view_conschose_, kBarColour);
    lb_chosedcons_ = named(new pf::Label(QRectF(12, 0, w - 40, kBarHeight), view_conschose_), "lb_chosedcons");
    lb_chosedcons_->setFont(pf::systemFont(15));
    auto* arrow = new pf::ImageView(QRectF(w - 24, 14, 12, 12), view_conschose_);
    arrow->setImage(pf::Image::named(QStringLiteral("jiantou.png")));
    // Made with no frame here; initView sizes it to the whole bar, so a tap anywhere on the bar
    // opens the chooser.
    btn_changeChosecons_ = named(new pf::Button(view_conschose_), "btn_changeChosecons");
    btn_changeChosecons_->onTouchUpInside(this, [this] { ChoseShowCons(); });

    // Made without a parent, then parented to the root and hidden; showLoadingView raises it over
    // everything while a share is running.
    panelView_ = named(new pf::View(QRectF(0, 0, w, h)), "panelView");
    panelView_->setParent(root);
    panelView_->hide();
}

// The data-access objects with a listener each (the listener dies with its object). Objects
// made before are let go with their requests; they may be answering right now, so they go
// once the event loop is back.
void HistoryUseEleViewController::makeDataAccess() {
    // On the first call all three are null and the loop does nothing. On later calls the old
    // objects are detached, so their late replies reach no listener.
    for (QXBaseDAO* old : std::initializer_list<QXBaseDAO*>{readDao_, dao_, userDao_})
        if (old) {
            old->setDelegate(nullptr);
            old->deleteLater();
        }
    // readDao_ still points at the old history object here, so its outstanding requests are
    // cancelled before the pointer is replaced.
    if (readDao_) readDao_->cancelRequests();
    readDao_ = new QXConsReadHisDAONew(this);
    // Each listener is made as a child of its own data-access object.
    readDao_->setDelegate(listener(
        readDao_, [this](const QByteArray& data) { historyAnswered(data); },
        [this](const QString& error) { historyFailed(error); }));
    dao_ = new QXConsElectricDAO(this);
    dao_->setDelegate(listener(
        dao_, [this](const QByteArray& data) { balanceAnswered(data); }, [this](const QString& error) { FailedRequest(error); }));
    userDao_ = new QXQxUserDAO(this);
    userDao_->setDelegate(listener(
        userDao_, [this](const QByteArray& data) { bindingsAnswered(data); },
        [this](const QString& error) {
            // A failed binding request is no longer out, so a later showing may ask again.
            bindingsAsked_ = false;
            FailedRequest(error);
        }));
    // New objects have no request out, whatever the old ones had.
    bindingsAsked_ = false;
}

QXRequestListener* HistoryUseEleViewController::listener(QObject* owner, std::function<void(const QByteArray&)> answered,
                                                         std::function<void(const QString&)> failed) {
    auto* heard = new QXRequestListener(owner);
    // The start of every request on any of the three objects goes to BeginRequest, which covers
    // the content area.
    heard->began = [this] { BeginRequest(); };
    heard->succeeded = std::move(answered);
    heard->failedWith = std::move(failed);
    return heard;
}

// Another account (or none): nothing of the previous one stays on the page or answers it.
void HistoryUseEleViewController::forgetAccount() {
    // New objects come first, so replies still travelling for the old account are dropped.
    makeDataAccess();
    // With no list, the next refreshData asks for the bindings again.
    consArr_.reset();
    currCons_.reset();
    requesttype_ = History;
    // Removes any cover left by the dropped requests.
    ViewDidFinishLoad();
    // With no current customer the bar shows "-" and the history view gets no customer.
    ReLoadConsData();
    pf::setHidden(choseConsPanle_, true);
}

void HistoryUseEleViewController::initParams() {
    makeDataAccess();
    // Takes the bound list the user data object already holds; when that is absent or empty,
    // selectCurrentCons picks no customer.
    if (!consArr_) consArr_ = userDao_->resultConsSet();
    selectCurrentCons();
    // The chooser is a child widget of the root view, hidden until ChoseShowCons slides it in.
    choseConsPanle_ = new QXChoseConsView;
    choseConsPanle_->setParent(view(), Qt::Widget);
    choseConsPanle_->hide();
    choseConsPanle_->setQXConseConsdelegate(this);
}

void HistoryUseEleViewController::initView() {
    const double w = pf::Screen::width(), h = pf::Screen::height();
    pf::setFrame(view_header_, QRectF(0, 0, w, kHeaderHeight));
    pf::setBackgroundColor(view_header_, AppDelegate::App()->getsetColor());
    pf::setFrame(btn_headerleft_, QRectF(0, 0, 64, 64));
    pf::setFrame(lb_headertitle_, QRectF(0, pf::y(lb_headertitle_), w, pf::height(lb_headertitle_)));
    pf::setFrame(img_headerback_, QRectF(15, 30, 15, 24));
    pf::setCenterY(img_headerback_, pf::centerY(lb_headertitle_));
    pf::setFrame(view_conschose_, QRectF(0, kHeaderHeight, w, pf::height(view_conschose_)));
    pf::setFrame(btn_changeChosecons_, QRectF(0, 0, w, pf::height(view_conschose_)));
    const double barBottom = pf::y(view_conschose_) + pf::height(view_conschose_);
    // Fills the screen below the bar; with the 40-point bar at y 64 on an 812-point screen, it
    // starts at 104 and is 708 high.
    vHis_ = new QXConsHisView(QRectF(0, barBottom, w, h - pf::height(view_conschose_) - pf::y(view_conschose_)));
    vHis_->setDelegate(this);
    pf::setBackgroundColor(vHis_, QColor());
    pf::addSubview(view_backpanel_, vHis_);
    loadingView_ = new pf::ActivityIndicator(pf::ActivityIndicator::Style::WhiteLarge);
    loadingView_->setObjectName(QStringLiteral("loadingView"));
    pf::setCenter(loadingView_, QPointF(w / 2, h / 2));
    pf::addSubview(panelView_, loadingView_);
    // Only a null key skips the request; the guest marker and a real key both start a binding
    // request here.
    if (!sessionKey().isNull()) requestBindings();
}

// The application's choice when it is bound, else the first bound number (recorded as
// the choice), else none; only while no customer is current.
void HistoryUseEleViewController::selectCurrentCons() {
    // A current customer is kept as it is; with no list or an empty list nothing is chosen.
    if (currCons_ || !consArr_ || consArr_->isEmpty()) return;
    const QString chosen = AppDelegate::App()->ChoseConsNo();
    // The recorded choice is used only while it is still among the bound numbers.
    if (!chosen.isEmpty()) {
        for (const QXUserConsRela& cons : *consArr_)
            if (cons.CONSNO() == chosen) {
                currCons_ = cons;
                return;
            }
    }
    // Otherwise the first bound number is taken and recorded, so other pages and later showings
    // use the same one.
    currCons_ = consArr_->first();
    AppDelegate::App()->RecordConsno(currCons_->CONSNO(), currCons_->CONSNAME(), currCons_->ORGNO());
}

// --- showing --------------------------------------------------------------------------

void HistoryUseEleViewController::viewWillAppear(bool) { refreshData(); }

// The bound list is read again; the history is asked for once, when the page has appeared
// and the application's choice is known (viewDidAppear).
void HistoryUseEleViewController::refreshData() {
    // Once a list has been read, only the cached list is re-read here; the history request is left
    // to viewDidAppear.
    if (consArr_) {
        consArr_ = userDao_->resultConsSet();
        return;
    }
    requesttype_ = Bindings;
    // A null key is handled as an expired session.
    if (sessionKey().isNull()) {
        logOut();
        return;
    }
    requestBindings();
}

void HistoryUseEleViewController::viewDidAppear(bool) {
    pf::setBackgroundColor(view_header_, AppDelegate::App()->getsetColor());
    // Here an empty key also ends the session locally, not only a null one.
    if (sessionKey().isEmpty()) {
        logOut();
        return;
    }
    // Resetting forces a fresh pick, so a choice recorded on another page since the last showing
    // is followed.
    currCons_.reset();
    selectCurrentCons();
    if (!currCons_) {
        ReLoadConsData();
        // bindingsAsked_ keeps a second binding request from going out while one is already out,
        // for example the one initView started.
        if (!bindingsAsked_) requestBindings();
    } else {
        RequestCurrentCons();
    }
}

void HistoryUseEleViewController::requestBindings() {
    requesttype_ = Bindings;
    // Cleared again by the binding answer, by its failure, or by makeDataAccess.
    bindingsAsked_ = true;
    userDao_->RequestBindings(sessionKey());
}

void HistoryUseEleViewController::loadConses() {
    consArr_ = userDao_->resultConsSet();
    // The customer shown stays when it is still bound, with its entry as stored now.
    if (currCons_) {
        const QString shownNo = currCons_->CONSNO();
        currCons_.reset();
        // value_or gives an empty list when the object holds none, which leaves no customer
        // current.
        for (const QXUserConsRela& cons : consArr_.value_or(QList<QXUserConsRela>()))
            if (cons.CONSNO() == shownNo) currCons_ = cons;
    }
    selectCurrentCons();
    if (!currCons_) {
        ReLoadConsData();
        return;
    }
    RequestCurrentCons();
}

void HistoryUseEleViewController::RequestCurrentCons() {
    requesttype_ = History;
    // requesttype_ becomes History even when there is no customer to ask about.
    if (!currCons_) return;
    lb_chosedcons_->setText(consText(currCons_));
    // The panel has no customer while the request is out.
    vHis_->setCurrentCons(std::nullopt);
    const QString mode = currCons_->PREPAYMODE();
    // A request for this customer still out answers for it: it is not asked twice.
    if (readDao_->isAsking(currCons_->CONSNO())) return;
    // Mode "05" asks with the number and the session key joined by a comma, for example
    // "1234567890,KEY". The not-collected modes fail at once without any request, and every other
    // mode asks for the monthly readings.
    if (mode == QLatin1String("05"))
        readDao_->RequestData(currCons_->CONSNO() + QLatin1Char(',') + sessionKey());
    else if (notCollected(*currCons_))
        FailedRequest(QStringLiteral("用户未安装采集,无法查询电量使用情况"));
    else
        readDao_->RequesMonthReadData(sessionKey(), currCons_->CONSNO());
}

// --- replies --------------------------------------------------------------------------

// One cover at most, over the content area.
void HistoryUseEleViewController::BeginRequest() {
    // A null result leaves the indicator kept earlier in place.
    if (pf::ActivityIndicator* spinner = QXWaitingOverlay::show(view_backpanel_, {})) activityIndicator_ = spinner;
}

namespace {
// Only a reply whose whole text is exactly this marker counts; any other body is treated as data.
bool sessionIsOld(const QByteArray& data) { return QString::fromUtf8(data) == QLatin1String("sessionisold"); }
} // namespace

// A history answer (or failure) of a customer other than the one shown now changes nothing
// on the page; its overlay goes once no request is out. True when that is the case.
bool HistoryUseEleViewController::setAsideAnotherCustomers() {
    const auto& asked = readDao_->answering();
    // When nothing records which customer is being answered, or the answer is for the shown
    // customer, the reply is handled normally.
    if (!asked || (currCons_ && asked->consNo == currCons_->CONSNO())) return false;
    // The cover stays while other requests are out, since one of them may be for the shown
    // customer.
    if (readDao_->pendingRequests() == 0) ViewDidFinishLoad();
    return true;
}

// Stored as that customer's own by the cache; shown only while that customer is.
void HistoryUseEleViewController::historyAnswered(const QByteArray& data) {
    if (setAsideAnotherCustomers()) return;
    // The cover goes before the shown customer is redrawn.
    ViewDidFinishLoad();
    if (sessionIsOld(data)) {
        logOut();
        return;
    }
    ReLoadConsData();
}

void HistoryUseEleViewController::bindingsAnswered(const QByteArray& data) {
    // Cleared before anything else, so even an expired-session answer allows a later binding
    // request.
    bindingsAsked_ = false;
    ViewDidFinishLoad();
    if (sessionIsOld(data)) {
        logOut();
        return;
    }
    // loadConses re-reads the list, keeps or picks the current customer and asks for its history.
    loadConses();
}

// The start of a real-time balance query: its result is not fetched here.
void HistoryUseEleViewController::balanceAnswered(const QByteArray& data) {
    // Removes the cover and checks only for an expired session; the reply body is not read
    // otherwise.
    ViewDidFinishLoad();
    if (sessionIsOld(data)) logOut();
}

void HistoryUseEleViewController::historyFailed(const QString& error) {
    if (!setAsideAnotherCustomers()) FailedRequest(error);
}

// The error text is not used. With a list the page redraws the current customer; without one it
// reads the list the user data object holds.
void HistoryUseEleViewController::FailedRequest(const QString&) {
    ViewDidFinishLoad();
    if (consArr_)
        ReLoadConsData();
    else
        loadConses();
}

void HistoryUseEleViewController::ViewDidFinishLoad() {
    // activityIndicator_ is a QPointer, so an indicator already destroyed with its overlay reads
    // as null here.
    if (activityIndicator_) activityIndicator_->stopAnimating();
    activityIndicator_ = nullptr;
    QXWaitingOverlay::hide(view_backpanel_);
}

void HistoryUseEleViewController::ReLoadConsData() {
    lb_chosedcons_->setText(consText(currCons_));
    vHis_->setCurrentCons(currCons_);
}

void HistoryUseEleViewController::logOut() { QXSessionExpiry::expireLocally(); }

void HistoryUseEleViewController::FailAlertView(const QString& message) {
    pf::AlertView::show(QStringLiteral("提示信息"), message, {QStringLiteral("确定")});
}

// --- choosing a customer --------------------------------------------------------------

void HistoryUseEleViewController::ChoseShowCons() {
    // The chooser opens only with two or more bound numbers; with one number there is nothing to
    // switch to.
    if (!consArr_ || consArr_->size() < 2) return;
    choseConsPanle_->GenerateChoseView(*consArr_, pf::Screen::bounds(), view(), AppDelegate::App()->ChoseConsNo());
    pf::setHidden(choseConsPanle_, false);
    // Slides the chooser over the whole screen within its slide time.
    pf::Animation::animate(QXChoseConsView::kSlideSeconds,
                           [this] { pf::setFrame(choseConsPanle_, pf::Screen::bounds()); });
}

void HistoryUseEleViewController::onImageTouchUpInside(int tag) {
    if (tag == kChooseCustomer) {
        ChoseShowCons();
    } else if (tag == kRealTimeBalance && currCons_ && requesttype_ <= 98) {
        requesttype_ = RealTimeBalance;
        // balanceAnswered removes the cover and checks for an expired session.
        dao_->RequestRealData(sessionKey(), currCons_->CONSNO());
    }
}

void HistoryUseEleViewController::LastChoseCons(qint64 index) {
    // Negative and too-large indexes are ignored.
    if (!consArr_ || index < 0 || index >= consArr_->size()) return;
    choose(consArr_->at(index));
}

void HistoryUseEleViewController::choose(const QXUserConsRela& cons) {
    // The check runs before anything changes, so the current customer and the recorded choice stay
    // as they were.
    if (notCollected(cons)) {
        FailAlertView(QStringLiteral("智能电表用户 [%1]%2 尚未安装采集，无法查询相关的电量电费信息，详情请咨询96789！")
                          .arg(cons.CONSNO(), cons.CONSNAME()));
        return;
    }
    currCons_ = cons;
    pf::setHidden(vHis_, false);
    // Recorded before the request, so later showings pick this number again.
    AppDelegate::App()->RecordConsno(cons.CONSNO(), cons.CONSNAME(), cons.ORGNO());
    RequestCurrentCons();
}

int HistoryUseEleViewController::numberOfRowsInComponent() const { return consArr_ ? int(consArr_->size()) : 0; }

QString HistoryUseEleViewController::titleForRow(int row) const {
    // A row out of range gives an empty text.
    if (!consArr_ || row < 0 || row >= consArr_->size()) return {};
    return QStringLiteral("[%1]%2").arg(consArr_->at(row).CONSNO(), consArr_->at(row).CONSNAME());
}

void HistoryUseEleViewController::didSelectRow(int row) {
    if (!consArr_ || row < 0 || row >= consArr_->size()) return;
    choose(consArr_->at(row));
}

// --- navigation -----------------------------------------------------------------------

void HistoryUseEleViewController::BackToPre() {
    QXAccountNavigation::show(QStringLiteral("id_RootViewController"), QXAccountNavigation::From::Right, this);
}

// --- sharing --------------------------------------------------------------------------

void HistoryUseEleViewController::sharemyhistoryelectric() {
    // The masked text is set only for the snapshot and put back right after, so the page never
    // keeps it.
    lb_chosedcons_->setText(maskedConsText(currCons_));
    const QImage shot = pf::snapshot(view(), 1);
    lb_chosedcons_->setText(consText(currCons_));
    if (shot.isNull()) return;
    // What the customer shares is the picture kept in the album: one the album could not
    // write (a full disk) did not go.
    if (pf::PhotoAlbum::save(shot).isEmpty()) {
        shareFailed(QString());
        return;
    }
    pf::ShareSheet::Content content;
    content.images = {shot};
    content.title = QStringLiteral("慧用电");
    pf::ShareSheet::show(view(), content, this,
                         [this](pf::ShareSheet::State state, pf::ShareSheet::Platform platform, int code,
                                const QString& description) { shareState(state, platform, code, description); });
}

void HistoryUseEleViewController::shareState(pf::ShareSheet::State state, pf::ShareSheet::Platform platform, int code,
                                             const QString& description) {
    using State = pf::ShareSheet::State;
    using Platform = pf::ShareSheet::Platform;
    // For the microblog platform any open editing ends first, whatever the state.
    if (platform == Platform::Microblog) pf::endEditing(view());
    switch (state) {
    // Returns early, so the loading panel stays up until a final state arrives.
    case State::Begin: showLoadingView(true); return;
    case State::Success: pf::AlertView::show(QStringLiteral("分享成功"), QString(), {QStringLiteral("确定")}); break;
    case State::Cancel: pf::AlertView::show(QStringLiteral("分享已取消"), QString(), {QStringLiteral("确定")}); break;
    case State::Failure: {
        QString reason = description;
        // Code 201 from mail or text message replaces the platform's description with the likely
        // reasons; other codes keep the description as it is.
        if (platform == Platform::Mail && code == 201)
            reason = QStringLiteral("失败原因可能是：1、邮件应用没有设置帐号；2、设备不支持邮件应用；");
        else if (platform == Platform::TextMessage && code == 201)
            reason = QStringLiteral("失败原因可能是：1、短信应用没有设置帐号；2、设备不支持短信应用；3、短信应用在iOS 7以上才能发送带附件的短信。");
        shareFailed(reason);
        break;
    }
    }
    // Each final state hides the loading panel after its alert.
    showLoadingView(false);
}

void HistoryUseEleViewController::shareFailed(const QString& reason) {
    pf::AlertView::show(QStringLiteral("分享失败"), reason, {QStringLiteral("OK")});
}

void HistoryUseEleViewController::showLoadingView(bool show) {
    if (show) {
        pf::setHidden(panelView_, false);
        panelView_->raise();
        loadingView_->startAnimating();
    } else {
        loadingView_->stopAnimating();
        pf::setHidden(panelView_, true);
    }
}
