#pragma once
#include <QUrl>
#include <QVariant>
#include <functional>
#include "DelegatePtr.h"
#include "View.h"
#include "WebViewDelegate.h"

namespace pf {

class Timer;

// A view showing web pages, with its history and script evaluation. The concrete view
// comes from the installed factory (the application installs a browser engine);
// without one, views are RecordingWebViews, which never start a browser. Every load
// ends: one that has not finished after the load time-out (on the clock), counted from
// the request, is stopped and fails, even when the browser never said it started.
// While a page loads, a thin bar at the view's top shows its progress.
class WebView : public View {
    Q_OBJECT
public:
    using Factory = std::function<WebView*(QWidget* parent)>;
    using ScriptCallback = std::function<void(const QVariant& result)>;

    static WebView* create(QWidget* parent = nullptr);
    // Installs the factory of every web view made afterwards; an empty one restores the default.
    static void setFactory(Factory factory);
    static bool hasFactory();
    // A page that offers web pages calls prepare() when it appears, so that the browser of the
    // factory is ready before the first page is asked for; the application installs what
    // readies it (nothing is done without one). No browser is readied before that.
    static void setPreparation(std::function<void()> prepare);
    static void prepare();
    // The time-out of every page load from now on, in seconds.
    static void setLoadTimeout(double seconds);
    static double loadTimeout();
    static constexpr double kDefaultLoadTimeout = 60;
    static constexpr const char* kTimeoutError = "The request timed out.";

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
    // For the concrete views: what they report to the delegate. A load reports its end
    // once: a finish or failure after the time-out has ended it is not reported.
    bool shouldStartLoad(const QUrl& url, WebNavigationType type);
    // A page was asked for (a load or a step back): its time-out runs from now.
    void didRequestLoad();
    // The browser began a load: the one asked for, or one the page began itself (a link),
    // whose time-out then runs from now.
    void didStartLoad();
    void didFinishLoad();
    void didFailLoad(const QString& error);
    // How far the load has come, 0 to 100.
    void didProgress(int percent);
    // Stops the load in progress without reporting (the time-out reports it).
    virtual void stopLoading() = 0;
    void resizeEvent(QResizeEvent* event) override;

private:
    void timedOut();
    bool endLoad();

    DelegatePtr<WebViewDelegate> delegate_;
    Timer* loadTimer_;
    QWidget* progressBar_;
    bool inLoad_ = false;
};

} // namespace pf
