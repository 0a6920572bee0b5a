#pragma once
#include <QPointer>
#include <QString>
#include <QUrl>
#include "Label.h"
#include "View.h"
#include "ViewController.h"
#include "WebView.h"
#include "WebViewDelegate.h"

// A page of the utility's mobile web site in a web view under a titled header. Back
// returns to the starting address once for every page finished after it, then leaves
// for the personal shell. A load that fails (the site cannot be reached, or it does not
// finish in time) puts the lists' tap-to-retry cover over the web view; a tap loads that
// page again. Made anew by the hub on every call.
class QXElectricNewsViewController : public pf::ViewController, public pf::WebViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXElectricNewsViewController";

    explicit QXElectricNewsViewController(QObject* parent = nullptr);

    QString titleString() const { return titleString_; }
    void setTitleString(const QString& title) { titleString_ = title; }
    QString mainURLSting() const { return mainURLSting_; }
    void setMainURLSting(const QString& url) { mainURLSting_ = url; }
    qint64 currentSucccount() const { return currentSucccount_; }
    bool isBaseUrl() const { return isBaseUrl_; }
    pf::WebView* web_contentweb() const { return web_; }

    void backToPre();

    bool webViewShouldStartLoad(pf::WebView*, const QUrl& url, pf::WebNavigationType) override;
    void webViewDidFinishLoad(pf::WebView*) override;
    void webViewDidFailLoad(pf::WebView*, const QString& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The address loaded at the start and on every back.
    virtual QUrl startAddress() const { return QUrl(mainURLSting_); }

private:
    QString titleString_;
    QString mainURLSting_;
    qint64 currentSucccount_ = 0;
    bool isBaseUrl_ = true;
    QUrl loading_; // the page asked for last: what a retry loads
    QPointer<pf::View> backview_;
    QPointer<pf::Label> title_;
    QPointer<pf::WebView> web_;
};
