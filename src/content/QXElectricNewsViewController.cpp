/*
 * Shows the web site's pages under a header and counts finished loads to drive the back button.
 * viewDidLoad lays out the header and a web view below it, becomes the web view's delegate and
 * loads startAddress(). The callbacks then remember each requested URL, count finishes, and cover
 * the page for a retry on failure.
 */
#include "QXElectricNewsViewController.h"
#include "QXContentHeader.h"
#include "QXLoadRetry.h"
#include "Screen.h"
#include "ViewFrame.h"

QXElectricNewsViewController::QXElectricNewsViewController(QObject* parent) : pf::ViewController(parent) {}

void QXElectricNewsViewController::viewDidLoad() {
    QWidget* root = view();
    root->setObjectName(QString::fromLatin1(metaObject()->className()));
    pf::setBackgroundColor(root, Qt::white);
    const auto header = QXContentHeader::build(root, "view_backview", "lb_title", titleString_, this, [this] { backToPre(); });
    backview_ = header.band;
    title_ = header.title;
    web_ = pf::WebView::create(root);
    web_->setObjectName(QStringLiteral("web_contentweb"));
    pf::setFrame(web_, QRectF(0, 64, pf::Screen::width(), pf::height(root) - 64));
    // The web view goes beneath the header band so the band stays visible over it.
    web_->stackUnder(backview_);
    currentSucccount_ = 0;
    web_->setDelegate(this);
    isBaseUrl_ = true;
    web_->loadRequest(startAddress());
}

void QXElectricNewsViewController::viewWillAppear(bool) { QXContentHeader::paint(backview_); }

bool QXElectricNewsViewController::webViewShouldStartLoad(pf::WebView*, const QUrl& url, pf::WebNavigationType) {
    loading_ = url;
    return true;
}

void QXElectricNewsViewController::webViewDidFinishLoad(pf::WebView*) {
    QXLoadRetry::uncover(view());
    // A finish that follows a start-address load is not counted. Start, then pages A and B, gives
    // 2; each back spends one and reloads the start, whose finish adds nothing, so the third back
    // leaves for the shell.
    if (!isBaseUrl_) ++currentSucccount_;
    isBaseUrl_ = false;
}

// A page that did not come would leave the web view blank: the cover says so and offers it again.
void QXElectricNewsViewController::webViewDidFailLoad(pf::WebView*, const QString&) {
    QXLoadRetry::cover(view(), pf::frame(web_), this, [this] { web_->loadRequest(loading_); });
}

void QXElectricNewsViewController::backToPre() {
    if (currentSucccount_ < 1) {
        QXContentHeader::backToShell(this);
        return;
    }
    --currentSucccount_;
    isBaseUrl_ = true;
    web_->loadRequest(startAddress());
}
