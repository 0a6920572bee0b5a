/*
 * Builds the fourth tab from the tile page base: seven tiles on a grid with divider lines, plus
 * four weather labels over the public-service tile. Each appearance refreshes the tile icons,
 * prepares the web view and sends one GET to the weather address with the city query. The reply
 * handler copies the parsed report into the labels. A tile tap either opens a hub identifier
 * through the base class's open or pushes a NewsVC page onto the tab's navigation container.
 */
#include "FouthViewController.h"
#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include "Font.h"
#include "Label.h"
#include "NavigationController.h"
#include "NewsVC.h"
#include "QXGuestPrompt.h"
#include "QXMobileSite.h"
#include "QXNetwork.h"
#include "QXWeatherReport.h"
#include "Strings.h"
#include "WebView.h"

namespace {
const QColor kWeatherColor(77, 77, 77);

// Makes one weather label with the given object name, frame and font size in the shared grey. It
// lets mouse events pass through, so a tap on the panel reaches the widget beneath it.
pf::Label* weatherLabel(QWidget* parent, const char* name, const QRectF& frame, double fontSize) {
    auto* label = new pf::Label(frame, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(pf::systemFont(fontSize));
    label->setTextColor(kWeatherColor);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

FouthViewController::FouthViewController(QObject* parent) : QXTilePage(parent) {}

void FouthViewController::viewDidLoad() { initView(); }

void FouthViewController::initView() {
    initHeader(QStringLiteral("智能用电"));
    addBackPanel();
    using K = Kind;
    // Each entry gives the tile kind, a half (0 or 1), a row (0 to 3), the object names of its
    // image, label and button, the caption, the icon and two flags read by QXTilePage. The lambda
    // runs when the tile is tapped.
    addTile({K::Wide, 0, 0, "img_PublicService", "lb_PublicService", "btn_PublicService", "公共服务",
             "fourth_gonggongfuwu.png", true, true},
            [this] { jumpToPublicService(); });
    addTile({K::Small, 0, 1, "img_UsingCommonSence", "lb_UsingCommonSence", "btn_UsingCommonSence", "用电常识",
             "fourth_yongdianchangshi.png", true, true},
            [this] { jumpToUsingCommonSence(); });
    addTile({K::Small, 1, 1, "img_SmartMeter", "lb_SmartMeter", "btn_SmartMeter", "智能电表",
             "fourth_zhinengdianbiao.png", true, true},
            [this] { jumpToSmartMeter(); });
    addTile({K::Small, 0, 2, "img_ElectricPowerNews", "lb_ElectricPowerNews", "btn_ElectricPowerNews", "新闻资讯",
             "fourth_xinwenzixun.png", true, true},
            [this] { jumpToElectricPowerNews(); });
    addTile({K::Small, 1, 2, "img_ChargingPile", "lb_ChargingPile", "btn_ChargingPile", "充电桩",
             "fourth_chongdianzhuang.png", false, true},
            [this] { jumpToChargingPile(); });
    addTile({K::Small, 0, 3, "jienengImg", "jienengLabel", "jienengBtn", "节能技术", "fourth_jienengjishu.png", false,
             false},
            [this] { jienengBtnClicked(); });
    addTile({K::Small, 1, 3, "diannengImg", "diannengLabel", "diannengBtn", "电能替代", "fourth_diannengtidai.png",
             false, false},
            [this] { diannengBtnClicked(); });
    // With row height B and page width W, the three horizontal lines fall at B, 2·B and 3·B,
    // between rows 0 to 3. The vertical line at W/2 starts at B and runs 3·B down, so it splits
    // only rows 1 to 3; row 0 holds the single wide tile.
    const QXTileMetrics& m = metrics();
    addLine("view_line1", QRectF(0, m.B, m.W, 1));
    addLine("view_line2", QRectF(0, 2 * m.B, m.W, 1));
    addLine("view_line3", QRectF(0, 3 * m.B, m.W, 1));
    addLine("view_line4", QRectF(m.W / 2, m.B, 1, 3 * m.B));
    addWeatherPanel();
}

// The panel sits at the left end of the public-service row, left of its icon.
void FouthViewController::addWeatherPanel() {
    // Frames are in root-view coordinates. The city sits at the top. The temperature is below it
    // at 28 pt. The order label is a 14-point square at x 52 (8 + 44), just right of the
    // temperature. The weather text is at y 68.
    QWidget* root = view();
    lb_weather_city_ = weatherLabel(root, "lb_weather_city", QRectF(8, 8, 70, 20), 14);
    lb_weather_temp_ = weatherLabel(root, "lb_weather_temp", QRectF(8, 30, 44, 34), 28);
    lb_weather_order_ = weatherLabel(root, "lb_weather_order", QRectF(52, 30, 14, 14), 11);
    lb_weather_ = weatherLabel(root, "lb_weather", QRectF(8, 68, 70, 20), 13);
}

void FouthViewController::viewDidAppear(bool) {
    setIcons();
    pf::WebView::prepare(); // news and energy-saving pages are a tap away
    // Each appearance sends a new request, and each reply updates the labels when it finishes.
    requestV1(pf::QXLocalizedString(QLatin1String(kWeatherAddress)), QLatin1String(kCityQuery));
}

void FouthViewController::requestV1(const QString& httpUrl, const QString& httpArg) {
    // The argument is appended after "?" unchanged, so it must already be percent-encoded, as
    // kCityQuery is.
    QNetworkRequest request(QUrl(QStringLiteral("%1?%2").arg(httpUrl, httpArg)));
    QXNetwork::setHeader(request, QStringLiteral("apikey"), pf::QXLocalizedString(QLatin1String(kWeatherApiKey)));
    // GET with an empty body and the kWeatherTimeout limit. The lambda captures this reply, so the
    // handler reads the reply it belongs to.
    QNetworkReply* reply = QXNetwork::send(request, "GET", {}, kWeatherTimeout, this);
    // With this controller as the connection's context, the handler no longer runs once the
    // controller is destroyed.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { weatherReplied(reply); });
}

// Any failure leaves the labels as they were; only a transport error is logged.
void FouthViewController::weatherReplied(QNetworkReply* reply) {
    // QXNetwork::completed decides transport success. On failure, the log line is the error string
    // followed directly by the numeric error code.
    if (!QXNetwork::completed(reply)) {
        qDebug().noquote() << QStringLiteral("Httperror: %1%2").arg(reply->errorString()).arg(int(reply->error()));
        return;
    }
    // A status other than 200, or a body that fromReply cannot parse, returns without logging.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) return;
    const std::optional<QXWeatherReport> report = QXWeatherReport::fromReply(reply->readAll());
    if (!report) return;
    lb_weather_city_->setText(report->city);
    lb_weather_temp_->setText(report->temp);
    lb_weather_order_->setText(report->order);
    lb_weather_->setText(report->weather);
}

void FouthViewController::ShowOrHideLeftMenu() { QXGuestPrompt::showMenuOrAskToLogIn(); }

void FouthViewController::jumpToPublicService() {}
void FouthViewController::jumpToChargingPile() {}
// Both open a hub identifier with no parameters. The news tile below also passes a parameter list.
void FouthViewController::jumpToUsingCommonSence() { open("id_QXGeneralKnowledgeViewController"); }
void FouthViewController::jumpToSmartMeter() { open("id_QXMeterIntroduceViewController"); }

void FouthViewController::jumpToElectricPowerNews() {
    // The list holds the news title first and the news-list address second.
    const QStringList params{QString::fromUtf8(kNewsTitle), QXMobileSite::address(QXMobileSite::kNewsList)};
    open("id_QXElectricNewsViewController", params);
}

void FouthViewController::jienengBtnClicked() {
    pushWebPage(QXMobileSite::address(QXMobileSite::kTidaiPage), QString::fromUtf8(kEnergySavingTitle));
}

void FouthViewController::diannengBtnClicked() {
    pushWebPage(QXMobileSite::address(QXMobileSite::kJienengPage), QString::fromUtf8(kSubstitutionTitle));
}

void FouthViewController::pushWebPage(const QString& address, const QString& title) {
    // Outside a navigation container this returns before any page is made. Otherwise a new NewsVC
    // gets the address and title and is pushed with animation.
    pf::NavigationController* nav = pf::NavigationController::of(this);
    if (!nav) return;
    auto* page = new NewsVC;
    page->setUrl(address);
    page->setTitle(title);
    nav->pushViewController(page, true);
}
