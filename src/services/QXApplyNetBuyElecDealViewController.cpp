#include "QXApplyNetBuyElecDealViewController.h"
#include <QUrl>
#include "AppDelegate.h"
#include "Button.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "QXAccountViews.h"
#include "Screen.h"
#include "Strings.h"
#include "View.h"
#include "ViewFrame.h"
#include "WebView.h"

namespace {
using V = QXAccountViews;
constexpr const char* kSiteHost = "http://m.power.example";
} // namespace

QXApplyNetBuyElecDealViewController::QXApplyNetBuyElecDealViewController(QObject* parent) : pf::ViewController(parent) {}

QString QXApplyNetBuyElecDealViewController::agreementAddress() {
    QString host = pf::QXLocalizedString(QLatin1String(kSiteHost));
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host + QStringLiteral("/wxlh/xy.html");
}

void QXApplyNetBuyElecDealViewController::viewDidLoad() {
    QWidget* root = view();
    root->setObjectName(QStringLiteral("QXApplyNetBuyElecDealViewController"));
    pf::setBackgroundColor(root, Qt::white);
    const double w = pf::Screen::width(), h = pf::Screen::height();
    QWidget* band = V::view(root, "view_header", QRectF(0, 0, w, 64));
    pf::setBackgroundColor(band, AppDelegate::App()->getsetColor());
    pf::Label* title = V::label(band, "lb_title", QRectF(0, 27, w, 30), QStringLiteral("网上购电协议"), 20);
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignHCenter);
    auto* arrow = new pf::ImageView(QRectF(15, 30, 15, 24), band);
    arrow->setImage(pf::Image::named(QStringLiteral("back_icon.png")));
    V::button(root, "btn_dealback", QRectF(0, 0, 64, 64), QString())->onTouchUpInside(this, [this] { backToPre(); });
    web_deal_ = pf::WebView::create(root);
    web_deal_->setObjectName(QStringLiteral("web_deal"));
    pf::setFrame(web_deal_, QRectF(0, 64, w, h - 64));
    web_deal_->loadRequest(QUrl(agreementAddress()));
}

void QXApplyNetBuyElecDealViewController::backToPre() { dismissViewController(true); }
