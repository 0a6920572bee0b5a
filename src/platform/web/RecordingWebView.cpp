/*
 * Fetches each page through one shared network manager and shows the body in a QTextBrowser child.
 * It records every requested URL and every script, and never runs the scripts. Navigation asks
 * shouldStartLoad, updates the history, then start replaces any reply in flight. The delegate
 * hears didRequestLoad, then didStartLoad once, then didFinishLoad or didFailLoad.
 */
#include "RecordingWebView.h"
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextBrowser>
#include "InFlightNetworkAccessManager.h"
#include "ViewFrame.h"

namespace pf {

namespace {
QPointer<QNetworkAccessManager>& sharedManager() {
    static QPointer<QNetworkAccessManager> m;
    return m;
}

QNetworkAccessManager* manager() {
    // The manager is recreated on next use when it was deleted; setNetworkAccessManager swaps it
    // for every view.
    if (!sharedManager()) sharedManager() = new InFlightNetworkAccessManager(QCoreApplication::instance());
    return sharedManager();
}
} // namespace

RecordingWebView::RecordingWebView(QWidget* parent)
    : WebView(parent), content_(new QTextBrowser(this)) {
    content_->setObjectName(QStringLiteral("_pf_webContent"));
    // Clicks come back through anchorClicked to followLink, so they are asked about and recorded
    // like any other navigation.
    content_->setOpenLinks(false);
    content_->setFrameShape(QFrame::NoFrame);
    connect(content_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });
    content_->show();
}

RecordingWebView::~RecordingWebView() { cancel(); }

void RecordingWebView::setNetworkAccessManager(QNetworkAccessManager* m) { sharedManager() = m; }

void RecordingWebView::layoutSubviews() { pf::setFrame(content_, pf::bounds(this)); }

QString RecordingWebView::pageText() const { return content_->toPlainText(); }

void RecordingWebView::loadRequest(const QUrl& url) { navigate(url, WebNavigationType::Other, Step::Forward); }

void RecordingWebView::followLink(const QUrl& link) {
    navigate(current_.resolved(link), WebNavigationType::LinkClicked, Step::Forward);
}

void RecordingWebView::goBack() {
    if (canGoBack()) navigate(history_[index_ - 1], WebNavigationType::BackForward, Step::Back);
}

void RecordingWebView::evaluateJavaScript(const QString& script, ScriptCallback done) {
    scripts_.append(script);
    if (!done) return;
    // The callback gets an invalid QVariant and is queued, so it never runs inside this call.
    QMetaObject::invokeMethod(this, [done = std::move(done)] { done(QVariant()); }, Qt::QueuedConnection);
}

void RecordingWebView::navigate(const QUrl& url, WebNavigationType type, Step step) {
    const QPointer<RecordingWebView> self(this);
    // If the view is gone after shouldStartLoad returns, no member is touched.
    if (!shouldStartLoad(url, type) || !self) return;
    if (step == Step::Forward) {
        // Example: history a, b, c at index 1, loading d, becomes a, b, d at index 2. Going back
        // only moves the index and keeps the later entries.
        history_ = history_.mid(0, index_ + 1);
        history_.append(url);
        ++index_;
    } else {
        --index_;
    }
    start(url);
}

void RecordingWebView::start(const QUrl& url) {
    // Cancelling first disconnects the old reply, so it cannot report into this load.
    cancel();
    current_ = url;
    requested_.append(url);
    QNetworkReply* reply = manager()->get(QNetworkRequest(url));
    reply->setParent(this);
    reply_ = reply;
    startTold_ = false;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        // metaDataChanged can fire more than once; startTold_ keeps didStartLoad to one call per
        // load.
        if (reply == reply_) tellStarted();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    didRequestLoad();
}

// As a browser's, the start is told once the site is heard from, not with the request.
void RecordingWebView::tellStarted() {
    if (startTold_) return;
    startTold_ = true;
    didStartLoad();
}

void RecordingWebView::cancel() {
    if (QNetworkReply* reply = reply_.data()) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void RecordingWebView::finished(QNetworkReply* reply) {
    if (reply != reply_) return;
    const QPointer<RecordingWebView> self(this);
    // A reply that ends without metadata still reports a start. If that call deletes the view or
    // starts another load, this result is dropped.
    tellStarted();
    if (!self || reply != reply_) return;
    reply_ = nullptr;
    // Off the view before anyone hears of the end: a delegate that deletes the view must not
    // delete the reply inside its own finished signal.
    reply->setParent(nullptr);
    reply->deleteLater();
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // A reply with an HTTP status counts as answered, so an error page's body is shown. Only
    // failures with no status at all fail the load.
    if (reply->error() != QNetworkReply::NoError && !answered) {
        content_->clear();
        didFailLoad(reply->errorString());
        return;
    }
    const QByteArray body = reply->readAll();
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (type.contains(QLatin1String("html"))) content_->setHtml(QString::fromUtf8(body));
    else content_->setPlainText(QString::fromUtf8(body));
    didFinishLoad();
}

void RecordingWebView::stopLoading() {
    cancel();
    content_->clear();
}

} // namespace pf
