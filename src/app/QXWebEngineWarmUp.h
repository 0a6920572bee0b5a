#pragma once
#include <QObject>
#include <QPointer>
#include "WebViewDelegate.h"

namespace pf {
class WebView;
}

// Readies the browser engine once a page that offers web pages is on screen, so that the
// first web page a customer opens comes up like the later ones instead of freezing the
// window. Each step is a turn of the clock of its own, none freezing a frame for long: one
// loads the plugin, the next makes a browser out of sight behind the window's pages, which
// starts the engine, the last loads an empty page into it, which starts the renderer
// process. That browser stays: the engine runs one renderer for all of the application's
// pages, as a phone's web views do, and the empty page keeps it alive between them, so no
// web page waits for a process to start. A web page made meanwhile has started the engine
// itself: then no browser is made. Nothing of it runs on the start path.
class QXWebEngineWarmUp : public QObject, public pf::WebViewDelegate {
    Q_OBJECT
public:
    static constexpr double kStepDelay = 0.3;
    static constexpr const char* kViewName = "_pf_webWarmUp";

    // Begins `delay` seconds from now on the clock; once a run. Nothing happens when web
    // pages are not shown by the engine.
    static void start(double delay);
    // The preparation of this run, once started (null before).
    static QXWebEngineWarmUp* current();
    bool isDone() const { return done_; }

    void webViewDidFinishLoad(pf::WebView*) override { finish(); }
    void webViewDidFailLoad(pf::WebView*, const QString&) override { finish(); }

signals:
    void done();

private:
    explicit QXWebEngineWarmUp(QObject* parent);
    void loadEngine();
    void makeBrowser();
    void loadBlank();
    void finish();

    QPointer<pf::WebView> browser_;
    bool done_ = false;
};
