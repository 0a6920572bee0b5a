#include "QXWebEngineView.h"
#include <QGuiApplication>
#include <QLoggingCategory>
#include <unistd.h>
#include "Plugins.h"
#include "QXOwnSites.h"
#include "ViewFrame.h"
#include "WebEngineBackend.h"

namespace {
Q_LOGGING_CATEGORY(lcWeb, "qx.web", QtWarningMsg)

// The browser's pages are drawn in software into the window like every other view: a
// browser drawn on a surface of its own would switch the whole window to that way of
// drawing on the first page (the window goes black meanwhile) and would not move with
// its page in transitions.
void prepareSceneGraph() {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
}

// Flags the environment already gives (by name) are left as given.
void addFlags(QByteArray& flags, std::initializer_list<const char*> wanted) {
    for (const char* flag : wanted) {
        const QByteArray name = QByteArray(flag).split('=').first();
        if (!flags.contains(name)) flags += (flags.isEmpty() ? "" : " ") + QByteArray(flag);
    }
}

// Said before the engine starts. One renderer process serves all of the application's
// own pages, as on a phone (pages of other sites come in a profile of their own, which
// the engine never lets share a process with them). The browser's own sandbox cannot run as root, and without a GPU
// it draws in software; without the sandbox no zygote is wanted either: it exists to
// start sandboxed processes, and starting it holds the window still for a fifth of a
// second while it boots.
void prepareEngineFlags() {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    addFlags(flags, {"--renderer-process-limit=1"});
    const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (geteuid() == 0 || headless) addFlags(flags, {"--no-sandbox", "--no-zygote", "--disable-gpu"});
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

int& made() {
    static int count = 0;
    return count;
}
} // namespace

int QXWebEngineView::browsersMade() { return made(); }

pf::WebEnginePlugin* QXWebEngineView::plugin() {
    static pf::WebEnginePlugin* loaded = [] () -> pf::WebEnginePlugin* {
        prepareSceneGraph();
        prepareEngineFlags();
        QString error;
        auto* p = qobject_cast<pf::WebEnginePlugin*>(pf::Plugins::load(QStringLiteral("qxwebengine"), &error));
        if (!p) qCWarning(lcWeb) << "the browser engine is not available; web pages show their text:" << error;
        return p;
    }();
    return loaded;
}

QXWebEngineView* QXWebEngineView::create(QWidget* parent) {
    pf::WebEnginePlugin* p = plugin();
    return p ? create(*p, parent) : nullptr;
}

QXWebEngineView* QXWebEngineView::create(pf::WebEnginePlugin& plugin, QWidget* parent) {
    return new QXWebEngineView(plugin, parent);
}

QXWebEngineView::QXWebEngineView(pf::WebEnginePlugin& plugin, QWidget* parent) : pf::WebView(parent) {
    pf::WebEngineBackend::Listener listener;
    listener.shouldStart = [this](const QUrl& url, pf::WebNavigationType type) { return shouldStartLoad(url, type); };
    listener.isOwn = &QXOwnSites::contains;
    listener.started = [this] {
        loading_ = true;
        didStartLoad();
    };
    listener.progress = [this](int percent) { didProgress(percent); };
    listener.finished = [this](bool ok) {
        loading_ = false;
        if (ok) didFinishLoad();
        else didFailLoad(QStringLiteral("The page could not be loaded."));
    };
    engine_ = plugin.createBrowser(this, std::move(listener));
    ++made();
}

void QXWebEngineView::layoutSubviews() { pf::setFrame(engine_->widget(), pf::bounds(this)); }

// The time-out runs from the request: an engine that never starts the load still ends it.
void QXWebEngineView::loadRequest(const QUrl& url) {
    loading_ = true;
    didRequestLoad();
    engine_->load(url);
}

void QXWebEngineView::stopLoading() {
    loading_ = false;
    engine_->stop();
}
QUrl QXWebEngineView::url() const { return engine_->url(); }
bool QXWebEngineView::canGoBack() const { return engine_->canGoBack(); }

void QXWebEngineView::goBack() {
    if (!canGoBack()) return;
    loading_ = true;
    didRequestLoad();
    engine_->goBack();
}

void QXWebEngineView::evaluateJavaScript(const QString& script, ScriptCallback done) {
    engine_->runJavaScript(script, std::move(done));
}

namespace {
bool& installed() {
    static bool is = false;
    return is;
}
} // namespace

void QXWebEngineView::install() {
    installed() = true;
    pf::WebView::setFactory([](QWidget* parent) -> pf::WebView* { return create(parent); });
}

bool QXWebEngineView::isInstalled() { return installed() && pf::WebView::hasFactory(); }

bool QXWebEngineView::loadEngine() { return plugin() != nullptr; }
