/*
 * Drives the home page: the customer-number panel, the fee and month-use gauges, a turning menu of
 * five entries and the real-time fee query. Each appearance asks for the bound numbers. The
 * Bindings reply reloads the list from the user DAO, picks the chosen or first number and asks for
 * its readings. The Readings reply redraws the gauges from the cached rows. requesttype_ records
 * which request is out, so SuccessRequest and FailedRequest know how to read a reply. A real-time
 * query is a PUT returning a query id, then timed result requests until a final state, the page
 * leaving or the cap.
 */
#include "FirstViewController.h"
#include <QFontMetricsF>
#include <cmath>
#include "AlertView.h"
#include "Animation.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Clock.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "QXAnimationBrzierPathView.h"
#include "QXArcViewnew.h"
#include "QXChangeColorBrzierPathView.h"
#include "QXChoseConsView.h"
#include "QXConsReadHisDAO.h"
#include "QXHomeFigures.h"
#include "QXPageChange.h"
#include "QXQxUserDAO.h"
#include "QXSessionExpiry.h"
#include "QXTabHeader.h"
#include "QXWaitingOverlay.h"
#include "Screen.h"
#include "TapGestureRecognizer.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
// Reply words and prepay modes compared with the services' answers. A chosen customer number
// counts only at kConsNoLength characters.
const QString kNone = QStringLiteral("-");
const QString kSucceed = QStringLiteral("succeed");
const QString kSessionIsOld = QStringLiteral("sessionisold");
const QString kNoRefresh = QStringLiteral("norefresh");
const QString kFeeFailed = QStringLiteral("获取电费失败");
const QString kNoBinding = QStringLiteral("未绑定用户，请先绑定用户");
// %1 takes the customer number and %2 its name.
const QString kNoCollection = QStringLiteral("智能电表用户 [%1]%2 尚未安装采集，无法查询相关的电量电费信息，详情请咨询96789！");
const QString kModeRealtime = QStringLiteral("01");
const QString kModeNoCollection = QStringLiteral("03");
const QString kModeNoReadings = QStringLiteral("05");
constexpr int kConsNoLength = 10;
constexpr double kPanelY = 70, kPanelHeight = 40, kArrowWidth = 8;
constexpr double kLabelPoints = 14;

// The "green" skin has its own border colour; every other skin shares the second one.
QColor panelBorder(const QString& skin) {
    return skin == QLatin1String("green") ? QColor(179, 218, 146) : QColor(99, 152, 201);
}
// Whole points, so that a label of that width never cuts its own text.
double textWidth(const QString& text) {
    return std::ceil(QFontMetricsF(pf::systemFont(kLabelPoints)).horizontalAdvance(text));
}
// Result states meaning the reading is not ready yet, so the query is asked again.
bool isReadyLater(const QString& state) { return state == QLatin1String("01") || state == QLatin1String("04"); }
} // namespace

FirstViewController::FirstViewController(QObject* parent) : pf::ViewController(parent) {}

FirstViewController::~FirstViewController() = default;

// One table serves building, skinning and taps. Each entry's tag is its menu item's tag, and
// onImageTouchUpInside opens the page that goes with the tag.
const QList<FirstViewController::MenuItem>& FirstViewController::menuItems() {
    static const QList<MenuItem> items = {
        {"mymessage", "first_yonghubangding.png", "用户绑定", 90, "id_QXConsBindingViewController"},
        {"historyelectric", "first_guzhangbaoxiu.png", "故障报修", 91, "id_QXFaultRepairViewController"},
        {"buyelectric", "first_huigoudian.png", "慧购电", 92, "id_QXBuyViewController"},
        {"netpoint", "first_yewushenqing.png", "业务申请", 93, "id_QXBusinessListViewController"},
        {"poweroffnotice", "first_tingdiangonggao.png", "停电公告", 94, "id_QXPowerOffViewController"},
    };
    return items;
}

// --- building ------------------------------------------------------------------

void FirstViewController::viewDidLoad() {
    // Order matters: initView uses the DAOs made by initParams, and initDefaultValue draws the
    // menu that initView filled.
    initParams();
    initView();
    initDefaultValue();
}

