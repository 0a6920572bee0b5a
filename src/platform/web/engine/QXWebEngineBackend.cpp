/*
 * Wraps a QWebEngineView so that pages of the application's own sites and pages of other sites run
 * in different profiles. Every main-frame navigation passes through shouldStart. There the
 * listener may refuse it, and a navigation that crosses between own and other sites is refused in
 * the current page and loaded again, on the next event-loop turn, in a new page of the matching
 * profile. handedOver_ lets that second load pass without asking the listener again. The page's
 * load signals are forwarded to the listener, and a replaced page is deleted later.
 */
#include "QXWebEngineBackend.h"
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include "QXWebEngineDragScroll.h"
#include "QXWebEnginePage.h"

namespace {
// The engine gives each profile renderer processes of its own. Own sites use the default
// profile (like it, the other keeps nothing on disk).
QWebEngineProfile* profile(bool own) {
    if (own) return QWebEngineProfile::defaultProfile();
    static QPointer<QWebEngineProfile> outside;
    // Made on first need as a child of the application object; the QPointer lets it be made again
    // if that one was deleted.
    if (!outside) outside = new QWebEngineProfile(QCoreApplication::instance());
    return outside;
}
} // namespace

QXWebEngineBackend::QXWebEngineBackend(QWidget* parent, Listener listener)
    : view_(new QWebEngineView(parent)), listener_(std::move(listener)) {
    // As the view's child, the backend is deleted with the widget.
    setParent(view_);
    view_->setObjectName(QStringLiteral("_pf_webEngine"));
    // The first page's profile is whatever isOwn says of an empty URL, which is own when no isOwn
    // test is set.
    usePageFor(QUrl());
    new QXWebEngineDragScroll(view_);
    view_->show();
}

bool QXWebEngineBackend::isOwn(const QUrl& url) const { return !listener_.isOwn || listener_.isOwn(url); }

void QXWebEngineBackend::usePageFor(const QUrl& url) {
    const bool own = isOwn(url);
    // The first call always makes a page, since page_ starts null.
    if (page_ && own == ownPage_) return;
    QXWebEnginePage* old = page_;
    ownPage_ = own;
    page_ = new QXWebEnginePage(profile(own), [this](const QUrl& u, pf::WebNavigationType t) { return shouldStart(u, t); },
                                view_);
    page_->setObjectName(QStringLiteral("_pf_webPage"));
    page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false); // a phone shows none
    // The page's own signals: those of a page handed over end with it.
    connect(page_, &QWebEnginePage::loadStarted, this, [this] {
        if (listener_.started) listener_.started();
    });
    connect(page_, &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (listener_.progress) listener_.progress(percent);
    });
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (listener_.finished) listener_.finished(ok);
    });
    // The view gets the new page before the old one is let go; the old page loses its object name,
    // so a lookup by name finds only the new one, and it is deleted on a later event-loop turn.
    view_->setPage(page_);
    if (old) {
        old->setObjectName(QString());
        old->deleteLater();
    }
}

bool QXWebEngineBackend::shouldStart(const QUrl& url, pf::WebNavigationType type) {
    // Only the handed-over URL passes unasked, and only once: clearing it makes a later navigation
    // to the same address ask again.
    if (!handedOver_.isEmpty() && url == handedOver_) {
        handedOver_.clear();
        return true;
    }
    if (listener_.shouldStart && !listener_.shouldStart(url, type)) return false;
    // Example: with an own page showing, a link to another site passes the listener, isOwn gives
    // false while ownPage_ is true, so it is refused here and restarted through handOver.
    if (isOwn(url) == ownPage_) return true;
    // Not from inside the page's own question: the page goes on the next turn, unheard.
    disconnect(page_, nullptr, this, nullptr);
    QTimer::singleShot(0, this, [this, url] { handOver(url); });
    return false;
}

void QXWebEngineBackend::handOver(const QUrl& url) {
    handedOver_ = url;
    load(url);
}

QWidget* QXWebEngineBackend::widget() { return view_; }

void QXWebEngineBackend::load(const QUrl& url) {
    // The page of the right profile must be in place before the load starts, or the load would run
    // in the old profile.
    usePageFor(url);
    view_->load(url);
}

void QXWebEngineBackend::stop() { view_->stop(); }
QUrl QXWebEngineBackend::url() const { return view_->url(); }
bool QXWebEngineBackend::canGoBack() const { return view_->history()->canGoBack(); }
void QXWebEngineBackend::goBack() { view_->back(); }

void QXWebEngineBackend::runJavaScript(const QString& script, std::function<void(const QVariant&)> done) {
    if (done) page_->runJavaScript(script, [done = std::move(done)](const QVariant& result) { done(result); });
    else page_->runJavaScript(script);
}
