/*
 * Runs the outlet page: a map and an optional list of outlets found through dao_, plus a place
 * search, walking routes from the user's fix, offline map downloads and an offer to fetch updated
 * outlets. viewDidLoad builds the header, query bar, map and services, then shows the offer when
 * the held row's type and version differ. The first fix or a button calls Query, which clears
 * outlet markers and, after kSearchDelay, refills listData_, the list and the map. Selecting a
 * marker adds a CalloutMapAnnotation whose button asks getWalkWay for a route. The update runs
 * through ChoseUpdate, the request callbacks and applyUpdate.
 */
#include "QXNetPoint2ViewController.h"
#include <QDebug>
#include <QUrl>
#include "AlertView.h"
#include "AppDelegate.h"
#include "BusPointCell.h"
#include "Button.h"
#include "CallOutAnnotationView.h"
#include "CalloutMapAnnotation.h"
#include "Clock.h"
#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "ImageRotation.h"
#include "Label.h"
#include "Layer.h"
#include "LocationService.h"
#include "MapAnnotationView.h"
#include "MapView.h"
#include "OfflineMapService.h"
#include "PlaceSearch.h"
#include "QXBMapDisplay.h"
#include "QXContentHeader.h"
#include "QXContetnManageDAO.h"
#include "QXNetPoint2Dao.h"
#include "QXNetPoint2Parser.h"
#include "QXNetRequest.h"
#include "QXWaitingOverlay.h"
#include "RouteAnnotation.h"
#include "Screen.h"
#include "Strings.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalkingRouteSearch.h"

// The map's centre before any location fix arrives.
const qxmap::GeoCoordinate QXNetPoint2ViewController::kStartPoint{30.5800, 114.2900};

namespace {
// The header is 50 high and the list and map start at 85, which leaves a 35-high query bar between
// them. The map is sized to end at 480 and grows by kTallerBy on taller screens.
constexpr double kHeaderHeight = 50, kListTop = 85, kSmallScreenHeight = 480, kTallerBy = 88;
// The city name passed to both the place search and the offline-map city lookup.
constexpr const char* kProvince = "澜河";

// The header is green when enterprise is true, and otherwise takes the app's current skin colour.
QColor headerColour(bool enterprise) {
    return enterprise ? pf::Color::colorWithHexString(QStringLiteral("4b9877")) : AppDelegate::App()->getsetColor();
}

pf::Button* textButton(QWidget* parent, const char* name, const QString& title, const QRectF& frame) {
    auto* b = new pf::Button(frame, parent);
    b->setObjectName(QLatin1String(name));
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setFont(pf::systemFont(14));
    return b;
}

// A blue-titled button of the query bar, at x.
pf::Button* barButton(QWidget* bar, const char* name, const QString& title, double x) {
    auto* b = new pf::Button(QRectF(x, 4, 44, 27), bar);
    b->setObjectName(QLatin1String(name));
    b->setTitle(title);
    b->setTitleColor(QColor(0x1f, 0x7f, 0xd1));
    return b;
}

// Makes the centred labels used for the header title and for the update offer's texts.
pf::Label* panelLabel(QWidget* parent, const QString& text, const QRectF& frame, const QFont& font, int lines) {
    auto* l = new pf::Label(frame, parent);
    l->setText(text);
    l->setFont(font);
    l->setTextAlignment(Qt::AlignCenter);
    l->setNumberOfLines(lines);
    return l;
}

// A grey divider whose frame sets both its length and its one-point thickness.
QWidget* rule(QWidget* parent, const QRectF& frame) {
    auto* v = new pf::View(frame, parent);
    pf::setBackgroundColor(v, QColor::fromRgbF(0.8, 0.8, 0.8));
    return v;
}

// Uses exact equality on both values. The call-out is built from its marker's own coordinate, so
// the doubles match exactly.
bool sameSpot(const qxmap::GeoCoordinate& a, double lat, double lon) { return a.latitude == lat && a.longitude == lon; }
} // namespace

QXNetPoint2ViewController::QXNetPoint2ViewController(QObject* parent) : pf::ViewController(parent) {}

// Clears the map's delegate so the map cannot call back into a destroyed controller.
QXNetPoint2ViewController::~QXNetPoint2ViewController() {
    if (bmapView_) bmapView_->setDelegate(nullptr);
}

// --- set-up --------------------------------------------------------------------------

