#include "WebView.h"
#include "RecordingWebView.h"

namespace pf {

namespace {
WebView::Factory& factory() {
    static WebView::Factory f;
    return f;
}
} // namespace

WebView* WebView::create(QWidget* parent) {
    if (factory())
        if (WebView* view = factory()(parent)) return view;
    return new RecordingWebView(parent);
}

void WebView::setFactory(Factory f) { factory() = std::move(f); }
bool WebView::hasFactory() { return bool(factory()); }

WebView::WebView(QWidget* parent) : View(parent) {}

bool WebView::shouldStartLoad(const QUrl& url, WebNavigationType type) {
    WebViewDelegate* d = delegate_.get();
    return !d || d->webViewShouldStartLoad(this, url, type);
}

void WebView::didStartLoad() {
    if (WebViewDelegate* d = delegate_.get()) d->webViewDidStartLoad(this);
}

void WebView::didFinishLoad() {
    if (WebViewDelegate* d = delegate_.get()) d->webViewDidFinishLoad(this);
}

void WebView::didFailLoad(const QString& error) {
    if (WebViewDelegate* d = delegate_.get()) d->webViewDidFailLoad(this, error);
}

} // namespace pf
