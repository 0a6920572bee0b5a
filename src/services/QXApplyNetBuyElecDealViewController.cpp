/*
 * Shows the online-purchase agreement as a web page below a header band whose back button closes
 * this controller. The page address is built when the view loads, from a host looked up through
 * the localized-string table and a fixed path. The web view fills the screen under the 64-point
 * header.
 */
#include "QXApplyNetBuyElecDealViewController.h"
#include <QUrl>
#include "AppDelegate.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "QXServiceHeader.h"
#include "Screen.h"
#include "Strings.h"
#include "View.h"
#include "ViewFrame.h"
#include "WebView.h"

namespace {
constexpr const char* kSiteHost = "http://m.power.example";
} // namespace

QXApplyNetBuyElecDealViewController::QXApplyNetBuyElecDealViewController(QObject* parent) : pf::ViewController(parent) {}

QString QXApplyNetBuyElecDealViewController::agreementAddress() {
    // Every trailing slash is chopped so the join gives a single slash: a host ending in "/"
    // becomes the bare host, and the result is that host followed by "/wxlh/xy.html".
    QString host = pf::QXLocalizedString(QLatin1String(kSiteHost));
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host + QStringLiteral("/wxlh/xy.html");
}

void QXApplyNetBuyElecDealViewController::viewDidLoad() {
    QWidget* root = view();
    root->setObjectName(QStringLiteral("QXApplyNetBuyElecDealViewController"));
    pf::setBackgroundColor(root, Qt::white);
    const double w = pf::Screen::width(), h = pf::Screen::height();
    QWidget* band = QXServiceHeader::make(root, QStringLiteral("网上购电协议"), this, [this] { backToPre(); }, "btn_dealback");
    pf::setBackgroundColor(band, AppDelegate::App()->getsetColor());
    web_deal_ = pf::WebView::create(root);
    web_deal_->setObjectName(QStringLiteral("web_deal"));
    // The web view starts at y 64 so it sits under the header band, and its height is the screen
    // height minus that band.
    pf::setFrame(web_deal_, QRectF(0, 64, w, h - 64));
    web_deal_->loadRequest(QUrl(agreementAddress()));
}

void QXApplyNetBuyElecDealViewController::backToPre() { dismissViewController(true); }