void QXNetPoint2ViewController::buildHeader() {
    QWidget* root = view();
    const double w = pf::Screen::width();
    view_backview_ = new pf::View(QRectF(0, 0, w, kHeaderHeight), root);
    view_backview_->setObjectName(QStringLiteral("view_backview"));
    // The colour depends on isQiyePush_ at build time. viewDidAppear repaints it only when
    // isQiyePush_ is false.
    pf::setBackgroundColor(view_backview_, headerColour(isQiyePush_));
    auto* back = new pf::Button(QRectF(4, 8, 40, 34), view_backview_);
    back->setObjectName(QStringLiteral("btn_back"));
    back->setImage(pf::Image::named(QStringLiteral("back_icon")));
    back->onTouchUpInside(this, [this] { BackToPre(); });
    auto* title = panelLabel(view_backview_, QStringLiteral("营业网点"), QRectF(80, 8, w - 160, 34),
                             pf::boldSystemFont(18), 1);
    title->setObjectName(QStringLiteral("lb_title"));
    title->setTextColor(Qt::white);
    btn_uptdatenet_ = textButton(view_backview_, "btn_uptdatenet", QStringLiteral("更新"), QRectF(w - 96, 8, 44, 34));
    btn_uptdatenet_->onTouchUpInside(this, [this] { UpdateByHandle(); });
    // The update button stays hidden until viewDidLoad or viewDidAppear finds a row whose type and
    // version differ.
    pf::setHidden(btn_uptdatenet_, true);
    auto* offline = textButton(view_backview_, "btn_download", QStringLiteral("离线"), QRectF(w - 50, 8, 44, 34));
    offline->onTouchUpInside(this, [this] { download(); });

    auto* bar = new pf::View(QRectF(0, kHeaderHeight, w, kListTop - kHeaderHeight), root);
    bar->setObjectName(QStringLiteral("view_querybar"));
    pf::setBackgroundColor(bar, QColor(0xf2, 0xf2, 0xf2));
    txtQueryKey_ = new pf::TextField(QRectF(8, 4, w - 160, 27), bar);
    txtQueryKey_->setObjectName(QStringLiteral("txtQueryKey"));
    txtQueryKey_->setPlaceholder(QStringLiteral("网点名称或地址"));
    txtQueryKey_->setBorderStyle(pf::TextField::BorderStyle::RoundedRect);
    // Pressing return in the field and tapping the search button both run newQuery.
    connect(txtQueryKey_, &pf::TextField::returnPressed, this, [this] { newQuery(); });
    barButton(bar, "btn_query", QStringLiteral("搜索"), w - 148)->onTouchUpInside(this, [this] { newQuery(); });
    barButton(bar, "btn_showTable", QStringLiteral("列表"), w - 100)->onTouchUpInside(this, [this] { ShowTable(); });
    barButton(bar, "btn_showMap", QStringLiteral("地图"), w - 52)->onTouchUpInside(this, [this] { ShowMap(); });
}

void QXNetPoint2ViewController::viewDidLoad() {
    QWidget* root = view();
    pf::setBackgroundColor(root, Qt::white);
    buildHeader();

    // laid out for the 3.5-inch screen; ForIPhone5Set stretches it on taller ones
    bmapView_ = new qxmap::MapView(root);
    pf::setFrame(bmapView_, 0, kListTop, pf::Screen::width(), kSmallScreenHeight - kListTop);
    bmapView_->setObjectName(QStringLiteral("bmapView"));
    // ForIPhone5Set finds the map and the attribution label again by the tags 99999 and 99998.
    // Changing a tag here means changing it there too.
    pf::setTag(bmapView_, 99999);
    auto* hint = new pf::Label(QRectF(pf::Screen::width() - 120, kSmallScreenHeight - 18, 116, 16), root);
    hint->setObjectName(QStringLiteral("lb_mapsource"));
    hint->setText(QStringLiteral("地图数据 © 开放地图"));
    hint->setFont(pf::systemFont(9));
    hint->setTextColor(QColor(0x77, 0x77, 0x77));
    hint->setTextAlignment(Qt::AlignRight);
    pf::setTag(hint, 99998);

    request_ = new QXNetRequest(this);
    request_->setIsShowAlert(true);
    request_->setDelegate(this);
    dataDao_ = new QXNetPoint2Dao(this);
    // ForIPhone5Set must run after the map and label are tagged above, because it finds them only
    // by tag.
    ForIPhone5Set();

    bmapView_->setCenterCoordinate(kStartPoint);
    bmapView_->setZoomLevel(13);
    bmapView_->setDelegate(this);

    search_ = new qxmap::WalkingRouteSearch(this);
    search_->setListener([this](const auto& route, int error) { onGetWalkingRouteResult(route, error); });
    poiSearch_ = new qxmap::PlaceSearch(this);
    poiSearch_->setListener([this](const auto& places, int error) { onGetPoiResult(places, error); });
    // isaddannotion_ blocks a new Query while a delayed search is pending. isGetCurrGeo_ makes
    // only the first fix recentre the map and search.
    isaddannotion_ = false;
    isGetCurrGeo_ = false;
    myloction_ = {};
    bmapView_->setShowsUserLocation(true);

    listData_.clear();
    dao_ = new QXContetnManageDAO(this);
    locIndex_ = 0;
    locService_ = new qxmap::LocationService(this);
    locService_->setDelegate(this);
    locService_->start();
    CreateNavButton();

    // readConfig needs dataDao_, which is created above. With no row nothing is offered. A row
    // whose QX_PROP_TYPE differs from QX_PROP_VERSION shows the offer and reveals the update
    // button.
    readConfig();
    if (configItem_ && configItem_->QX_PROP_TYPE() != configItem_->QX_PROP_VERSION()) {
        showNetPointUpdatePanel(QStringLiteral("营业网点更新提示"), QStringLiteral("检测到新的营业网点是否更新？"));
        pf::setHidden(btn_uptdatenet_, false);
    }
}

void QXNetPoint2ViewController::ForIPhone5Set() {
    if (pf::Screen::height() < pf::Screen::kDefaultHeight) return; // the 3.5-inch layout as built
    // On taller screens the map grows by 88 and the label moves down by 88, so the label stays at
    // the map's bottom edge.
    if (QWidget* grows = pf::viewWithTag(view(), 99999)) pf::setHeight(grows, pf::height(grows) + kTallerBy);
    if (QWidget* moves = pf::viewWithTag(view(), 99998)) pf::setY(moves, pf::y(moves) + kTallerBy);
}