void FirstViewController::initParams() {
    readDao_ = new QXConsReadHisDAO(this);
    readDao_->setDelegate(this);
    userDao_ = new QXQxUserDAO(this);
    userDao_->setDelegate(this);
    // The timer sends pendingQueryId_, so RequestCATVPowerFeeV1 stores the id before it starts the
    // timer.
    pollTimer_ = new pf::Timer(this, [this] { RequestCATVPowerFee(pendingQueryId_); });
    // A list already held is kept; otherwise the bound numbers are read from the cache for the
    // current session key.
    if (consArr_) return;
    AppDelegate* app = AppDelegate::App();
    consArr_ = userDao_->resultConsSet(app->sessionKey());
    if (!consArr_ || consArr_->isEmpty()) return;
    currCons_.reset();
    // A current number is taken only when the session holds a complete choice; otherwise it waits
    // for the Bindings reply.
    if (hasChosenCons()) currCons_ = chosenOrFirst();
}

void FirstViewController::initView() {
    const double W = pf::Screen::width(), H = pf::Screen::height();
    const bool small = pf::Screen::isSmall();
    const QString skin = AppDelegate::App()->currentSkin();
    pf::setBackgroundColor(view(), Qt::white);

    background_ = new pf::ImageView(QRectF(0, 0, W, 0.65 * H), view());
    background_->setObjectName(QStringLiteral("img_topback"));
    pf::setTag(background_, kBackgroundTag);

    // The menu circle's centre lies above the screen, and the screen size sets both it and the
    // radius. On a small screen 568 high, the centre is at y = -170.4 and the radius is 284.
    turnButtons_ = new QXArcViewnew(QRectF(0, 0.55 * H, W, 0.4 * H),
                                    QPointF(0.5 * W, (small ? -0.3 : -0.25) * H), (small ? 0.5 : 0.45) * H, view());
    turnButtons_->setDelegate(this);
    QList<waitshow> items;
    // Only the tag-90 entry carries the red dot image.
    for (const MenuItem& m : menuItems())
        items.append({QLatin1String(m.viewid), QStringLiteral("N"), skin + QLatin1String(m.image),
                      m.tag == 90 ? QStringLiteral("red_dian.png") : QString(), QString::fromUtf8(m.title),
                      unsigned(m.tag)});
    turnButtons_->setAllChoseView(items);
    turnButtons_->setDidOpenspin(false);

    initGauges();

    lb_dataupdatesegment_ = new pf::Label(QRectF(0, 0.65 * H - 46, W, 30), view());
    lb_dataupdatesegment_->setObjectName(QStringLiteral("lb_dataupdatesegment"));
    lb_dataupdatesegment_->setTextAlignment(Qt::AlignHCenter);
    lb_dataupdatesegment_->setTextColor(Qt::white);
    lb_dataupdatesegment_->setFont(pf::systemFont(14));
    lb_dataupdatesegment_->setText(kNone);

    QXTabHeader::setTitle(this, QStringLiteral("慧用电"));
    QXTabHeader::setLeftButton(this, QLatin1String(QXTabHeader::kMenuImage), [this] { ShowOrHideLeftMenu(); });
    history_ = QXTabHeader::setRightButton(this, skin + QLatin1String(kHistoryIcon), [this] { jumpToHisotryElectricUse(); });
    pf::setTag(history_, kHistoryButtonTag);

    initPanel();
}

