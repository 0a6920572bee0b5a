#pragma once
#include <QPointer>
#include <QUrl>
#include "QXBaseTabItemViewController.h"
#include "WebView.h"


// The on-site report of a notice, a web page of the personal REST service's host,
// presented modally by the power-cut page.
class QXPoweroffNewsViewController : public QXBaseTabItemViewController {
    Q_OBJECT
public:
    static constexpr int kWebViewTag = 2010;

    explicit QXPoweroffNewsViewController(QObject* parent = nullptr);

    // The report address of a notice: plain HTTP on the REST service's host, the id
    // percent-encoded so that it stays one query value.
    static QUrl reportUrl(const QString& noticeId);
    void showUrlInfo(const QString& noticeId);
    void leftButtonClick(pf::Button* sender) override;

    pf::WebView* webView() const { return web_; }

protected:
    void viewDidLoad() override;

private:
    QPointer<pf::WebView> web_;
};