void QXNetPoint2ViewController::CreateNavButton() {
    const double h = pf::Screen::height();
    // Both buttons are placed from the screen's bottom: the locate button 100 above it, and the
    // search-here button 46 higher.
    auto* locate = new pf::Button(QRectF(10, h - 100, 36, 36), view());
    locate->setObjectName(QStringLiteral("btn_locate"));
    locate->setImage(pf::Image::named(QStringLiteral("icon_location_2.png")));
    locate->setImage(pf::Image::named(QStringLiteral("icon_location_2_press.png")), pf::Button::Highlighted);
    locate->onTouchUpInside(this, [this] { GoToMyCord(); });
    auto* here = new pf::Button(QRectF(10, h - 146, 36, 36), view());
    here->setObjectName(QStringLiteral("btn_searchhere"));
    here->setImage(pf::Image::named(QStringLiteral("icon_eye_normal.png")));
    here->setImage(pf::Image::named(QStringLiteral("icon_eye_press.png")), pf::Button::Highlighted);
    here->onTouchUpInside(this, [this] { queryInVesion(); });
}

void QXNetPoint2ViewController::readConfig() {
    configItem_ = dataDao_->QuerySaleNetWorkConfig(QStringLiteral("QxPropConfig"), QStringLiteral("netpoint"));
}

// Restores the delegate that viewWillDisappear cleared. Location updates restart here because
// didUpdateLocation stops them after each usable fix.
void QXNetPoint2ViewController::viewWillAppear(bool) {
    bmapView_->setDelegate(this);
    bmapView_->setShowsUserLocation(true);
    locService_->start();
}

void QXNetPoint2ViewController::viewDidAppear(bool) {
    if (!isQiyePush_) pf::setBackgroundColor(view_backview_, headerColour(false));
    // The row is re-read on each appearance. A successful update stores the row's type as its
    // version, so the two then match and the update button is hidden.
    readConfig();
    if (configItem_)
        pf::setHidden(btn_uptdatenet_, configItem_->QX_PROP_TYPE() == configItem_->QX_PROP_VERSION());
}

void QXNetPoint2ViewController::viewWillDisappear(bool) {
    bmapView_->setDelegate(nullptr);
    txtQueryKey_->resignFirstResponder();
}

// --- position --------------------------------------------------------------------------

void QXNetPoint2ViewController::didUpdateLocation(const qxmap::GeoCoordinate& fix) {
    // A zero latitude or longitude counts as no fix and is ignored.
    if (fix.latitude == 0 || fix.longitude == 0) return;
    bmapView_->updateUserLocation(fix);
    // Only the first fix recentres the map and runs a search. Later fixes just move the user's
    // marker and update myloction_.
    if (!isGetCurrGeo_) {
        isGetCurrGeo_ = true;
        bmapView_->setCenterCoordinate(fix);
        Query(std::nullopt);
    }
    locService_->stop();
    myloction_ = fix;
    // getWalkWay checks hasFix_, because it needs myloction_ as the route's start.
    hasFix_ = true;
}

void QXNetPoint2ViewController::didFailToLocate(const QString& reason) { qDebug() << "location:" << reason; }

// --- outlet search ---------------------------------------------------------------------

void QXNetPoint2ViewController::Query(const std::optional<QString>& keyword) {
    // A call that arrives while a search waits on its delay is dropped, so rapid taps run only one
    // search.
    if (isaddannotion_) return;
    bmapView_->setZoomLevel(16);
    isaddannotion_ = true;
    // Sign 0 removes markers with keys of 0 or more and all route markers, and keeps negatively
    // keyed markers.
    RemoveAnnotion(0);
    // the open call-out belongs to the list this search replaces
    removeCallout();
    // The delayed search reads the map centre after the zoom change and the delay, not now. The
    // keyword is captured as a copy.
    pf::Timer::singleShot(this, kSearchDelay, [this, keyword] { QueryAfterDelay(keyword); });
}

void QXNetPoint2ViewController::QueryAfterDelay(const std::optional<QString>& keyword) {
    const qxmap::GeoCoordinate c = bmapView_->centerCoordinate();
    // With a keyword, the store's name search around the centre is used; without one, the radius
    // search with kSearchRadius.
    allData_ = keyword ? dao_->resultNameRoundNetWordSet(c.latitude, c.longitude, *keyword)
                       : dao_->resultRoundNetWordSet(c.latitude, c.longitude, kSearchRadius);
    listData_.clear();
    // Without a keyword every result is kept. With one, only outlets whose name or address
    // contains it, compared case-sensitively, reach listData_.
    for (const auto& outlet : allData_)
        if (!keyword || outlet.NETWORK_NAME().contains(*keyword) || outlet.NETWORK_ADDR().contains(*keyword))
            listData_.append(outlet);
    // Marker keys are positions in listData_, so the count restarts with each new list.
    locIndex_ = 0;
    if (tabView_) tabView_->reloadData();
    // The list and the markers refresh from the same listData_, so row numbers and marker keys
    // refer to the same outlets.
    addAnnotations();
    isaddannotion_ = false;
}

