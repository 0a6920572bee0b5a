/*
 * Drives the power-cut notices page: a three-tab strip, a region bar with a picker, a strip row
 * under it that holds either a keyword field or a date strip, and a table whose rows are
 * powerOffDistrictList_. Every request is a QXNoticeExchange tagged with a code: "my", "Notice",
 * "02" for cities, "03" for counties, "addfocus" or "delfocus". replied() and failed() route on
 * that code and drop answers that latest_ shows are superseded. Tabs 1 and 2 need a chain of
 * requests: cities, then the chosen city's counties, then that city's notices, which
 * FilterNoticeData narrows into the rows. Tab 3 shows myFocusPowerOffList_, which also sets the
 * follow icons on every tab.
 */
#include "QXPowerOffViewController.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Clock.h"
#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "IndexPath.h"
#include "Label.h"
#include "Layer.h"
#include "QXBusiAcceptDAO.h"
#include "QXContentHeader.h"
#include "QXLoadRetry.h"
#include "QXNoticeEntry.h"
#include "QXNoticeExchange.h"
#include "QXNoticeList.h"
#include "QXPickerPanel.h"
#include "QXPowerOffCell.h"
#include "QXPoweroffNewsViewController.h"
#include "QXQxUserDAO.h"
#include "QXSessionExpiry.h"
#include "QXTool.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TableView.h"
#include "TextField.h"
#include "View.h"
#include "ViewFrame.h"
#include "WebView.h"

namespace {
const QColor kBarColor(0xF0, 0xF6, 0xF8);
const QColor kUnselected(0xEE, 0xEE, 0xEE);
const QColor kTabTitle(0x33, 0x33, 0x33);
const QString kAllCounties = QStringLiteral("所有县(区)");
constexpr double kRegionTitlePoints = 15;
constexpr double kStripHeight = 41; // the tab strip under the header
// Tab buttons stop 2 above the strip's bottom so the indicator fits beneath them: 41 - 2 = 39
// high.
constexpr double kIndicatorHeight = 2;
// The share of the strip each tab takes, left to right.
constexpr double kTabX[] = {0, 0.33, 0.67};
// The widths add up to 1. markTab indexes these arrays with selectedButtonType_ - 1, so tabs 1 to
// 3 map to entries 0 to 2.
constexpr double kTabW[] = {0.33, 0.34, 0.33};

// The app's skin colour marks the selected tab, the indicator and the date strip titles. Screen
// sizes are read on every call, not cached.
QColor skin() { return AppDelegate::App()->getsetColor(); }
double W() { return pf::Screen::width(); }
double H() { return pf::Screen::height(); }

pf::Label* barLabel(QWidget* parent, const QRectF& frame, const QString& text) {
    auto* l = new pf::Label(frame, parent);
    l->setFont(pf::systemFont(14));
    l->setTextAlignment(Qt::AlignRight);
    l->setText(text);
    return l;
}

pf::Button* barButton(QWidget* parent, const char* name, int tag, const QRectF& frame) {
    auto* b = new pf::Button(frame, parent);
    b->setObjectName(QString::fromLatin1(name));
    pf::setTag(b, tag);
    pf::setBackgroundColor(b, Qt::white);
    b->setTitleColor(Qt::black);
    b->setFont(pf::systemFont(kRegionTitlePoints));
    return b;
}

// The region buttons are narrow: a long name is drawn smaller (down to 10 points)
// rather than cut.
void setRegionTitle(pf::Button* b, const QString& title) {
    b->setTitle(title);
    b->setFont(pf::fittingSystemFont(title, pf::width(b) - 4, kRegionTitlePoints, 10));
}
} // namespace

QXPowerOffViewController::QXPowerOffViewController(QObject* parent) : QXBaseTabItemViewController(parent) {}

QXPowerOffViewController::~QXPowerOffViewController() = default;

QString QXPowerOffViewController::sessionKey() const { return AppDelegate::App()->sessionKey(); }

// A guest is recognised only by the session key equalling the guest marker.
bool QXPowerOffViewController::isGuest() const { return sessionKey() == QLatin1String(QXSession::GuestMarker); }

// --- building ---------------------------------------------------------------------------