void FirstViewController::initGauges() {
    const double W = pf::Screen::width(), H = pf::Screen::height();
    const bool small = pf::Screen::isSmall();
    const QString skin = AppDelegate::App()->currentSkin();
    // Each gauge is made once; later calls only restart it and hide it again until ReLoadConsData
    // shows it.
    if (!view1_) {
        view1_ = new QXChangeColorBrzierPathView(QRectF(0.55 * W, 0.05 * W + 120, 0.4 * W, 0.4 * W), view());
        // On larger screens the month-use gauge is centred at 40 percent of the height; small
        // screens keep the frame.
        if (!small) pf::setCenter(view1_, QPointF(0.75 * W, 0.4 * H));
        view1_->setStartAngle(-210);
        view1_->setEndAngle(30);
        view1_->setAnimationduring(1.2);
        view1_->setLinewidth(4);
        view1_->setUsepower(270);
        view1_->changeSkin(skin);
        view1_->InitView();
    }
    view1_->startInit();
    pf::setHidden(view1_, true);

    if (!view2_) {
        view2_ = new QXAnimationBrzierPathView(QRectF(0, 120, 0.45 * W, 0.45 * W), view());
        view2_->setDelegate(this);
        if (!small) pf::setCenter(view2_, QPointF(0.3 * W, 0.4 * H));
        view2_->setAnimationduring(1.2);
        view2_->setLinewidth(4);
        view2_->changeSkin(skin);
        // Last, so the fee gauge always shares view1_'s centre line.
        pf::setCenter(view2_, QPointF(0.3 * W, pf::centerY(view1_)));
    }
    view2_->startInit();
    pf::setHidden(view2_, true);
    // The fee gauge starts at zero with the no-data mark.
    view2_->initAnimation(0, kNone, QString());
}

void FirstViewController::initPanel() {
    panel_ = new pf::View(view());
    panel_->setObjectName(QStringLiteral("view_conspanel"));
    pf::setTag(panel_, kPanelTag);
    pf::Layer* layer = pf::Layer::of(panel_);
    layer->setBorderWidth(1);
    layer->setCornerRadius(4);
    layer->setMasksToBounds(true);
    layer->setBorderColor(panelBorder(AppDelegate::App()->currentSkin()));
    // A tap anywhere on the panel opens the chooser, as does the arrow.
    new pf::TapGestureRecognizer(panel_, [this](pf::GestureRecognizer*) { chosecons(); });

    const double panelWidth = pf::Screen::width() - 20;
    auto label = [this](const QRectF& frame, const char* name) {
        auto* l = new pf::Label(frame, panel_);
        l->setObjectName(QLatin1String(name));
        l->setTextColor(Qt::white);
        l->setFont(pf::systemFont(kLabelPoints));
        return l;
    };
    lb_consno_ = label(QRectF(5, 5, 95, 30), "lb_consno");
    lb_consname_ = label(QRectF(105, 5, panelWidth - 105, 30), "lb_consname");
    arrow_ = new pf::Button(QRectF(panelWidth - 15, 10, kArrowWidth, 16), panel_);
    arrow_->setObjectName(QStringLiteral("btn_consarrow"));
    pf::setTag(arrow_, kArrowTag);
    arrow_->setBackgroundImage(pf::Image::named(QStringLiteral("jiantou.png")));
    arrow_->onTouchUpInside(this, [this] { chosecons(); });
}

void FirstViewController::initDefaultValue() {
    turnButtons_->drawView();
    const AppDelegate* app = AppDelegate::App();
    // The remembered choice shows only when both number and name are present; otherwise both
    // labels read "-".
    if (!app->ChoseConsNo().isEmpty() && !app->ChosConsName().isEmpty()) showLabels(app->ChoseConsNo(), app->ChosConsName());
    else showLabels(kNone, kNone);
}

void FirstViewController::showLabels(const QString& consNo, const QString& consName) {
    lb_consno_->setText(consNo);
    lb_consname_->setText(consName);
    ChangePanelViewSize();
}