std::shared_ptr<QXBMapDisplay> QXNetPoint2ViewController::makeMarker(const QXSaleNetwork& outlet, int key) {
    // NETWORK_GPS is read as "latitude,longitude". For example, "30.58,114.29" gives the point
    // (30.58, 114.29). A value with one part, such as "30.58", gives no marker, and so does one
    // whose latitude is 0 or less, such as "0,114.29".
    const QStringList parts = outlet.NETWORK_GPS().split(QLatin1Char(','));
    if (parts.size() < 2 || parts[0].toDouble() <= 0) return nullptr;
    auto marker = std::make_shared<QXBMapDisplay>();
    marker->setCoordinate({parts[0].toDouble(), parts[1].toDouble()});
    marker->setTitle(outlet.NETWORK_NAME());
    marker->setSubtitle(QStringLiteral("地址：%1").arg(outlet.NETWORK_ADDR()));
    marker->setHour(outlet.NETWORK_TIME());
    marker->setPointInfo(outlet);
    marker->setKeyid(key);
    return marker;
}

// Collects every marker whose attached outlet has this NETWORK_ID. Place markers carry no outlet
// and never match.
void QXNetPoint2ViewController::removeDuplicateOutletMarker(int outletId) {
    QList<std::shared_ptr<qxmap::MapAnnotation>> same;
    for (const auto& a : bmapView_->annotations())
        if (auto m = std::dynamic_pointer_cast<QXBMapDisplay>(a); m && m->pointInfo() && m->pointInfo()->NETWORK_ID() == outletId)
            same.append(a);
    bmapView_->removeAnnotations(same);
}

void QXNetPoint2ViewController::addAnnotations() {
    for (const auto& outlet : listData_) {
        // Outlets of type "-1" get the complemented key ~locIndex_ (index 0 gives -1, index 3
        // gives -4), so RemoveAnnotion(0) leaves them on the map.
        const bool apart = outlet.NETWORK_TYPE() == QLatin1String("-1");
        const int key = apart ? ~locIndex_ : locIndex_;
        if (auto marker = makeMarker(outlet, key)) {
            // an outlet kept apart stays through searches: found again, its marker is replaced
            if (apart) removeDuplicateOutletMarker(outlet.NETWORK_ID());
            bmapView_->addAnnotation(marker);
            // Only the outlet at index 0 recentres the map. If it has no usable coordinate,
            // nothing recentres, because locIndex_ has already moved past 0 for the next outlet.
            if (locIndex_ == 0) bmapView_->setCenterCoordinate(marker->coordinate());
        }
        // The index advances even when an outlet gets no marker, so each key equals that outlet's
        // list position.
        ++locIndex_;
    }
}

// sign picks which keys go. A sign of 0 or more removes non-negative keys, and a negative sign
// removes negative keys (places and outlets of type "-1"). Route markers are removed either way,
// and other annotations such as the call-out are left.
void QXNetPoint2ViewController::RemoveAnnotion(int sign) {
    QList<std::shared_ptr<qxmap::MapAnnotation>> gone;
    const auto& all = bmapView_->annotations();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (auto m = std::dynamic_pointer_cast<QXBMapDisplay>(*it)) {
            if ((sign >= 0) == (m->keyid() >= 0)) gone.append(*it);
        } else if (std::dynamic_pointer_cast<RouteAnnotation>(*it)) {
            gone.append(*it);
        }
    }
    bmapView_->removeAnnotations(gone);
}

void QXNetPoint2ViewController::GoToMyCord() {
    // Recentres on myloction_ and searches around it. Before any fix, this is the value set in
    // viewDidLoad.
    bmapView_->setCenterCoordinate(myloction_);
    Query(std::nullopt);
}

void QXNetPoint2ViewController::queryInVesion() { Query(std::nullopt); }