void QXPowerOffViewController::viewDidLoad() {
    // The table is added before the region bar and the picker, so both sit above it. The page
    // opens on tab 3 (the member default as well), so the followed list is asked for at once.
    QXBaseTabItemViewController::viewDidLoad();
    view()->setObjectName(QStringLiteral("QXPowerOffViewController"));
    buildTabStrip();
    CreateNavTitle(QStringLiteral("停电公告"));
    CreateNavButton(BackButton);

    table_ = new pf::TableView(QRectF(0, kListTop, W(), H() - kListTop));
    table_->setObjectName(QStringLiteral("powerOffTableView"));
    table_->setDataSource(this);
    table_->setDelegate(this);
    pf::addSubview(view(), table_);
    buildRegionBar();
    buildPicker();

    // If this first answer holds an empty list, onFollowed switches the page to tab 1.
    requestFollowed();
    currentCountyCode_.clear();
    selectedButtonType_ = 3;
    markTab();
}

void QXPowerOffViewController::buildTabStrip() {
    // Wider screens than the phone's give the strip the page's own width.
    const double width = H() > 660 ? pf::width(view()) : W();
    // The strip sits at y 64 under the header. Example with width 320: tab 2 spans x 105.6 to
    // 214.4 and is 39 high.
    tabStrip_ = new pf::View(QRectF(0, 64, width, kStripHeight), view());
    tabStrip_->setObjectName(QStringLiteral("view_funback"));
    pf::setBackgroundColor(tabStrip_, Qt::white);
    struct { const char* name; const char* title; } tabs[] = {
        {"btn_poweroffinform", "停电信息"}, {"btn_search", "停电搜索"}, {"btn_myattention", "我的关注"}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new pf::Button(QRectF(kTabX[i] * width, 0, kTabW[i] * width, kStripHeight - kIndicatorHeight), tabStrip_);
        b->setObjectName(QString::fromLatin1(tabs[i].name));
        // Tags and the captured tab both run 1 to 3, matching selectedButtonType_.
        pf::setTag(b, i + 1);
        b->setTitle(QString::fromUtf8(tabs[i].title));
        b->setTitleColor(kTabTitle);
        b->setFont(pf::systemFont(15));
        const int tab = i + 1;
        b->onTouchUpInside(this, [this, tab] { onTypeSeleted(tab); });
        tabs_ << b;
    }
    // The indicator starts under tab 3, the page's opening tab.
    indicator_ = new pf::View(QRectF(kTabX[2] * width, kStripHeight - kIndicatorHeight, kTabW[2] * width, kIndicatorHeight),
                              tabStrip_);
    indicator_->setObjectName(QStringLiteral("view_changeflag"));
}

void QXPowerOffViewController::buildRegionBar() {
    // The bar covers y 105 to 137, and the strip row below it covers 137 to 171. That is why tabs
    // 1 and 2 move the list down to kFilteredListTop = 171. The bar stays hidden until one of
    // those tabs is chosen.
    regionBar_ = new pf::View(QRectF(0, kListTop, W(), 32), view());
    regionBar_->setObjectName(QStringLiteral("view_region"));
    pf::setTag(regionBar_, kRegionBarTag);
    pf::setBackgroundColor(regionBar_, kBarColor);
    barLabel(regionBar_, QRectF(10, 0, 50, 32), QStringLiteral("城市："));
    // With W = 320, the city button spans x 65 to 160 and the county button spans x 235 to 305.
    cityButton_ = barButton(regionBar_, "btn_city", kCityButtonTag, QRectF(65, 1, W() / 2 - 65, 28));
    barLabel(regionBar_, QRectF(W() / 2 + 10, 0, 60, 32), QStringLiteral("县(区)："));
    countyButton_ = barButton(regionBar_, "btn_county", kCountyButtonTag, QRectF(W() / 2 + 75, 1, W() / 2 - 90, 28));
    setRegionTitle(countyButton_, kAllCounties);
    cityButton_->onTouchUpInside(this, [this] { CitySelected(kCityButtonTag); });
    countyButton_->onTouchUpInside(this, [this] { CitySelected(kCountyButtonTag); });
    regionBar_->hide();
}

void QXPowerOffViewController::buildPicker() {
    // The picker answers through DlgSelectedEvent with whether it was confirmed and the row
    // chosen.
    picker_ = new QXPickerPanel(view(), 140 + QXPickerPanel::kButtonTop,
                                [this](bool confirmed, int row) { DlgSelectedEvent(confirmed, row); });
    // The cancel and OK buttons get tags 20 and 21 only if they are found by name.
    if (auto* cancel = picker_->view()->findChild<pf::Button*>(QStringLiteral("btn_picker_cancel"))) pf::setTag(cancel, 20);
    if (auto* ok = picker_->view()->findChild<pf::Button*>(QStringLiteral("btn_picker_ok"))) pf::setTag(ok, 21);
}

