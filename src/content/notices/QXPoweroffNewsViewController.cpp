/*
 * Shows a notice's on-site report page in a web view that sits under the page header, whose back
 * button dismisses the page. viewDidLoad builds the title and back button. showUrlInfo creates the
 * web view only on its first call, and every call loads the address that reportUrl builds from the
 * REST base's host and port.
 */
#include "QXPoweroffNewsViewController.h"
#include "QXNetRequest.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"
#include "WebView.h"

QXPoweroffNewsViewController::QXPoweroffNewsViewController(QObject* parent) : QXBaseTabItemViewController(parent) {}

void QXPoweroffNewsViewController::viewDidLoad() {
    QXBaseTabItemViewController::viewDidLoad();
    view()->setObjectName(QStringLiteral("QXPoweroffNewsViewController"));
    CreateNavTitle(QStringLiteral("直击现场"));
    CreateNavButton(BackButton);
}

QUrl QXPoweroffNewsViewController::reportUrl(const QString& noticeId) {
    // Only the host and port come from the REST base; the scheme and path are set below, whatever
    // the base uses.
    const QUrl rest(QXNetRequest::restBase());
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(rest.host());
    url.setPort(rest.port());
    url.setPath(QStringLiteral("/appv2/notice_ann.jsp"));
    url.setQuery(QStringLiteral("noticeid=") + QString::fromLatin1(QUrl::toPercentEncoding(noticeId)), QUrl::StrictMode);
    return url;
}

void QXPoweroffNewsViewController::showUrlInfo(const QString& noticeId) {
    QWidget* root = view();
    if (!web_) {
        web_ = pf::WebView::create(root);
        web_->setObjectName(QStringLiteral("web_report"));
        pf::setTag(web_, kWebViewTag);
        pf::setFrame(web_, QRectF(0, 45, pf::Screen::width(), pf::height(root) - 45));
        // Beneath the header, which keeps its back button in reach.
        if (QWidget* header = pf::viewWithTag(root, kHeaderTag)) web_->stackUnder(header);
    }
    web_->loadRequest(reportUrl(noticeId));
}

void QXPoweroffNewsViewController::leftButtonClick(pf::Button*) { dismissViewController(true); }