void QXNetPoint2ViewController::newQuery() {
    txtQueryKey_->resignFirstResponder();
    const QString text = txtQueryKey_->text();
    // An empty field runs the plain radius search instead of filtering on an empty keyword.
    Query(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

// --- update offer and update ---------------------------------------------------------

void QXNetPoint2ViewController::showNetPointUpdatePanel(const QString& title, const QString& message) {
    // Builds a full-screen translucent layer tagged kOfferTag. It holds a centred white panel, 140
    // high, with the title, a divider, the message, a divider and two half-width buttons.
    const double w = pf::Screen::width(), h = pf::Screen::height();
    auto* layer = new pf::View(QRectF(0, 0, w, h), view());
    layer->setObjectName(QStringLiteral("view_updateoffer"));
    pf::setTag(layer, kOfferTag);
    pf::setBackgroundColor(layer, QColor::fromRgbF(0, 0, 0, 0.6));
    auto* panel = new pf::View(QRectF(20, h / 2 - 70, w - 40, 140), layer);
    pf::setBackgroundColor(panel, Qt::white);
    pf::Layer::of(panel)->setCornerRadius(5);
    const double pw = w - 40;
    panelLabel(panel, title, QRectF(0, 0, pw, 30), pf::boldSystemFont(16), 1)->setObjectName(QStringLiteral("lb_offertitle"));
    rule(panel, QRectF(0, 30, pw, 1));
    panelLabel(panel, message, QRectF(0, 31, pw, 60), pf::systemFont(14), 3)->setObjectName(QStringLiteral("lb_offermessage"));
    rule(panel, QRectF(0, 99, pw, 1));
    // Because this vertical rule sits at pw / 2, the cancel button starts one point to its right
    // and is one point narrower.
    rule(panel, QRectF(pw / 2, 100, 1, 40));
    const QColor skin = AppDelegate::App()->getsetColor();
    auto* ok = new pf::Button(QRectF(0, 100, pw / 2, 40), panel);
    ok->setObjectName(QStringLiteral("btn_offerok"));
    auto* cancel = new pf::Button(QRectF(pw / 2 + 1, 100, pw / 2 - 1, 40), panel);
    cancel->setObjectName(QStringLiteral("btn_offercancel"));
    for (auto [b, t] : {std::pair{ok, "确定"}, std::pair{cancel, "取消"}}) {
        b->setTitle(QString::fromUtf8(t));
        b->setFont(pf::boldSystemFont(16));
        b->setTitleColor(skin);
    }
    ok->onTouchUpInside(this, [this] { ChoseUpdate(); });
    cancel->onTouchUpInside(this, [this] { ChoseCancel(); });
    layer->show();
    // Raised so the offer covers the map, list and buttons added earlier.
    layer->raise();
}

void QXNetPoint2ViewController::ChoseCancel() {
    // Removes every offer layer, even if the offer was shown more than once. Each layer is
    // detached before deleteLater, so the next lookup cannot find it again and the loop ends.
    while (QWidget* layer = pf::viewWithTag(view(), kOfferTag)) {
        pf::removeFromSuperview(layer);
        layer->deleteLater();
    }
}

void QXNetPoint2ViewController::ChoseUpdate() {
    ChoseCancel();
    BeginRequest();
    // requesttype_ 1 marks the reply as an outlet update; SuccessRequest and FailedRequest act
    // only on that value.
    requesttype_ = 1;
    // The held version is percent-encoded and appended to the localized update path. With no row,
    // nothing is appended.
    const QString held = configItem_ ? configItem_->QX_PROP_VERSION() : QString();
    request_->RequestData(QXNetRequest::restBase() + pf::Strings::localized(QString::fromLatin1(kUpdatePath))
                          + QString::fromLatin1(QUrl::toPercentEncoding(held)));
}

void QXNetPoint2ViewController::BeginRequest() { QXWaitingOverlay::show(view(), {.alpha = 0.5}); }

void QXNetPoint2ViewController::ViewDidFinishLoad() { QXWaitingOverlay::hide(view()); }

void QXNetPoint2ViewController::SuccessRequest(const QByteArray& data) {
    // The waiting overlay from BeginRequest is removed before any outcome is handled.
    ViewDidFinishLoad();
    if (requesttype_ != 1) return;
    const QList<QXSaleNetwork> outlets = QXNetPoint2Parser::Parse(data);
    // An empty parse covers both a malformed reply and a reply listing no outlets, and both are
    // reported as a failure.
    if (outlets.isEmpty()) {
        failshow(QStringLiteral("营业网点更新失败(未能获取到更新的网点信息)"));
        return;
    }
    // The row's QX_PROP_TYPE becomes the stored version, so afterwards type and version match and
    // no update is offered.
    const QString newest = configItem_ ? configItem_->QX_PROP_TYPE() : QString();
    if (!dataDao_->applyUpdate(outlets, newest)) {
        failshow(QStringLiteral("营业网点更新失败(网点信息保存失败)"));
        return;
    }
    failshow(QStringLiteral("营业网点更新成功"));
}

void QXNetPoint2ViewController::FailedRequest(const QString& error) {
    ViewDidFinishLoad();
    if (requesttype_ == 1) failshow(QStringLiteral("营业网点更新失败(%1)").arg(error));
}

// Every outcome, success included, is shown through this one-button alert.
void QXNetPoint2ViewController::failshow(const QString& message, const QString&) {
    pf::AlertView::show(QStringLiteral("信息提示"), message, {QStringLiteral("确定")});
}

void QXNetPoint2ViewController::BackToPre() {
    // Unless isQiyePush_ is set, the page returns to the shell. Otherwise the page is dismissed,
    // and once dismissal completes the search listeners and the offline delegate are cleared so no
    // later callback reaches the controller.
    if (!isQiyePush_) {
        QXContentHeader::backToShell(this);
        return;
    }
    dismissViewController(true, [this] {
        search_->setListener({});
        poiSearch_->setListener({});
        if (offlineMap_) offlineMap_->setDelegate(nullptr);
    });
}

// --- markers and call-out ------------------------------------------------------------

qxmap::MapAnnotationView* QXNetPoint2ViewController::viewForAnnotation(
    qxmap::MapView* map, const std::shared_ptr<qxmap::MapAnnotation>& annotation) {
    // Outlet and place markers get a new pin each time. An hour text of four characters or fewer
    // picks the wangdian24 image instead of wangdian, and imageName records which one was used.
    if (auto marker = std::dynamic_pointer_cast<QXBMapDisplay>(annotation)) {
        auto* pin = new qxmap::MapAnnotationView(annotation, QStringLiteral("qxvlmapAnnotation"));
        const bool allDay = marker->hour() && marker->hour()->size() <= 4;
        pin->setObjectName(QStringLiteral("marker_%1").arg(marker->keyid()));
        pin->setImage(pf::Image::named(allDay ? QStringLiteral("wangdian24") : QStringLiteral("wangdian")));
        pin->setProperty("imageName", allDay ? QStringLiteral("wangdian24") : QStringLiteral("wangdian"));
        // Shifting the pin up by half its height puts the image's bottom on the point.
        pin->setCenterOffset({0, -pf::height(pin) / 2});
        pin->setAnimatesDrop(true);
        pin->setCanShowCallout(false);
        return pin;
    }
    if (auto callout = std::dynamic_pointer_cast<CalloutMapAnnotation>(annotation)) {
        // The call-out view is reused by its identifier. The cell and its button handler are made
        // only when none is dequeued; every use refreshes the texts and the button tag below.
        auto* bubble = static_cast<CallOutAnnotationView*>(map->dequeueReusableAnnotationView(QStringLiteral("calloutview")));
        if (!bubble) {
            bubble = new CallOutAnnotationView(annotation, QStringLiteral("calloutview"));
            bubble->setObjectName(QStringLiteral("calloutview"));
            bubble->setSelectable(false);
            auto* cell = new BusPointCell;
            bubble->setBusInfoView(cell);
            // The handler reads the button's tag at tap time, so a reused bubble asks for the
            // route of whichever marker it now shows.
            cell->btnNav()->onTouchUpInside(this, [this, cell] { getWalkWay(pf::tag(cell->btnNav())); });
        }
        const auto& outlet = callout->locationInfo();
        BusPointCell* cell = bubble->busInfoView();
        cell->aliasLabel()->setText(outlet ? outlet->NETWORK_NAME() : QString());
        cell->speedLabel()->setText(outlet ? outlet->NETWORK_ADDR() : QString());
        cell->degreeLabel()->setText(outlet ? outlet->NETWORK_PHONE() : QString());
        cell->nameLabel()->setText(outlet ? outlet->NETWORK_TIME() : QString());
        cell->btnNav()->setImage(pf::Image::named(QStringLiteral("icon_direction@2x.png")));
        // The tag carries the marker's key, which getWalkWay compares with the open call-out's
        // key.
        pf::setTag(cell->btnNav(), callout->keyid());
        return bubble;
    }
    // Route markers get their views from getRouteAnnotationView; any other annotation gets none
    // here.
    if (std::dynamic_pointer_cast<RouteAnnotation>(annotation)) return getRouteAnnotationView(map, annotation);
    return nullptr;
}

void QXNetPoint2ViewController::removeCallout() {
    if (!calloutMapAnnotation_) return;
    bmapView_->removeAnnotation(calloutMapAnnotation_);
    calloutMapAnnotation_.reset();
}

void QXNetPoint2ViewController::didSelectAnnotationView(qxmap::MapView* map, qxmap::MapAnnotationView* view) {
    auto marker = std::dynamic_pointer_cast<QXBMapDisplay>(view->annotation());
    if (!marker) return;
    // Tapping the marker whose call-out is already open does nothing. Otherwise the old call-out
    // is removed and a new one is placed at the marker's coordinate, carrying its outlet and key.
    const qxmap::GeoCoordinate at = marker->coordinate();
    if (calloutMapAnnotation_ && sameSpot(at, calloutMapAnnotation_->latitude(), calloutMapAnnotation_->longitude()))
        return;
    removeCallout();
    calloutMapAnnotation_ = std::make_shared<CalloutMapAnnotation>(at.latitude, at.longitude);
    calloutMapAnnotation_->setLocationInfo(marker->pointInfo());
    calloutMapAnnotation_->setKeyid(marker->keyid());
    map->addAnnotation(calloutMapAnnotation_);
    map->setCenterCoordinate(at, true);
}

void QXNetPoint2ViewController::didDeselectAnnotationView(qxmap::MapView*, qxmap::MapAnnotationView* view) {
    // Only deselecting the marker under the open call-out removes it. Deselecting the bubble
    // itself, which was made unselectable, is ignored.
    if (!calloutMapAnnotation_ || qobject_cast<CallOutAnnotationView*>(view) || !view->annotation()) return;
    if (sameSpot(view->annotation()->coordinate(), calloutMapAnnotation_->latitude(), calloutMapAnnotation_->longitude()))
        removeCallout();
}

// --- list ------------------------------------------------------------------------------

void QXNetPoint2ViewController::ShowTable() {
    // The list is made on first use and added to the root, then brought to the front on each call.
    // After that, QueryAfterDelay keeps it current through reloadData.
    if (!tabView_) {
        tabView_ = new pf::TableView(QRectF(0, kListTop, pf::Screen::width(), pf::height(view()) - kListTop));
        tabView_->setObjectName(QStringLiteral("tabView"));
        tabView_->setDataSource(this);
        tabView_->setDelegate(this);
        pf::addSubview(view(), tabView_);
        tabView_->reloadData();
    }
    tabView_->raise();
}

// The map comes in front of the list only: its locate and search-here buttons and the
// map attribution stay on top of it.
void QXNetPoint2ViewController::ShowMap() {
    if (tabView_) tabView_->stackUnder(bmapView_);
}

int QXNetPoint2ViewController::numberOfRowsInSection(pf::TableView*, int) { return int(listData_.size()); }

// Cells are reused by identifier. The two labels are made once per new cell and found again by
// object name on each fill.
pf::TableViewCell* QXNetPoint2ViewController::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& ip) {
    const QString id = QStringLiteral("SimpleTableIdentifier");
    auto* cell = table->dequeueReusableCellWithIdentifier(id);
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Subtitle, id);
        auto* main = new pf::Label(QRectF(10, 4, pf::Screen::width() - 20, 16), cell->contentView());
        main->setObjectName(QStringLiteral("textLabel"));
        main->setFont(pf::boldSystemFont(12));
        auto* detail = new pf::Label(QRectF(10, 20, pf::Screen::width() - 20, 34), cell->contentView());
        detail->setObjectName(QStringLiteral("detailTextLabel"));
        detail->setFont(pf::boldSystemFont(10));
        detail->setNumberOfLines(3);
        detail->setTextColor(QColor(0x66, 0x66, 0x66));
    }
    const QXSaleNetwork& outlet = listData_.at(ip.row);
    static_cast<pf::Label*>(pf::viewWithName(cell, QStringLiteral("textLabel")))->setText(outlet.NETWORK_NAME());
    static_cast<pf::Label*>(pf::viewWithName(cell, QStringLiteral("detailTextLabel")))
        ->setText(QStringLiteral("营业时间：%1\r地       址：%2").arg(outlet.NETWORK_TIME(), outlet.NETWORK_ADDR()));
    return cell;
}