// The strip row is created on first use at y 137. The picker is raised again so the new row does
// not cover it.
pf::ScrollView* QXPowerOffViewController::emptyStrip() {
    if (!svRow0_) {
        svRow0_ = new pf::ScrollView(QRectF(0, 137, W(), 34));
        svRow0_->setObjectName(QStringLiteral("svRow0"));
        svRow0_->setShowsHorizontalScrollIndicator(false);
        pf::setBackgroundColor(svRow0_, kBarColor);
        pf::addSubview(view(), svRow0_);
        if (picker_) picker_->view()->raise();
    }
    // Every call deletes the old contents. keyword_, being a QPointer, reads null once its field
    // is deleted here.
    for (QWidget* child : pf::subviews(svRow0_)) delete child;
    return svRow0_;
}

void QXPowerOffViewController::buildKeywordRow() {
    pf::ScrollView* row = emptyStrip();
    keyword_ = new pf::TextField(QRectF(10, 3, W() - 125, 28));
    keyword_->setObjectName(QStringLiteral("txt_keyword"));
    pf::setTag(keyword_, kKeywordFieldTag);
    keyword_->setPlaceholder(QStringLiteral("请输入关键字"));
    keyword_->setFont(pf::systemFont(14));
    keyword_->setBorderStyle(pf::TextField::BorderStyle::RoundedRect);
    pf::addSubview(row, keyword_);
    auto* filter = new pf::Button(QRectF(W() - 105, 2, 80, 29));
    filter->setObjectName(QStringLiteral("btn_filter"));
    filter->setBackgroundImage(pf::Image::named(QStringLiteral("btn5.png")));
    filter->setTitle(QStringLiteral("筛选"));
    filter->setTitleColor(QColor(0x66, 0x66, 0x66));
    filter->setFont(pf::systemFont(14));
    filter->onTouchUpInside(this, [this] { FilterKeyWords(); });
    pf::addSubview(row, filter);
    // The content is exactly one screen wide, so the keyword row never scrolls sideways.
    row->setContentSize(QSizeF(W(), 34));
    row->setContentOffset(QPointF(0, 0));
}

// Each date gets a column W/6 wide: its week button fills y 0 to 17 and its date button y 17 to
// 34. Date buttons are tagged 100 + i and week buttons 200 + i, so tag % 100 gives the column. For
// example, tags 102 and 202 both give column 2 at x = 2W/6. arrWeek_ must hold at least as many
// entries as arrDate_.
void QXPowerOffViewController::CreateDateSelectView() {
    pf::ScrollView* row = emptyStrip();
    keyword_ = nullptr;
    selectdatetag_ = 0;
    const double w = W() / 6;
    for (int i = 0; i < arrDate_.size(); ++i) {
        const QColor back = i == 0 ? QColor(Qt::white) : kBarColor;
        struct { int tag; double y; QString title; const char* name; } parts[] = {
            {kWeekTagBase + i, 0, arrWeek_.at(i), "btn_week_%1"},
            {kDateTagBase + i, 17, arrDate_.at(i).mid(5), "btn_date_%1"}};
        for (const auto& p : parts) {
            auto* b = new pf::Button(QRectF(i * w, p.y, w, 17));
            b->setObjectName(QString::fromLatin1(p.name).arg(i));
            pf::setTag(b, p.tag);
            b->setTitle(p.title);
            b->setTitleColor(skin());
            b->setFont(pf::systemFont(13));
            pf::setBackgroundColor(b, back);
            const int tag = p.tag;
            b->onTouchUpInside(this, [this, tag] { DateSelectedEvent(tag); });
            pf::addSubview(row, b);
        }
    }
    pf::setBackgroundColor(row, kBarColor);
    // With more than six dates the row scrolls sideways: eight dates give a content width of 8W/6.
    row->setContentSize(QSizeF(w * arrDate_.size(), 34));
    row->setContentOffset(QPointF(0, 0));
    row->raise();
    // The row is raised over the table, then the picker over the row.
    if (picker_) picker_->view()->raise();
}

void QXPowerOffViewController::viewWillAppear(bool animated) {
    QXBaseTabItemViewController::viewWillAppear(animated);
    markTab();
    placeList(kListTop);
}

void QXPowerOffViewController::viewDidAppear(bool animated) {
    QXBaseTabItemViewController::viewDidAppear(animated);
    pf::WebView::prepare(); // its notices' reports are web pages
}

