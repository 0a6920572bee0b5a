#pragma once
// Built only when Qt WebEngine is installed (QX_HAVE_WEBENGINE).
#ifdef QX_HAVE_WEBENGINE
#include "WebView.h"

class QWebEngineView;
class QXWebEnginePage;

// The web view of the running application, on Qt WebEngine (Chromium).
class QXWebEngineView : public pf::WebView {
    Q_OBJECT
public:
    explicit QXWebEngineView(QWidget* parent = nullptr);

    void loadRequest(const QUrl& url) override;
    QUrl url() const override;
    bool isLoading() const override { return loading_; }
    bool canGoBack() const override;
    void goBack() override;
    void evaluateJavaScript(const QString& script, ScriptCallback done = {}) override;

    // Makes every web view a QXWebEngineView from now on. The browser's own sandbox
    // cannot run as root, and without a GPU it draws in software: the flags say so.
    static void install();

protected:
    void layoutSubviews() override;

private:
    QWebEngineView* view_;
    QXWebEnginePage* page_;
    bool loading_ = false;
};

#endif // QX_HAVE_WEBENGINE
