#ifdef QX_HAVE_WEBENGINE
#include "QXWebEngineView.h"
#include <QGuiApplication>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <unistd.h>
#include "QXWebEnginePage.h"
#include "ViewFrame.h"

QXWebEngineView::QXWebEngineView(QWidget* parent) : pf::WebView(parent), view_(new QWebEngineView(this)) {
    page_ = new QXWebEnginePage([this](const QUrl& url, pf::WebNavigationType type) { return shouldStartLoad(url, type); },
                                view_);
    view_->setPage(page_);
    view_->setObjectName(QStringLiteral("_pf_webEngine"));
    connect(view_, &QWebEngineView::loadStarted, this, [this] {
        loading_ = true;
        didStartLoad();
    });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        loading_ = false;
        if (ok) didFinishLoad();
        else didFailLoad(QStringLiteral("The page could not be loaded."));
    });
    view_->show();
}

void QXWebEngineView::layoutSubviews() { pf::setFrame(view_, pf::bounds(this)); }

void QXWebEngineView::loadRequest(const QUrl& url) { view_->load(url); }
QUrl QXWebEngineView::url() const { return view_->url(); }
bool QXWebEngineView::canGoBack() const { return view_->history()->canGoBack(); }

void QXWebEngineView::goBack() {
    if (canGoBack()) view_->back();
}

void QXWebEngineView::evaluateJavaScript(const QString& script, ScriptCallback done) {
    if (done) page_->runJavaScript(script, [done = std::move(done)](const QVariant& result) { done(result); });
    else page_->runJavaScript(script);
}

void QXWebEngineView::install() {
    const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (geteuid() == 0 || headless) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        for (const char* flag : {"--no-sandbox", "--disable-gpu"})
            if (!flags.contains(flag)) flags += (flags.isEmpty() ? "" : " ") + QByteArray(flag);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    pf::WebView::setFactory([](QWidget* parent) -> pf::WebView* { return new QXWebEngineView(parent); });
}

#endif // QX_HAVE_WEBENGINE