void QXPowerOffViewController::placeList(double top) {
    if (table_) pf::setFrame(table_, QRectF(0, top, W(), H() - top));
}

// The selected tab is drawn in the skin colour and the others in kTabTitle. selectedButtonType_
// must be 1 to 3, because it indexes kTabX and kTabW below.
void QXPowerOffViewController::markTab() {
    for (int i = 0; i < tabs_.size(); ++i) {
        const bool selected = i + 1 == selectedButtonType_;
        tabs_.at(i)->setSelected(selected);
        tabs_.at(i)->setTitleColor(selected ? skin() : kTabTitle);
    }
    // The strip or indicator may not exist yet, so the indicator is left alone until both do.
    if (!indicator_ || !tabStrip_) return;
    const int i = selectedButtonType_ - 1;
    const QRectF f = pf::frame(indicator_);
    const double width = pf::width(tabStrip_);
    pf::setFrame(indicator_, QRectF(kTabX[i] * width, f.y(), kTabW[i] * width, f.height()));
    pf::setBackgroundColor(indicator_, skin());
}

// --- tabs ---------------------------------------------------------------------------------

void QXPowerOffViewController::onTypeSeleted(int tab) {
    // Tabs outside 1 to 3 are ignored. A guest asking for tab 3 gets an alert, and the selected
    // tab is left as it was.
    if (tab < 1 || tab > 3) return;
    if (tab == 3 && isGuest()) {
        FailAlertView(QStringLiteral("关注或查看已关注的停电公告需要登录"));
        return;
    }
    selectedButtonType_ = tab;
    markTab();
    // Any retry cover from the previous tab is removed first.
    QXLoadRetry::uncover(view());
    // Tab 3 hides the region bar and strip row and empties both lists, so old rows disappear
    // before the followed list comes back.
    if (tab == 3) {
        if (svRow0_) svRow0_->hide();
        regionBar_->hide();
        placeList(kListTop);
        powerOffDistrictList_.clear();
        myFocusPowerOffList_.clear();
        table_->reloadData();
        pf::Timer::singleShot(this, kTabDelay, [this] { requestFollowed(); });
        return;
    }
    if (svRow0_) svRow0_->show();
    regionBar_->show();
    regionBar_->raise();
    // Tab 2 replaces the strip row with the keyword row. Tab 1 keeps the row until
    // FilterNoticeData rebuilds the dates.
    if (tab == 2) buildKeywordRow();
    if (svRow0_) svRow0_->raise();
    picker_->view()->raise();
    // The request waits kTabDelay. Quick taps each schedule one, but only the latest reply of each
    // code counts.
    pf::Timer::singleShot(this, kTabDelay, [this] { tabRequest(); });
}

void QXPowerOffViewController::tabRequest() {
    // There are three cases. If counties failed for a known city, ask for them again. If cities
    // are known, ask for the notices. Otherwise ask for cities unless a city request is the latest
    // one, which keeps a second tap before the reply from asking twice.
    if (!dicCity_.isEmpty() && countiesMissing_) requestCounties(*countiesMissing_);
    else if (!dicCity_.isEmpty()) requestNotices();
    else if (requestCode_ != QLatin1String("02")) requestCities();
}

// --- requests -----------------------------------------------------------------------------

QXNoticeExchange* QXPowerOffViewController::exchange(const QString& code) {
    // A new exchange replaces the earlier one of the same code in latest_, so that earlier
    // exchange's reply is dropped. The exchange is created with this page as parent; exchangeEnded
    // looks for exchanges among the page's direct children.
    requestCode_ = code;
    QXNoticeExchange::Listener listener;
    listener.begun = [this] { BeginRequest(); };
    listener.replied = [this](QXNoticeExchange* x, const QByteArray& data) { replied(x, data); };
    listener.failed = [this](QXNoticeExchange* x, const QString&) { failed(x); };
    auto* x = new QXNoticeExchange(this, code, listener);
    latest_.insert(code, x);
    return x;
}

// If the latest exchange has been destroyed, the QPointer reads null and no exchange matches.
bool QXPowerOffViewController::isLatest(QXNoticeExchange* x) const { return latest_.value(x->code()) == x; }

void QXPowerOffViewController::requestFollowed() { exchange(QStringLiteral("my"))->dao()->RequestMyPowerCut(sessionKey()); }

void QXPowerOffViewController::requestNotices() {
    exchange(QStringLiteral("Notice"))->dao()->RequestNoticeData(sessionKey(), currentOrgNo_);
}

