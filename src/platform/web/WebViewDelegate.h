#pragma once
#include <QString>
#include <QUrl>

namespace pf {

class WebView;

// Why a web view is about to load a page.
enum class WebNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// Listener of a web view's loading.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Asked before every load of the main page; false stops it.
    virtual bool webViewShouldStartLoad(WebView*, const QUrl&, WebNavigationType) { return true; }
    virtual void webViewDidStartLoad(WebView*) {}
    virtual void webViewDidFinishLoad(WebView*) {}
    virtual void webViewDidFailLoad(WebView*, const QString& /*error*/) {}
};

} // namespace pf
