#pragma once
#include <QPointer>
#include <QString>
#include <QUrl>
#include "WalvexBaseViewController.h"
#include "WebViewDelegate.h"

class QNetworkReply;
#include "ActivityIndicator.h"
#include "Button.h"
#include "WebView.h"

// One of the wallet's agreement pages in a web view, titled "协议", with a busy indicator
// and a refresh button for when the page could not be loaded.
//
// An https page is first fetched once by the screen itself with the application's normal
// certificate validation; only when that answers does the web view load it. Any TLS or
// transport error of that fetch, and any load error of the page, ends in the alert
// "警告" / "请求失败!请检查网络!", the indicator stopped and "刷新" shown.
class PayProtocolViewController : public WalvexBaseViewController, public pf::WebViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString url MEMBER url)
public:
    static constexpr double kTimeout = 10;
    static constexpr const char* kFailTitle = "警告";
    static constexpr const char* kFailMessage = "请求失败!请检查网络!";

    explicit PayProtocolViewController(QObject* parent = nullptr);

    // The page to show; set before the view loads.
    QString url;

    bool isAuthed() const { return authed_; }
    pf::WebView* web() const { return web_; }
    void updateClick();

    bool webViewShouldStartLoad(pf::WebView*, const QUrl& url, pf::WebNavigationType) override;
    void webViewDidFinishLoad(pf::WebView*) override;
    void webViewDidFailLoad(pf::WebView*, const QString& error) override;

protected:
    void viewDidLoad() override;

private:
    void preFetch(const QUrl& page);
    void answered(QNetworkReply* reply);
    void failed();

    bool authed_ = false;
    QUrl originRequest_;
    QUrl currenURL_;
    QPointer<pf::WebView> web_;
    QPointer<pf::ActivityIndicator> indicatorView_;
    QPointer<pf::Button> updateBtn_;
    QPointer<QNetworkReply> preFetch_;
};