void QXPowerOffViewController::requestCities() {
    exchange(QStringLiteral("02"))->dao()->RequestData(sessionKey(), QStringLiteral("02"),
                                                        QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
}

void QXPowerOffViewController::requestCounties(const QString& cityCode) {
    countiesMissing_ = cityCode;
    exchange(QStringLiteral("03"))->dao()->RequestData(sessionKey(), QStringLiteral("03"), cityCode);
}

// The overlay goes once no exchange of the page is left waiting.
void QXPowerOffViewController::exchangeEnded() {
    // Each exchange's begun callback calls BeginRequest. ViewDidFinishLoad runs only once every
    // direct-child exchange reports done.
    for (QXNoticeExchange* x : findChildren<QXNoticeExchange*>(Qt::FindDirectChildrenOnly))
        if (!x->isDone()) return;
    ViewDidFinishLoad();
}

void QXPowerOffViewController::failed(QXNoticeExchange* x) {
    exchangeEnded();
    const QString code = x->code();
    // Follow and unfollow failures always alert, even when they are not the latest.
    if (code == QLatin1String("addfocus") || code == QLatin1String("delfocus")) return focusFailed();
    if (!isLatest(x)) return;
    // A city list that did not come lets the tabs ask again.
    if (code == QLatin1String("02") && requestCode_ == QLatin1String("02")) requestCode_.clear();
    // With counties cleared, the county picker offers only the all-counties row.
    if (code == QLatin1String("03")) dicCounty_.clear();
    loadFailed(code);
}

void QXPowerOffViewController::loadFailed(const QString& code) {
    // Only the selected tab's list is told about; a guest follows nothing, so nothing failed to come.
    if ((code == QLatin1String("my")) != (selectedButtonType_ == 3)) return;
    if (selectedButtonType_ == 3 && isGuest()) return;
    // The cover starts below the strip row on tabs 1 and 2 (171) and below the tab strip on tab 3
    // (105). Tapping it repeats the current tab's request.
    const double top = selectedButtonType_ == 3 ? kListTop : kFilteredListTop;
    QXLoadRetry::cover(view(), QRectF(0, top, W(), H() - top), this, [this] {
        if (selectedButtonType_ == 3) requestFollowed();
        else tabRequest();
    });
    if (picker_) picker_->view()->raise();
}

void QXPowerOffViewController::focusFailed() { FailAlertView(QString::fromUtf8(QXTool::kNetworkFailureText)); }

void QXPowerOffViewController::replied(QXNoticeExchange* x, const QByteArray& data) {
    exchangeEnded();
    const QString code = x->code();
    // Two taps on a tab ask twice: only the latest answer counts, so no row comes twice.
    if (code != QLatin1String("addfocus") && code != QLatin1String("delfocus") && !isLatest(x)) return;
    // The replies to the signed-in customer's own requests and the region lists may say the
    // session is over; a guest's never ended.
    if (code == QLatin1String("my") || code == QLatin1String("addfocus") || code == QLatin1String("delfocus") ||
        code == QLatin1String("02") || code == QLatin1String("03")) {
        // Each of these replies is parsed only to read its result. If expireFullyOn treats that
        // result as an ended session, the reply is handled no further.
        const auto reply = QXBusiAcceptDAO::ParseRequestNoticeData(data);
        if (reply && !isGuest() && QXSessionExpiry::expireFullyOn(reply->result, this)) return;
    }
    if (code == QLatin1String("my")) onFollowed(data);
    else if (code == QLatin1String("Notice")) onNotices(data);
    else if (code == QLatin1String("addfocus")) onFocusChanged(x, data, true);
    else if (code == QLatin1String("delfocus")) onFocusChanged(x, data, false);
    else if (code == QLatin1String("02")) onCities(data);
    else if (code == QLatin1String("03")) onCounties(data);
}

void QXPowerOffViewController::onFollowed(const QByteArray& data) {
    const auto reply = QXBusiAcceptDAO::ParseRequestNoticeData(data);
    // held means the reply parsed and carried a notice list. An empty list still counts as held.
    const bool held = reply && reply->notice;
    if (held) myFocusPowerOffList_ = *reply->notice;
    if (selectedButtonType_ == 3) {
        if (held) QXLoadRetry::uncover(view());
        else loadFailed(QStringLiteral("my"));
    }
    // A late answer for a tab left meanwhile only refreshes the follow icons.
    if (selectedButtonType_ != 3) {
        table_->reloadData();
        return;
    }
    // This runs only on the first answer that reaches tab 3. If the customer follows nothing, the
    // page moves to tab 1. Later empty answers, or any after FilterNoticeData has run, keep tab 3.
    if (!districtListMade_) {
        districtListMade_ = true;
        powerOffDistrictList_.clear();
        if (held && myFocusPowerOffList_.isEmpty()) {
            onTypeSeleted(1);
            return;
        }
    }
    if (held) {
        // The rows become a copy of the followed list.
        powerOffDistrictList_ = myFocusPowerOffList_;
        table_->reloadData();
    }
    placeList(kListTop);
}

void QXPowerOffViewController::onNotices(const QByteArray& data) {
    const auto reply = QXBusiAcceptDAO::ParseRequestNoticeData(data);
    const bool held = reply && reply->notice;
    // The city's notices are stored even when tab 3 is showing.
    if (held) powOffCityList_ = *reply->notice;
    // The followed-notices tab keeps its own rows when this answer comes late.
    if (selectedButtonType_ == 3) return;
    // An empty county and keyword select all of the city's notices, and the date strip is rebuilt
    // from them.
    FilterNoticeData(QString(), QString());
    if (held) QXLoadRetry::uncover(view());
    else loadFailed(QStringLiteral("Notice"));
}

void QXPowerOffViewController::onFocusChanged(QXNoticeExchange* x, const QByteArray& data, bool added) {
    const auto reply = QXBusiAcceptDAO::ParseRequestNoticeData(data);
    // Only a result of "succeed" counts as done.
    const bool succeeded = reply && reply->result == QLatin1String("succeed");
    // The service answered: its own words say why it refused, not the network.
    if (!succeeded) {
        // There are three outcomes. If the reply has no result, the network failure text is shown.
        // If the service's message is anything but "NF", that message is shown as it is. If the
        // message is "NF", a generic refusal naming the action is shown.
        const QString info = QXBusiAcceptDAO::ApplyNetBuyElectricMsg(data).value(1);
        if (!reply || reply->result.isEmpty()) FailAlertView(QString::fromUtf8(QXTool::kNetworkFailureText));
        else if (info != QLatin1String("NF")) FailAlertView(info);
        else FailAlertView(added ? QStringLiteral("关注失败") : QStringLiteral("取消关注失败"));
    }
    // Adding always reloads the table, so each cell is rebuilt from the followed list. The entry
    // is appended only if it is not already in that list.
    if (added) {
        if (succeeded && !QXNoticeList::isInfocus(myFocusPowerOffList_, x->entry())) myFocusPowerOffList_ << x->entry();
        table_->reloadData();
    } else if (succeeded && QXNoticeList::removeFocus(myFocusPowerOffList_, x->entry())) {
        table_->reloadData();
    }
}

void QXPowerOffViewController::onCities(const QByteArray& data) {
    const auto reply = QXBusiAcceptDAO::ParseRequestData(data);
    // A failed or empty reply leaves no cities.
    dicCity_ = reply && reply->addr ? *reply->addr : QList<QXTextMap>();
    if (dicCity_.isEmpty()) {
        // Clearing the code lets tabRequest ask for cities again on the next tap.
        if (requestCode_ == QLatin1String("02")) requestCode_.clear();
        // Without cities there are no notices to ask for; unless the service said so, it failed.
        if (!reply || !reply->addr) loadFailed(QStringLiteral("02"));
        return;
    }
    // When the customer has bound accounts, the first one's ORGNO is handed to
    // QXNoticeList::defaultCity to choose the starting city.
    QXQxUserDAO users;
    const auto bound = users.resultConsSet();
    std::optional<QString> orgNo;
    if (bound && !bound->isEmpty()) orgNo = bound->first().ORGNO();
    const QXTextMap city = QXNoticeList::defaultCity(dicCity_, orgNo);
    currentOrgNo_ = city.value(QStringLiteral("org_no"));
    setRegionTitle(cityButton_, city.value(QStringLiteral("value")));
    // The chain continues: counties, then in onCounties the notices.
    requestCounties(city.value(QStringLiteral("code")));
}

void QXPowerOffViewController::onCounties(const QByteArray& data) {
    const auto reply = QXBusiAcceptDAO::ParseRequestData(data);
    dicCounty_ = reply && reply->addr ? *reply->addr : QList<QXTextMap>();
    // The county list is kept even on failure. countiesMissing_ then stays set, so a retry asks
    // for the counties again before the notices.
    if (!reply || reply->result != QLatin1String("succeed")) return loadFailed(QStringLiteral("03"));
    countiesMissing_.reset();
    requestNotices();
}

// --- region picker ------------------------------------------------------------------------

void QXPowerOffViewController::CitySelected(int buttonTag) {
    // The city button lists the cities. The county button puts an all-counties row with an empty
    // code before the counties, so that row sits at index 0.
    currentUsePickerValue_.clear();
    if (buttonTag == kCityButtonTag) {
        currentUsePickerValue_ = dicCity_;
    } else {
        currentUsePickerValue_ << QXTextMap{{QStringLiteral("value"), kAllCounties}, {QStringLiteral("code"), QString()}};
        currentUsePickerValue_ += dicCounty_;
    }
    picker_->show(currentUsePickerValue_, 0);
    picker_->view()->raise();
}

void QXPowerOffViewController::DlgSelectedEvent(bool confirmed, int row) {
    picker_->hide();
    if (!confirmed || row < 0 || row >= currentUsePickerValue_.size()) return;
    const QXTextMap entry = currentUsePickerValue_.at(row);
    // A row whose type is "02" is a city. Choosing one resets the county and refetches counties
    // and notices. Any other row filters by its code; the all-counties row has an empty code,
    // which gives every notice of the city.
    if (entry.value(QStringLiteral("type")) == QLatin1String("02")) {
        currentOrgNo_ = entry.value(QStringLiteral("org_no"));
        currentCountyCode_.clear();
        setRegionTitle(cityButton_, entry.value(QStringLiteral("value")));
        setRegionTitle(countyButton_, kAllCounties);
        requestCounties(entry.value(QStringLiteral("code")));
        return;
    }
    currentCountyCode_ = entry.value(QStringLiteral("code"));
    // The keyword is dropped when the county changes.
    FilterNoticeData(currentCountyCode_, QString());
    setRegionTitle(countyButton_, entry.value(QStringLiteral("value")));
}

// --- filtering and the date strip ---------------------------------------------------------

void QXPowerOffViewController::FilterNoticeData(const QString& county, const QString& keyword) {
    districtListMade_ = true;
    powerOffDistrictList_ = QXNoticeList::filter(powOffCityList_, county, keyword);
    const QXNoticeList::Dates dates = QXNoticeList::dates(powerOffDistrictList_);
    arrDate_ = dates.dates;
    arrWeek_ = dates.weeks;
    // On tab 2 the strip row holds the keyword field, so the date strip is not drawn there.
    if (selectedButtonType_ != 2) CreateDateSelectView();
    placeList(kFilteredListTop);
    table_->reloadData();
    // The list is scrolled back to the top after every new filter.
    table_->setContentOffset(QPointF(0, 0));
}

void QXPowerOffViewController::FilterKeyWords() {
    // keyword_ exists only while the keyword row is shown. A blank keyword leaves the list as it
    // is.
    if (!keyword_) return;
    keyword_->resignFirstResponder();
    const QString word = keyword_->text().trimmed();
    if (word.isEmpty()) return;
    FilterNoticeData(currentCountyCode_, word);
}

// Only tags 100 to 299, the date and week buttons, are painted. Both buttons of the chosen column
// turn white: for column 2, tags 102 and 202.
void QXPowerOffViewController::paintStripColumn(int column) {
    if (!svRow0_) return;
    for (QWidget* child : pf::subviews(svRow0_)) {
        const int tag = pf::tag(child);
        if (tag < kDateTagBase || tag >= kWeekTagBase + 100) continue;
        pf::setBackgroundColor(child, tag % 100 == column ? QColor(Qt::white) : kUnselected);
    }
}

void QXPowerOffViewController::DateSelectedEvent(int tag) {
    // Either row's tag gives the column.
    const int column = tag % 100;
    if (column >= arrDate_.size()) return;
    paintStripColumn(column);
    selectdatetag_ = tag;
    // If no notice has that date, the strip changes but the list stays where it is.
    const auto row = QXNoticeList::firstRowOfDate(powerOffDistrictList_, arrDate_.at(column));
    if (!row) return;
    const QRectF r = table_->rectForRowAtIndexPath(pf::IndexPath{0, *row});
    // The target is capped at the furthest offset so short lists do not overscroll. For example, a
    // row top of 900 with a maximum of 600 scrolls to 600, and a negative maximum is treated as 0.
    const double maxY = std::max(0.0, table_->maximumOffset().y());
    table_->setContentOffset(QPointF(0, std::min(r.top(), maxY)), true);
}

void QXPowerOffViewController::scrollViewDidScroll(pf::ScrollView* scrollView) {
    // The date strip follows the list only on tab 1, when dates exist.
    if (scrollView != table_ || selectedButtonType_ != 1 || arrDate_.isEmpty() || !svRow0_) return;
    const QList<pf::IndexPath> visible = table_->indexPathsForVisibleRows();
    if (visible.isEmpty()) return;
    // The second visible row is read when there are two or more.
    const int row = visible.at(visible.size() > 1 ? 1 : 0).row;
    if (row < 0 || row >= powerOffDistrictList_.size()) return;
    const QString selected = arrDate_.value(selectdatetag_ % 100);
    const auto column = QXNoticeList::columnOfRow(powerOffDistrictList_.at(row), arrDate_, selected);
    if (!column) return;
    paintStripColumn(*column);
    // The strip scrolls so the column sits at its left edge whenever that column starts less than
    // 240 past the current offset, capped at the maximum. Example, W = 320 with eight dates:
    // column 4 is at x 213.3 and the maximum is 106.7, so the offset becomes 106.7.
    const double x = *column * (W() / 6);
    if (x - svRow0_->contentOffset().x() < 240) {
        const double maxX = std::max(0.0, svRow0_->maximumOffset().x());
        svRow0_->setContentOffset(QPointF(std::min(x, maxX), 0));
    }
}

// --- following ----------------------------------------------------------------------------

bool QXPowerOffViewController::isInfocus(const QXTextMap& entry) const {
    return QXNoticeList::isInfocus(myFocusPowerOffList_, entry);
}

void QXPowerOffViewController::onFocusTouched(int row) {
    // focusTag_ is stored even when the row is out of range.
    focusTag_ = row;
    if (row < 0 || row >= powerOffDistrictList_.size()) return;
    const QXTextMap entry = powerOffDistrictList_.at(row);
    const bool followed = isInfocus(entry);
    // A followed entry is unfollowed, and any other entry is followed. The entry rides on the
    // exchange so that onFocusChanged knows which one to add or remove.
    QXNoticeExchange* x = exchange(followed ? QStringLiteral("delfocus") : QStringLiteral("addfocus"));
    x->setEntry(entry);
    if (followed) x->dao()->removePowerOffFocus(sessionKey(), QXNoticeEntry::poweroffId(entry));
    else x->dao()->AddPowerOffFocus(sessionKey(), QXNoticeEntry::poweroffId(entry));
}

// --- rows and the report ------------------------------------------------------------------

pf::TableViewCell* QXPowerOffViewController::cellForRowAtIndexPath(pf::TableView*, const pf::IndexPath& ip) {
    const QXTextMap& entry = powerOffDistrictList_.at(ip.row);
    // Without a logged-in key the cell gets no follow button.
    const QXPowerOffCell::Follow follow = !AppDelegate::isLoggedInKey(sessionKey()) ? QXPowerOffCell::Follow::Hidden
                                          : isInfocus(entry)                        ? QXPowerOffCell::Follow::Followed
                                                                                    : QXPowerOffCell::Follow::NotFollowed;
    auto* cell = new QXPowerOffCell(entry, ip.row, W(), follow);
    cell->setObjectName(QStringLiteral("notice_row_%1").arg(ip.row));
    const int row = ip.row;
    // Tap handlers capture the row by value, the same index the buttons carry as their tag.
    if (pf::Button* b = cell->followButton()) b->onTouchUpInside(this, [this, row] { onFocusTouched(row); });
    if (pf::Button* b = cell->reportButton()) b->onTouchUpInside(this, [this, row] { openPowerOffDlg(row); });
    return cell;
}

double QXPowerOffViewController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& ip) {
    // The height comes from the same entry and width the cell lays itself out with.
    return QXNoticeEntry::rowHeight(powerOffDistrictList_.at(ip.row), W());
}

void QXPowerOffViewController::didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& ip) {
    if (ip.row < 0 || ip.row >= powerOffDistrictList_.size()) return;
    if (QXNoticeEntry::opensReport(powerOffDistrictList_.at(ip.row))) openPowerOffDlg(ip.row);
}

void QXPowerOffViewController::openPowerOffDlg(int row) {
    if (row < 0 || row >= powerOffDistrictList_.size()) return;
    auto* report = new QXPoweroffNewsViewController;
    // The report page is shown for the notice's poweroffId.
    report->showUrlInfo(QXNoticeEntry::poweroffId(powerOffDistrictList_.at(row)));
    presentViewController(report, true);
}

void QXPowerOffViewController::leftButtonClick(pf::Button*) {
    QXContentHeader::backToShell(this);
}