// The panel hugs its texts while they fit in the screen less 20 points; longer texts
// keep that width and the name is cut.
void FirstViewController::ChangePanelViewSize() {
    // Nothing to lay out while the panel is not in the view tree.
    if (!pf::viewWithTag(view(), kPanelTag)) return;
    const double W = pf::Screen::width();
    pf::setFrame(panel_, QRectF(10, kPanelY, W - 20, kPanelHeight));
    const double cw = textWidth(lb_consno_->text()), nw = textWidth(lb_consname_->text());
    // The arrow's width counts only when the arrow is found in the panel.
    const double a = pf::viewWithTag(panel_, kArrowTag) ? kArrowWidth : 0;
    // On a 320-point screen, widths 80 and 150 give 80 + 150 + 20 + 8 = 258 < 300, so the panel is
    // 258 wide. A name width of 220 gives 328, so the panel stays 300 wide and the name gets 320 -
    // 40 - 5 - 80 = 195.
    const double need = cw + nw + 20 + a;
    const double labelCentreY = 20;
    pf::setFrame(lb_consno_, QRectF(5, 5, cw, 30));
    if (need < W - 20) {
        pf::setFrame(panel_, QRectF(0, kPanelY, need, kPanelHeight));
        pf::setFrame(lb_consname_, QRectF(cw + 10, 5, nw, 30));
        pf::setFrame(arrow_, QRectF(cw + nw + 15, 10, kArrowWidth, 16));
    } else {
        pf::setFrame(arrow_, QRectF(W - 40, 10, kArrowWidth, 16));
        pf::setFrame(lb_consname_, QRectF(cw + 10, 5, (W - 40) - 5 - cw, 20));
    }
    pf::setCenterY(lb_consname_, labelCentreY);
    pf::setCenterY(arrow_, labelCentreY);
    // Centring last overrides the x that either branch set.
    pf::setCenterX(panel_, W / 2);
}

// --- appearance ------------------------------------------------------------------

void FirstViewController::viewDidAppear(bool) {
    // Each appearance allows one retry after an empty reply.
    shown_ = true;
    askedAgainAfterEmpty_ = false;
    AppDelegate* app = AppDelegate::App();
    // With no session key, the page opens an emptied login page and asks for nothing.
    if (app->sessionKey().isEmpty()) {
        QXPageChange::emptyLoginFields();
        QXPageChange::open(QLatin1String(QXPageChange::kLoginPage), this);
        return;
    }
    applySkin();
    currCons_.reset();
    // The current number is derived again from the held list and the session's choice before the
    // bindings are asked for again.
    if (consArr_ && !consArr_->isEmpty() && !app->ChoseConsNo().isEmpty()) currCons_ = chosenOrFirst();
    requestBinDingConss();
}

// Leaving the page ends a real-time fee query: no more asking, no cover left behind.
void FirstViewController::viewDidDisappear(bool) {
    shown_ = false;
    stopPolling();
}

void FirstViewController::applySkin() {
    const QString skin = AppDelegate::App()->currentSkin();
    QList<waitshow>& items = turnButtons_->AllChoseView();
    // Each menu item is matched to its table entry by tag to swap in the skin's image name; the
    // menu then redraws.
    for (waitshow& item : items)
        for (const MenuItem& m : menuItems())
            if (int(item.itemtag) == m.tag) item.showimagename = skin + QLatin1String(m.image);
    turnButtons_->ChangeSkin();
    background_->setImage(pf::Image::skinned(skin, QLatin1String(kBackgroundImage)));
    history_->setImage(pf::Image::skinned(skin, QLatin1String(kHistoryIcon)));
    pf::Layer::of(panel_)->setBorderColor(panelBorder(skin));
    view1_->changeSkin(skin);
    view2_->changeSkin(skin);
}

// --- choosing the customer number ------------------------------------------------

void FirstViewController::record(const QXUserConsRela& cons) {
    AppDelegate::App()->RecordConsno(cons.CONSNO(), cons.CONSNAME(), cons.ORGNO());
}

bool FirstViewController::hasChosenCons() {
    const AppDelegate* app = AppDelegate::App();
    // Anything short of a 10-character number with a name makes loadConses take the list's first
    // entry.
    return app->ChoseConsNo().size() == kConsNoLength && !app->ChosConsName().isEmpty();
}

// The bound customer number the session chose; when it is no longer bound, the first one,
// which becomes the chosen. The list is not empty.
QXUserConsRela FirstViewController::chosenOrFirst() {
    const QString chosen = AppDelegate::App()->ChoseConsNo();
    for (const QXUserConsRela& c : *consArr_)
        if (c.CONSNO() == chosen) return c;
    // Recording the first one makes it the session's choice, so the next lookup finds it.
    record(consArr_->first());
    return consArr_->first();
}

