#pragma once
#include "WebView.h"

namespace pf {
class WebEngineBackend;
class WebEnginePlugin;
} // namespace pf

// The web view of the running application: a browser of the engine plugin (Qt
// WebEngine), which is loaded when the first such view is made, never at start.
class QXWebEngineView : public pf::WebView {
    Q_OBJECT
public:
    // A view on the plugin's browser, or null when the plugin cannot be loaded (the
    // caller then falls back to the stand-in).
    static QXWebEngineView* create(QWidget* parent);
    // A view on a browser of the given plugin (tests hand in a browser of their own).
    static QXWebEngineView* create(pf::WebEnginePlugin& plugin, QWidget* parent);

    void loadRequest(const QUrl& url) override;
    QUrl url() const override;
    bool isLoading() const override { return loading_; }
    bool canGoBack() const override;
    void goBack() override;
    void evaluateJavaScript(const QString& script, ScriptCallback done = {}) override;

    // Makes every web view a QXWebEngineView from now on (the plugin still waits for
    // the first one).
    static void install();
    static bool isInstalled();
    // Loads the plugin now, once; false when it cannot be loaded.
    static bool loadEngine();
    // How many browsers this run has made so far.
    static int browsersMade();

protected:
    void layoutSubviews() override;
    void stopLoading() override;

private:
    QXWebEngineView(pf::WebEnginePlugin& plugin, QWidget* parent);
    // Loads the plugin once; null when it is missing or broken (said once on stderr).
    static pf::WebEnginePlugin* plugin();

    pf::WebEngineBackend* engine_; // a child of this view's browser widget
    bool loading_ = false;
};
