/*
 * Holds the settings every web view shares (factory, preparation, load time-out) in function-local
 * statics, and gives concrete views the reporting half of a load. A concrete view calls
 * didRequestLoad or didStartLoad to start the timer and show the bar, didProgress as the load goes
 * on, and didFinishLoad or didFailLoad at its end. endLoad passes only the first end of a load, so
 * the delegate hears each end once. If the timer fires first, timedOut stops the view and reports
 * the failure itself.
 */
#include "WebView.h"
#include "Clock.h"
#include "RecordingWebView.h"
#include "ViewFrame.h"
#include <QPointer>

namespace pf {

namespace {
WebView::Factory& factory() {
    static WebView::Factory f;
    return f;
}
std::function<void()>& preparation() {
    static std::function<void()> p;
    return p;
}
double& timeout() {
    static double seconds = WebView::kDefaultLoadTimeout;
    return seconds;
}
constexpr double kProgressHeight = 2;
constexpr int kProgressAtStart = 10; // something moves at once, before the first byte
} // namespace

WebView* WebView::create(QWidget* parent) {
    // A factory that returns null falls back to the recording view, as no factory at all does.
    if (factory())
        if (WebView* view = factory()(parent)) return view;
    return new RecordingWebView(parent);
}

void WebView::setFactory(Factory f) { factory() = std::move(f); }
bool WebView::hasFactory() { return bool(factory()); }
void WebView::setPreparation(std::function<void()> prepare) { preparation() = std::move(prepare); }

void WebView::prepare() {
    if (preparation()) preparation()();
}
void WebView::setLoadTimeout(double seconds) { timeout() = seconds; }
double WebView::loadTimeout() { return timeout(); }

WebView::WebView(QWidget* parent)
    : View(parent), loadTimer_(new Timer(this, [this] { timedOut(); })), progressBar_(new View(this)) {
    progressBar_->setObjectName(QStringLiteral("_pf_webProgress"));
    setBackgroundColor(progressBar_, QColor(0x2f, 0x8f, 0xe8));
    progressBar_->hide();
}

bool WebView::shouldStartLoad(const QUrl& url, WebNavigationType type) {
    WebViewDelegate* d = delegate_.get();
    // With no delegate every load is allowed.
    return !d || d->webViewShouldStartLoad(this, url, type);
}

void WebView::didRequestLoad() {
    inLoad_ = true;
    loadTimer_->start(loadTimeout());
    didProgress(kProgressAtStart);
}

void WebView::didStartLoad() {
    // A load the page began itself arrives here with no request before it, so its time-out and bar
    // start now; a requested load keeps the time-out counted from its request.
    if (!inLoad_) didRequestLoad();
    if (WebViewDelegate* d = delegate_.get()) d->webViewDidStartLoad(this);
}

bool WebView::endLoad() {
    if (!inLoad_) return false;
    inLoad_ = false;
    loadTimer_->stop();
    progressBar_->hide();
    return true;
}

void WebView::didFinishLoad() {
    if (!endLoad()) return;
    if (WebViewDelegate* d = delegate_.get()) d->webViewDidFinishLoad(this);
}

void WebView::didFailLoad(const QString& error) {
    if (!endLoad()) return;
    if (WebViewDelegate* d = delegate_.get()) d->webViewDidFailLoad(this, error);
}

void WebView::didProgress(int percent) {
    if (!inLoad_) return;
    // The bar's width is a share of the view's width after clamping to 0..100: on a 320-wide view,
    // 10 percent gives a 32-wide bar.
    setFrame(progressBar_, QRectF(0, 0, pf::width(this) * qBound(0, percent, 100) / 100.0, kProgressHeight));
    progressBar_->show();
    progressBar_->raise();
}

void WebView::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    progressBar_->raise(); // above the content the concrete view lays out
}

void WebView::timedOut() {
    // The guard skips the report if the view was deleted during stopLoading.
    const QPointer<WebView> self(this);
    stopLoading();
    if (self) didFailLoad(QString::fromLatin1(kTimeoutError));
}

} // namespace pf
