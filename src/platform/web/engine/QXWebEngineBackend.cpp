#include "QXWebEngineBackend.h"
#include <QWebEngineHistory>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include "QXWebEngineDragScroll.h"
#include "QXWebEnginePage.h"

QXWebEngineBackend::QXWebEngineBackend(QWidget* parent, Listener listener)
    : view_(new QWebEngineView(parent)), listener_(std::move(listener)) {
    setParent(view_);
    page_ = new QXWebEnginePage(
        [this](const QUrl& url, pf::WebNavigationType type) { return !listener_.shouldStart || listener_.shouldStart(url, type); },
        view_);
    view_->setPage(page_);
    page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false); // a phone shows none
    view_->setObjectName(QStringLiteral("_pf_webEngine"));
    connect(view_, &QWebEngineView::loadStarted, this, [this] {
        if (listener_.started) listener_.started();
    });
    connect(view_, &QWebEngineView::loadProgress, this, [this](int percent) {
        if (listener_.progress) listener_.progress(percent);
    });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (listener_.finished) listener_.finished(ok);
    });
    new QXWebEngineDragScroll(view_);
    view_->show();
}

QWidget* QXWebEngineBackend::widget() { return view_; }
void QXWebEngineBackend::load(const QUrl& url) { view_->load(url); }
void QXWebEngineBackend::stop() { view_->stop(); }
QUrl QXWebEngineBackend::url() const { return view_->url(); }
bool QXWebEngineBackend::canGoBack() const { return view_->history()->canGoBack(); }
void QXWebEngineBackend::goBack() { view_->back(); }

void QXWebEngineBackend::runJavaScript(const QString& script, std::function<void(const QVariant&)> done) {
    if (done) page_->runJavaScript(script, [done = std::move(done)](const QVariant& result) { done(result); });
    else page_->runJavaScript(script);
}