void FirstViewController::alertNoCollection(const QXUserConsRela& cons) {
    FailAlertView(kNoCollection.arg(cons.CONSNO(), cons.CONSNAME()));
}

void FirstViewController::choose(const QXUserConsRela& cons) {
    currCons_ = cons;
    showLabels(cons.CONSNO(), cons.CONSNAME());
    record(cons);
}

void FirstViewController::loadConses() {
    AppDelegate* app = AppDelegate::App();
    currCons_.reset();
    consArr_ = userDao_->resultConsSet(app->sessionKey());
    // With no bound numbers, the labels show "-" and the binding prompt, the gauges hide and no
    // readings are asked for.
    if (!consArr_ || consArr_->isEmpty()) {
        showLabels(kNone, kNoBinding);
        pf::setHidden(view1_, true);
        pf::setHidden(view2_, true);
        lb_dataupdatesegment_->setText(kNone);
        return;
    }
    const QXUserConsRela picked = hasChosenCons() ? chosenOrFirst() : consArr_->first();
    // A number in kModeNoCollection is still chosen and its readings asked for; the alert only
    // informs.
    if (picked.PREPAYMODE() == kModeNoCollection) alertNoCollection(picked);
    choose(picked);
    RequestCurrentCons();
}

void FirstViewController::LastChoseCons(qint64 index) {
    // The chooser passes an index into consArr_; an index out of range is ignored.
    if (!consArr_ || index < 0 || index >= consArr_->size()) return;
    const QXUserConsRela cons = consArr_->at(int(index));
    // Unlike loadConses, a number without collection is refused here: the alert shows and the
    // current number stays.
    if (cons.PREPAYMODE() == kModeNoCollection) {
        alertNoCollection(cons);
        return;
    }
    // The labels follow in RequestCurrentCons.
    currCons_ = cons;
    record(cons);
    RequestCurrentCons();
}

void FirstViewController::chosecons() {
    // With no list, a tap only asks for the bindings again.
    if (!consArr_ || consArr_->isEmpty()) {
        requestBinDingConss();
        return;
    }
    // A single bound number leaves nothing to choose.
    if (consArr_->size() == 1) return;
    const QRectF screen = pf::Screen::bounds();
    if (!choseConsPanel_) {
        choseConsPanel_ = new QXChoseConsView;
        choseConsPanel_->setQXConseConsdelegate(this);
    }
    // The chooser is rebuilt on each open with the current list and choice, laid on the cover host
    // and slid to fill the screen.
    choseConsPanel_->GenerateChoseView(*consArr_, screen, coverHost(), AppDelegate::App()->ChoseConsNo());
    pf::Animation::animate(QXChoseConsView::kSlideSeconds, [this, screen] { pf::setFrame(choseConsPanel_, screen); });
}

// --- requests ----------------------------------------------------------------------

void FirstViewController::requestBinDingConss() {
    // Set before sending, so the reply is read as the bindings list.
    requesttype_ = Bindings;
    userDao_->RequestBindings(AppDelegate::App()->sessionKey());
}

void FirstViewController::RequestCurrentCons() {
    requesttype_ = Readings;
    // Set even when nothing is sent, so a reply that still comes is read as readings.
    if (!currCons_) return;
    showLabels(currCons_->CONSNO(), currCons_->CONSNAME());
    const QString key = AppDelegate::App()->sessionKey();
    if (key.isEmpty()) return;
    // Number, session key and prepay mode joined by commas, such as "1234567890,key,01".
    readDao_->RequestDataV1(QStringList{currCons_->CONSNO(), key, currCons_->PREPAYMODE()}.join(QLatin1Char(',')));
}

void FirstViewController::RefreshRequestData() {
    if (!currCons_) return;
    // Only kModeRealtime numbers start a real-time query; other numbers just ask for readings
    // again.
    if (currCons_->PREPAYMODE() == kModeRealtime) RequestCATVPowerFeeState();
    else RequestCurrentCons();
}

