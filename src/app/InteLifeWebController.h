#pragma once
#include <QPointer>
#include <QString>
#include "ActivityIndicator.h"
#include "ViewController.h"
#include "WebView.h"
#include "WebViewDelegate.h"

// A link of the smart-living page in a web page, with a spinner until the load ends
// (well or not; a failure shows nothing else).
class InteLifeWebController : public pf::ViewController, public pf::WebViewDelegate {
    Q_OBJECT
public:
    explicit InteLifeWebController(QObject* parent = nullptr);

    QString url() const { return url_; }
    void setUrl(const QString& url) { url_ = url; }
    pf::WebView* webView() const { return webView_; }
    pf::ActivityIndicator* spinner() const { return spinner_; }

    void webViewDidFinishLoad(pf::WebView* webView) override;
    void webViewDidFailLoad(pf::WebView* webView, const QString& error) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString url_;
    QPointer<pf::WebView> webView_;
    QPointer<pf::ActivityIndicator> spinner_;
};