// --- walking route -------------------------------------------------------------------

void QXNetPoint2ViewController::getWalkWay(int tag) {
    // Without a fix the route has no start, so the user is told instead.
    if (!hasFix_) {
        failshow(QStringLiteral("未能获取当前位置"));
        return;
    }
    // the call-out the button sits on knows its own point; a key may be negative or stale
    std::optional<qxmap::GeoCoordinate> end;
    // The open call-out's key matches places and outlets alike, including negative keys. Otherwise
    // only a key from 0 up to the list size falls back to that list row's NETWORK_GPS_LAN and
    // NETWORK_GPS_LON. For example, tag -4 with no matching call-out finds no end point, and no
    // search runs.
    if (calloutMapAnnotation_ && calloutMapAnnotation_->keyid() == tag)
        end = calloutMapAnnotation_->coordinate();
    else if (tag >= 0 && tag < listData_.size())
        end = qxmap::GeoCoordinate{listData_[tag].NETWORK_GPS_LAN().toDouble(), listData_[tag].NETWORK_GPS_LON().toDouble()};
    if (end) search_->walkingSearch(myloction_, *end);
}

void QXNetPoint2ViewController::onGetWalkingRouteResult(const std::optional<qxmap::WalkingRoute>& route, int error) {
    // Markers and overlays from any earlier route are cleared first, even when this search failed.
    QList<std::shared_ptr<qxmap::MapAnnotation>> old;
    for (const auto& a : bmapView_->annotations())
        if (std::dynamic_pointer_cast<RouteAnnotation>(a)) old.append(a);
    bmapView_->removeAnnotations(old);
    bmapView_->removeOverlays(bmapView_->overlays());
    if (error != 0 || !route) return;
    QList<qxmap::GeoCoordinate> points;
    const int n = int(route->steps.size());
    for (int i = 0; i < n; ++i) {
        const qxmap::RouteStep& step = route->steps[i];
        if (i == 0)
            bmapView_->addAnnotation(std::make_shared<RouteAnnotation>(route->starting, QStringLiteral("起点"), RouteAnnotation::Start));
        if (i == n - 1) // also for a single step: its route still ends somewhere
            bmapView_->addAnnotation(std::make_shared<RouteAnnotation>(route->terminal, QStringLiteral("终点"), RouteAnnotation::End));
        bmapView_->addAnnotation(std::make_shared<RouteAnnotation>(step.entrance, step.entranceInstruction,
                                                                   RouteAnnotation::Step, step.direction * 30));
        points += step.points;
    }
    bmapView_->addOverlay(std::make_shared<qxmap::MapPolyline>(points));
}