void FirstViewController::RequestCATVPowerFeeState() {
    requesttype_ = RealtimeStart;
    if (!currCons_ || currCons_->PREPAYMODE() != kModeRealtime) return;
    // Any earlier polling stops, and the counter restarts so the cap counts this query's result
    // requests only.
    stopPolling();
    resultRequests_ = 0;
    readDao_->RequestRealData(AppDelegate::App()->sessionKey(), currCons_->CONSNO(), QStringLiteral("PUT"));
}

void FirstViewController::RequestCATVPowerFee(const QString& queryId) {
    requesttype_ = RealtimeResult;
    // Each result request counts towards kMaxResultRequests.
    ++resultRequests_;
    readDao_->RequestRealDataV1(AppDelegate::App()->sessionKey(), queryId, currCons_ ? currCons_->CONSNO() : QString());
}

void FirstViewController::RequestCATVPowerFeeV1(const QString& queryId, double delaySeconds) {
    // Stored before the timer starts, because the timer's action reads it.
    pendingQueryId_ = queryId;
    pollTimer_->start(delaySeconds);
}

bool FirstViewController::isPolling() const { return pollTimer_ && pollTimer_->isActive(); }

void FirstViewController::stopPolling() {
    if (pollTimer_) pollTimer_->stop();
    // Stopping also drops the real-time cover, so leaving the page or logging out never leaves it
    // behind.
    ViewDidFinishLoadV1();
}

// The PUT's reply arrives split on '|'. "succeed|<query id>" puts up the real-time cover and asks
// for the first result; "norefresh" redraws from the cache; anything else shows the failure alert.
void FirstViewController::realtimeStarted(const QStringList& fields) {
    const QString& status = fields.first();
    // An expired session ends the whole page state through logout.
    if (status == kSessionIsOld) return logout();
    if (status == kNoRefresh) return ReLoadConsData();
    if (status != kSucceed || fields.size() < 2) return FailAlertView(kFeeFailed);
    BeginRequestV1();
    RequestCATVPowerFee(fields.at(1));
}

void FirstViewController::realtimeResult(const QStringList& fields) {
    const QString& status = fields.first();
    if (status == kSessionIsOld) return logout();
    // A succeed reply needs at least five fields: the state at index 1, and the id for the next
    // request at index 3.
    if (status != kSucceed || fields.size() < 5) return realtimeFailed();
    const QString& state = fields.at(1);
    if (isReadyLater(state)) {
        // Not ready: ask again later, while the page is shown and within the cap.
        if (!shown_) return ViewDidFinishLoadV1();
        // With the cap at N, the Nth not-ready answer ends the query with the failure alert
        // instead of another request.
        if (resultRequests_ >= kMaxResultRequests) return realtimeFailed();
        return RequestCATVPowerFeeV1(fields.at(3), kPollSeconds);
    }
    // State "02" ends polling and redraws the gauges from the cached readings.
    if (state == QLatin1String("02")) {
        ViewDidFinishLoadV1();
        return ReLoadConsData();
    }
    realtimeFailed(); // "03", or a state the service does not name
}

void FirstViewController::realtimeFailed() {
    ViewDidFinishLoadV1();
    FailAlertView(kFeeFailed);
}

// --- replies -----------------------------------------------------------------------

void FirstViewController::SuccessRequest(const QByteArray& data) {
    // Every reply first drops the standard cover; the real-time cover stays until the real-time
    // handlers decide.
    ViewDidFinishLoad();
    const QString text = QString::fromUtf8(data);
    if (text == kSessionIsOld) return logout();
    // requesttype_ picks how the reply is read; Logout and any other state ignore it.
    switch (requesttype_) {
    case Readings: return ReLoadConsData();
    case Bindings: return loadConses();
    case RealtimeStart: return realtimeStarted(text.split(QLatin1Char('|')));
    case RealtimeResult: return realtimeResult(text.split(QLatin1Char('|')));
    default: return;
    }
}

void FirstViewController::FailedRequest(const QString& error) {
    ViewDidFinishLoad();
    ViewDidFinishLoadV1();
    // The customer asked for the fee: whatever went wrong, the answer is that it failed.
    if (requesttype_ == RealtimeStart || requesttype_ == RealtimeResult) return realtimeFailed();
    // An error text of "0", or no current number, ends here without a retry.
    if (error == QLatin1String("0") || !currCons_) return;
    // An empty reply is asked again once an appearance; the page then shows its cache.
    if (askedAgainAfterEmpty_) return ReLoadConsData();
    // The first empty reply of an appearance reloads the bindings list and asks for readings
    // again.
    askedAgainAfterEmpty_ = true;
    loadConses();
}

