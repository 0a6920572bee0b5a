/*
 * Shows a web page, the news list by default, filling the page. load() clears any retry cover,
 * shows the waiting overlay and starts the request. A finished load hides the overlay; a failed
 * one also shows a toast and a retry cover that calls load() again. Link clicks add a back button
 * that steps back through the web history.
 */
#include "NewsVC.h"
#include <QEvent>
#include "BarButtonItem.h"
#include "Image.h"
#include "NavigationItem.h"
#include "QXLoadRetry.h"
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
    // Setting a URL also hides the tab bar when this page is pushed.
    pf::NavigationItem::of(this)->setHidesBottomBarWhenPushed(true);
}

void NewsVC::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, Qt::white);
    setView(root);
    makeWebView();
    root->installEventFilter(this); // the web view fills the page, whatever its size
}

void NewsVC::makeWebView() {
    webView_ = pf::WebView::create(view());
    webView_->setObjectName(QStringLiteral("webView"));
    pf::setFrame(webView_, pf::bounds(view()));
    webView_->setDelegate(this);
}

bool NewsVC::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == view() && webView_) pf::setFrame(webView_, pf::bounds(view()));
    return pf::ViewController::eventFilter(watched, event);
}

void NewsVC::viewDidLoad() { load(); }

void NewsVC::load() {
    QXLoadRetry::uncover(view());
    // The overlay is translucent, at kCoverAlpha (0.3).
    QXWaitingOverlay::show(view(), {.alpha = kCoverAlpha});
    webView_->loadRequest(QUrl(url_));
}

void NewsVC::viewWillAppear(bool) {
    // Reloads only after a load was cut short by leaving the page. The flag is cleared first, so
    // one return gives one reload.
    if (!reloadOnReturn_) return;
    reloadOnReturn_ = false;
    load();
}

// A load still running when the page is left ends with its web view: its time-out would
// otherwise speak over the page shown instead.
void NewsVC::viewWillDisappear(bool) {
    if (!webView_) return;
    if (webView_->isLoading()) {
        // The delegate is detached before deletion so the old view's late callbacks reach nothing,
        // and a fresh web view takes its place.
        webView_->setDelegate(nullptr);
        webView_->deleteLater();
        makeWebView();
        hideProgress();
        reloadOnReturn_ = true;
        return;
    }
    // A page that has finished loading is stepped back in its web history when the page is left.
    webView_->goBack();
}

void NewsVC::goback() {
    if (webView_ && webView_->canGoBack()) webView_->goBack();
}

bool NewsVC::webViewShouldStartLoad(pf::WebView*, const QUrl&, pf::WebNavigationType type) {
    pf::NavigationItem* item = pf::NavigationItem::of(this);
    // Any navigation type other than LinkClicked removes the back button.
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
    // A load of a page left meanwhile never comes here: it ended with its web view.
    pf::Toast::show(QString::fromUtf8(kFailureMessage));
    QXLoadRetry::cover(view(), pf::bounds(view()), this, [this] { load(); });
}

void NewsVC::hideProgress() {
    if (isViewLoaded()) QXWaitingOverlay::hide(view());
}

bool NewsVC::isShowingProgress() const {
    // view() is not const, hence the const_cast. A view that is not loaded counts as showing no
    // progress.
    return isViewLoaded() && QXWaitingOverlay::isShown(const_cast<NewsVC*>(this)->view());
}