// Each route line gets a cyan fill, a blue stroke at 70% opacity and a width of 3.
std::optional<qxmap::PolylineStyle> QXNetPoint2ViewController::styleForOverlay(qxmap::MapView*, const qxmap::MapPolyline&) {
    QColor fill(Qt::cyan), stroke(Qt::blue);
    stroke.setAlphaF(0.7);
    return qxmap::PolylineStyle{fill, stroke, 3.0};
}

qxmap::MapAnnotationView* QXNetPoint2ViewController::getRouteAnnotationView(
    qxmap::MapView* map, const std::shared_ptr<qxmap::MapAnnotation>& annotation) {
    auto marker = std::dynamic_pointer_cast<RouteAnnotation>(annotation);
    struct Look { const char* id; const char* image; bool lifted; bool turned; };
    // The table is indexed by the RouteAnnotation type, 0 to 5. Lifted looks sit above their
    // point. Turned looks get a newly rotated image on every use, because the angle differs per
    // marker.
    static const Look looks[] = {{"start_node", "icon_nav_start.png", true, false},
                                 {"end_node", "icon_nav_end.png", true, false},
                                 {"bus_node", "icon_nav_bus.png", false, false},
                                 {"rail_node", "icon_nav_rail.png", false, false},
                                 {"route_node", "icon_direction@2x.png", false, true},
                                 {"waypoint_node", "icon_nav_waypoint.png", false, true}};
    // A type outside the table gives no view instead of reading past the array.
    if (!marker || marker->type() < 0 || marker->type() > 5) return nullptr;
    const Look& look = looks[marker->type()];
    auto* view = map->dequeueReusableAnnotationView(QLatin1String(look.id));
    if (!view) {
        view = new qxmap::MapAnnotationView(annotation, QLatin1String(look.id));
        view->setObjectName(QLatin1String(look.id));
        if (!look.turned) {
            view->setImage(pf::Image::named(QLatin1String(look.image)));
            if (look.lifted) view->setCenterOffset({0, -pf::height(view) / 2});
        }
        view->setCanShowCallout(true);
    }
    if (look.turned)
        view->setImage(qxmap::ImageRotation::imageRotatedByDegrees(pf::Image::named(QLatin1String(look.image)),
                                                                   marker->degree()));
    // A dequeued view may hold another marker, so the annotation is set on every return.
    view->setAnnotation(annotation);
    return view;
}

