#pragma once
#include <QPointer>
#include <QString>
#include "ViewController.h"
#include "WebView.h"
#include "WebViewDelegate.h"

// A web page of the enterprise edition, also pushed by the personal edition's fourth
// tab for its energy pages. It loads its address once, when its view loads, under a
// progress cover over the page alone (the tab bar and the way back stay usable); a
// failed or timed-out load shows a transient message and the tap-to-retry cover of the
// lists. Leaving the page while it loads stops the load (nothing is said over the page
// shown instead); coming back loads it again. After a link inside the page was followed,
// a back item steps back in the page's history.
class NewsVC : public pf::ViewController, public pf::WebViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "NewsVC";
    static constexpr const char* kFailureMessage = "链接服务器失败,请稍候再试!";
    static constexpr const char* kBackImage = "back_icon";

    // Starts with the news list of the utility's site as its address.
    explicit NewsVC(QObject* parent = nullptr);

    QString url() const { return url_; }
    // Also makes the page hide the tab bar when it is pushed.
    void setUrl(const QString& url);
    pf::WebView* webView() const { return webView_; }
    // Whether the progress cover is on the page.
    bool isShowingProgress() const;

    // The back item's action.
    void goback();

    bool webViewShouldStartLoad(pf::WebView* webView, const QUrl& url, pf::WebNavigationType type) override;
    void webViewDidFinishLoad(pf::WebView* webView) override;
    void webViewDidFailLoad(pf::WebView* webView, const QString& error) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWebView();
    void load();
    void hideProgress();
    bool reloadOnReturn_ = false;

    QString url_;
    QPointer<pf::WebView> webView_;
};
