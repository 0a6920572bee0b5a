#pragma once
#include <QUrl>
#include <QVariant>
#include <functional>
#include "DelegatePtr.h"
#include "View.h"
#include "WebViewDelegate.h"

namespace pf {

// A view showing web pages, with its history and script evaluation. The concrete view
// comes from the installed factory (the application installs a browser engine);
// without one, views are RecordingWebViews, which never start a browser.
class WebView : public View {
    Q_OBJECT
public:
    using Factory = std::function<WebView*(QWidget* parent)>;
    using ScriptCallback = std::function<void(const QVariant& result)>;

    static WebView* create(QWidget* parent = nullptr);
    // Installs the factory of every web view made afterwards; an empty one restores the default.
    static void setFactory(Factory factory);
    static bool hasFactory();

    explicit WebView(QWidget* parent = nullptr);

    WebViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }

    virtual void loadRequest(const QUrl& url) = 0;
    virtual QUrl url() const = 0;
    virtual bool isLoading() const = 0;
    virtual bool canGoBack() const = 0;
    // One page back in the history; nothing when there is none.
    virtual void goBack() = 0;
    // Runs a script in the page; `done` gets its result later (invalid when there is none).
    virtual void evaluateJavaScript(const QString& script, ScriptCallback done = {}) = 0;

protected:
    // For the concrete views: what they report to the delegate.
    bool shouldStartLoad(const QUrl& url, WebNavigationType type);
    void didStartLoad();
    void didFinishLoad();
    void didFailLoad(const QString& error);

private:
    DelegatePtr<WebViewDelegate> delegate_;
};

} // namespace pf