// Tapping any bubble recentres on the user's position and searches again.
void QXNetPoint2ViewController::annotationViewForBubbleTapped(qxmap::MapView*, qxmap::MapAnnotationView*) { GoToMyCord(); }

// --- place search ----------------------------------------------------------------------

void QXNetPoint2ViewController::searchInMap(const QString& keyword) {
    // An empty keyword does nothing. Otherwise all negatively keyed markers are removed before
    // searching in kProvince: earlier places and type "-1" outlets alike.
    if (keyword.isEmpty()) return;
    RemoveAnnotion(-1);
    poiSearch_->poiSearchInCity(QString::fromUtf8(kProvince), keyword, 0);
}

void QXNetPoint2ViewController::onGetPoiResult(const QList<qxmap::PlaceResult>& places, int error) {
    if (error == qxmap::PlaceSearch::Ambiguous) {
        qDebug() << "起始点有歧义";
        return;
    }
    if (error != 0) {
        qDebug() << "抱歉，未找到结果";
        return;
    }
    queryMapResult_.clear();
    for (int k = 0; k < places.size(); ++k) {
        const qxmap::PlaceResult& place = places[k];
        auto marker = std::make_shared<QXBMapDisplay>();
        marker->setTitle(place.name);
        // Place k gets key -1 - k (the first -1, the third -3). queryMapResult_ gets a record at
        // the same index with the place's name and its coordinates as eight-decimal text.
        marker->setKeyid(-1 - k);
        marker->setCoordinate(place.location);
        QXSaleNetwork record;
        record.setNETWORK_NAME(place.name);
        record.setNETWORK_GPS_LAN(QString::asprintf("%.8f", place.location.latitude));
        record.setNETWORK_GPS_LON(QString::asprintf("%.8f", place.location.longitude));
        queryMapResult_.append(record);
        bmapView_->addAnnotation(marker);
    }
    if (!places.isEmpty()) bmapView_->setCenterCoordinate(places.first().location);
}

// --- offline maps -----------------------------------------------------------------------

void QXNetPoint2ViewController::download() {
    if (!offlineMap_) {
        offlineMap_ = new qxmap::OfflineMapService(this);
        offlineMap_->setDelegate(this);
    }
    downloadofflinemap();
}

void QXNetPoint2ViewController::downloadofflinemap() {
    // idx_ is reset once, before the loop. Each city record found starts a check as if an update
    // state had arrived, and nodeArr_ ends up as the last record.
    idx_ = 0;
    for (const auto& record : offlineMap_->searchCity(QString::fromUtf8(kProvince))) {
        nodeArr_ = record;
        onGetOfflineMapState(qxmap::OfflineMapService::TypeDownloadUpdate, record.cityID);
    }
}

void QXNetPoint2ViewController::onGetOfflineMapState(int type, int state) {
    if (type == qxmap::OfflineMapService::TypeStoreDamaged) {
        failshow(QString::fromUtf8(kOfflineMapDamaged));
        return;
    }
    // state is passed to getUpdateInfo as a city id.
    const auto info = offlineMap_ ? offlineMap_->getUpdateInfo(state) : std::nullopt;
    const int ratio = info ? info->ratio : 0;
    // Nothing moves on unless the state value is 27 or the update info for it reports a ratio of
    // 100.
    if (state != 27 && ratio != 100) return;
    if (!nodeArr_ || idx_ >= nodeArr_->childCities.size()) return;
    int child = nodeArr_->childCities[idx_].cityID;
    auto childInfo = offlineMap_->getUpdateInfo(child);
    // Walks childCities from idx_, skipping children already at 100. The first child with no info
    // or a ratio below 100 stops the walk. For example, with ratios 100 then 40 and idx_ 0, the
    // loop stops with idx_ at 2 on the second child.
    while (true) {
        ++idx_;
        if (!childInfo || childInfo->ratio < 100) break;
        if (idx_ >= nodeArr_->childCities.size()) break;
        child = nodeArr_->childCities[idx_].cityID;
        childInfo = offlineMap_->getUpdateInfo(child);
    }
    // Only a child below 100 starts a download. A child with no info stops the walk but starts
    // nothing.
    if (childInfo && childInfo->ratio < 100) offlineMap_->start(child);
}
