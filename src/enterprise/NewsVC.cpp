#include "NewsVC.h"
#include <QEvent>
#include "BarButtonItem.h"
#include "Image.h"
#include "NavigationItem.h"
#include "QXMobileSite.h"
#include "QXWaitingOverlay.h"
#include "Screen.h"
#include "Toast.h"
#include "View.h"
#include "ViewFrame.h"
#include "WebView.h"

namespace {
constexpr double kCoverAlpha = 0.3;
} // namespace

NewsVC::NewsVC(QObject* parent) : pf::ViewController(parent), url_(QXMobileSite::address(QXMobileSite::kNewsList)) {}

void NewsVC::setUrl(const QString& url) {
    url_ = url;
    pf::NavigationItem::of(this)->setHidesBottomBarWhenPushed(true);
}

void NewsVC::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, Qt::white);
    webView_ = pf::WebView::create(root);
    webView_->setObjectName(QStringLiteral("webView"));
    pf::setFrame(webView_, pf::bounds(root));
    setView(root);
    root->installEventFilter(this); // the web view fills the page, whatever its size
}

bool NewsVC::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == view() && webView_) pf::setFrame(webView_, pf::bounds(view()));
    return pf::ViewController::eventFilter(watched, event);
}

void NewsVC::viewDidLoad() {
    webView_->setDelegate(this);
    QXWaitingOverlay::show(view(), {.alpha = kCoverAlpha});
    webView_->loadRequest(QUrl(url_));
}

void NewsVC::viewWillDisappear(bool) {
    if (webView_) webView_->goBack();
}

void NewsVC::goback() {
    if (webView_ && webView_->canGoBack()) webView_->goBack();
}

bool NewsVC::webViewShouldStartLoad(pf::WebView*, const QUrl&, pf::WebNavigationType type) {
    pf::NavigationItem* item = pf::NavigationItem::of(this);
    if (type == pf::WebNavigationType::LinkClicked) {
        auto* back = new pf::BarButtonItem(pf::Image::named(QLatin1String(kBackImage)), [this] { goback(); });
        back->customView()->setObjectName(QStringLiteral("goback"));
        item->setLeftBarButtonItem(back);
    } else {
        item->setLeftBarButtonItem(nullptr);
    }
    return true;
}

void NewsVC::webViewDidFinishLoad(pf::WebView*) { hideProgress(); }

void NewsVC::webViewDidFailLoad(pf::WebView*, const QString&) {
    hideProgress();
    pf::Toast::show(QString::fromUtf8(kFailureMessage));
}

void NewsVC::hideProgress() {
    if (isViewLoaded()) QXWaitingOverlay::hide(view());
}

bool NewsVC::isShowingProgress() const {
    return isViewLoaded() && QXWaitingOverlay::isShown(const_cast<NewsVC*>(this)->view());
}