void FirstViewController::ReLoadConsData() {
    if (!currCons_) return;
    // When the first cache read is empty, the second is used; QXHomeFigures turns the rows into
    // the gauge values.
    QList<QXHisMeterRead> rows = readDao_->resultSet(currCons_->CONSNO());
    if (rows.isEmpty()) rows = readDao_->resultSet1990(currCons_->CONSNO());
    const QString mode = currCons_->PREPAYMODE();
    const QXHomeFigures f = QXHomeFigures::derive(mode, rows);
    lb_dataupdatesegment_->setText(QStringLiteral("数据更新于%1").arg(f.dataTime));
    const double W = pf::Screen::width(), y = pf::centerY(view1_);
    pf::setHidden(view2_, false);
    // kModeNoReadings shows only the fee gauge, centred; other modes show both gauges at 30 and 75
    // percent of the width.
    if (mode == kModeNoReadings) {
        pf::setHidden(view1_, true);
        pf::setCenter(view2_, QPointF(0.5 * W, y));
    } else {
        pf::setHidden(view1_, false);
        pf::setCenter(view2_, QPointF(0.3 * W, y));
        pf::setCenter(view1_, QPointF(0.75 * W, y));
    }
    view2_->initAnimationV1(f.fee, f.feeText, f.feeTitle, f.feeMessage);
    if (mode != kModeNoReadings) view1_->turnCirCleV1(f.monthUse, f.monthUseText, mode, f.period);
}

// --- taps ----------------------------------------------------------------------------

void FirstViewController::onImageTouchUpInside(long long tag) {
    // The refresh tag refreshes; a menu tag opens its page; other tags do nothing.
    if (tag == kRefreshTag) return RefreshRequestData();
    for (const MenuItem& m : menuItems())
        if (m.tag == tag) return QXPageChange::open(QLatin1String(m.identifier), this);
}

void FirstViewController::ShowOrHideLeftMenu() { AppDelegate::App()->ShowOrHideLeftMenu(); }

void FirstViewController::jumpToHisotryElectricUse() {
    QXPageChange::open(QStringLiteral("id_HistoryUseEleViewController"), this);
}

// --- session expiry ----------------------------------------------------------------

void FirstViewController::logout() {
    // Polling stops and the list and choice are dropped before the expiry starts, so no reply path
    // finds a current number; the Logout state makes later replies ignored.
    stopPolling();
    currCons_.reset();
    consArr_.reset();
    requesttype_ = Logout;
    QXSessionExpiry::expireFully(this);
}

// --- covers and alerts ---------------------------------------------------------------

// The covers lie over the shell's tab container (bar, page and tab bar).
QWidget* FirstViewController::coverHost() {
    // Walks up two levels, to the navigation and then the tab container; without them the page's
    // own view is used.
    pf::ViewController* nav = parentViewController();
    pf::ViewController* tabs = nav ? nav->parentViewController() : nullptr;
    return tabs ? tabs->view() : view();
}

// The standard cover uses the default look.
void FirstViewController::BeginRequest() { QXWaitingOverlay::show(coverHost(), {}); }

void FirstViewController::BeginRequestV1() {
    QXWaitingOverlay::Look look;
    look.tag = kRealtimeOverlayTag;
    QXWaitingOverlay::show(coverHost(), look);
}

void FirstViewController::ViewDidFinishLoad() { QXWaitingOverlay::hide(coverHost()); }

void FirstViewController::ViewDidFinishLoadV1() { QXWaitingOverlay::hide(coverHost(), kRealtimeOverlayTag); }

void FirstViewController::FailAlertView(const QString& message) {
    // One confirm button; the alert only informs.
    pf::AlertView::show(QStringLiteral("信息提示"), message, {QStringLiteral("确定")});
}
