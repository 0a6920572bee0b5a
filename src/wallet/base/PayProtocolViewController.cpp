/*
 * Shows a protocol page in a web view. Before the first HTTPS page may load, it checks that
 * address with its own request. webViewShouldStartLoad holds such a navigation back and starts
 * preFetch. answered lets it through once response headers arrive, by setting authed_ and
 * reloading the remembered address. A failed check or web load alerts the user and reveals the
 * refresh button.
 */
#include "PayProtocolViewController.h"
#include <QNetworkReply>
#include <QNetworkRequest>
#include "ActivityIndicator.h"
#include "AlertView.h"
#include "Button.h"
#include "QXNetwork.h"
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"
#include "WebView.h"

PayProtocolViewController::PayProtocolViewController(QObject* parent) : WalvexBaseViewController(parent) {}

void PayProtocolViewController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("协议"));
    pf::setBackgroundColor(view(), Qt::gray);

    web_ = pf::WebView::create(view());
    web_->setObjectName(QStringLiteral("web"));
    pf::setFrame(web_, pf::bounds(view()));
    pf::setBackgroundColor(web_, Qt::lightGray);
    web_->setDelegate(this);

    // The indicator and the refresh button share this point inside the web view; the button stays
    // hidden until failed() shows it.
    const QPointF middle(pf::Screen::bounds().width() / 2, pf::height(view()) / 2);
    indicatorView_ = new pf::ActivityIndicator(QRectF(0, 0, 30, 30), pf::ActivityIndicator::Style::Gray, web_);
    indicatorView_->setObjectName(QStringLiteral("indicatorView"));
    indicatorView_->setColor(Qt::red);
    pf::setCenter(indicatorView_, middle);
    indicatorView_->startAnimating();

    updateBtn_ = new pf::Button(QRectF(0, 0, 100, 40), web_, pf::Button::Type::System);
    updateBtn_->setObjectName(QStringLiteral("updateBtn"));
    updateBtn_->setTitle(QStringLiteral("刷新"));
    pf::setCenter(updateBtn_, middle);
    pf::setHidden(updateBtn_, true);
    updateBtn_->onTouchUpInside(this, [this] { updateClick(); });

    setLeftItemToBack();
    // The load starts only after the delegate is set, so this first navigation already passes
    // through webViewShouldStartLoad.
    web_->loadRequest(QUrl(url));
}

bool PayProtocolViewController::webViewShouldStartLoad(pf::WebView*, const QUrl& page, pf::WebNavigationType) {
    // authed_ is set only in answered, so HTTPS navigations are held back only until one check
    // succeeds; other schemes always pass.
    if (page.scheme() == QLatin1String("https") && !authed_) {
        originRequest_ = page;
        preFetch(page);
        return false;
    }
    currenURL_ = page;
    return true;
}

void PayProtocolViewController::preFetch(const QUrl& page) {
    // Aborting the earlier reply and replacing preFetch_ makes answered ignore anything still
    // arriving for the earlier reply.
    if (preFetch_) preFetch_->abort();
    QNetworkRequest request(page);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QXNetwork::applyTls(request); // the certificate is judged as for every other request
    QNetworkReply* reply = QXNetwork::send(request, "GET", QByteArray(), kTimeout, this);
    preFetch_ = reply;
    if (indicatorView_) indicatorView_->startAnimating();
    // metaDataChanged allows a decision as soon as a status code arrives; finished covers replies
    // that end in an error or without headers.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { answered(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { answered(reply); });
}

void PayProtocolViewController::answered(QNetworkReply* reply) {
    if (reply != preFetch_) return;
    const bool finished = reply->isFinished();
    const bool gotAnswer = reply->error() == QNetworkReply::NoError &&
                           reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (!gotAnswer && !finished) return; // headers still to come
    preFetch_ = nullptr;
    // Disconnecting before the abort keeps the abort's own finished signal from re-entering
    // answered.
    disconnect(reply, nullptr, this, nullptr);
    if (!finished) reply->abort(); // its body is never read
    if (!gotAnswer) return failed();
    authed_ = true;
    if (web_) web_->loadRequest(originRequest_);
}

void PayProtocolViewController::webViewDidFinishLoad(pf::WebView*) {
    if (indicatorView_) indicatorView_->stopAnimating();
}

void PayProtocolViewController::webViewDidFailLoad(pf::WebView*, const QString&) { failed(); }

void PayProtocolViewController::failed() {
    pf::AlertView::show(QString::fromUtf8(kFailTitle), QString::fromUtf8(kFailMessage), {QStringLiteral("确定")});
    if (updateBtn_) pf::setHidden(updateBtn_, false);
    if (indicatorView_) indicatorView_->stopAnimating();
}

void PayProtocolViewController::updateClick() {
    if (!web_) return;
    // An HTTPS address reloaded before any check has succeeded goes through preFetch again.
    web_->loadRequest(web_->url().isEmpty() ? QUrl(url) : web_->url());
}
