#pragma once
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <functional>
#include "WebViewDelegate.h"

class QWidget;

namespace pf {

// One browser of the engine plugin, as a web view drives it. The plugin is loaded only
// when the first web page opens, so nothing of the browser engine is linked into the
// application or loaded on its start path.
class WebEngineBackend {
public:
    // What the browser reports back; `shouldStart` is asked before every main-frame load.
    // `isOwn` tells the application's own sites from the others (all are its own when it
    // is empty): a page of another site runs in a renderer process apart from them.
    struct Listener {
        std::function<bool(const QUrl&, WebNavigationType)> shouldStart;
        std::function<bool(const QUrl&)> isOwn;
        std::function<void()> started;
        std::function<void(int percent)> progress;
        std::function<void(bool ok)> finished;
    };

    virtual ~WebEngineBackend() = default;
    // The browser widget, a child of the parent it was made with (it owns this backend).
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    // `done` (may be empty) gets the script's result later.
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
};

// The plugin's entry: makes browsers.
class WebEnginePlugin {
public:
    virtual ~WebEnginePlugin() = default;
    virtual WebEngineBackend* createBrowser(QWidget* parent, WebEngineBackend::Listener listener) = 0;
};

} // namespace pf

#define QX_WEBENGINE_PLUGIN_IID "qxphone.WebEnginePlugin/1.0"
Q_DECLARE_INTERFACE(pf::WebEnginePlugin, QX_WEBENGINE_PLUGIN_IID)
