#include <QStringList>
#include <memory>
#include "QXWebEngineView.h"
#include "QxTest.h"
#include "WebEngineBackend.h"
#include "WebViewDelegate.h"

// The application's web view over a browser of its own: the view's load logic runs as it
// does over the engine, only the browser is a stand-in.
namespace {

class LoadEvents : public QObject, public pf::WebViewDelegate {
public:
    QStringList events;
    void webViewDidStartLoad(pf::WebView*) override { events << "start"; }
    void webViewDidFinishLoad(pf::WebView*) override { events << "finish"; }
    void webViewDidFailLoad(pf::WebView*, const QString&) override { events << "fail"; }
};

// A browser that takes loads and never starts them, as an engine that did not come up.
class SilentBrowser : public QObject, public pf::WebEngineBackend {
public:
    SilentBrowser(QWidget* parent, Listener heard) : widget_(new QWidget(parent)), listener(std::move(heard)) {
        setParent(widget_);
    }
    QWidget* widget() override { return widget_; }
    void load(const QUrl& url) override { loads << url; }
    void stop() override { ++stops; }
    QUrl url() const override { return {}; }
    bool canGoBack() const override { return false; }
    void goBack() override {}
    void runJavaScript(const QString&, std::function<void(const QVariant&)>) override {}

    QWidget* widget_;
    Listener listener;
    QList<QUrl> loads;
    int stops = 0;
};

class SilentEngine : public pf::WebEnginePlugin {
public:
    pf::WebEngineBackend* createBrowser(QWidget* parent, pf::WebEngineBackend::Listener listener) override {
        return browser = new SilentBrowser(parent, std::move(listener));
    }
    SilentBrowser* browser = nullptr;
};

using EngineViewTest = QxTest;

} // namespace

TEST_F(EngineViewTest, ALoadEndsAfterItsTimeOutFromTheRequestThoughTheBrowserNeverStartsIt) {
    SilentEngine engine;
    std::unique_ptr<QXWebEngineView> view(QXWebEngineView::create(engine, nullptr));
    ASSERT_NE(engine.browser, nullptr);
    LoadEvents heard;
    view->setDelegate(&heard);
    view->loadRequest(QUrl("http://127.0.0.1:9/a"));
    EXPECT_EQ(engine.browser->loads, QList<QUrl>{QUrl("http://127.0.0.1:9/a")});
    EXPECT_TRUE(view->isLoading());
    advance(pf::WebView::loadTimeout() - 1);
    EXPECT_TRUE(view->isLoading());
    EXPECT_TRUE(heard.events.isEmpty());
    advance(1);
    EXPECT_FALSE(view->isLoading()) << "the load is stopped";
    EXPECT_EQ(engine.browser->stops, 1) << "in the browser too";
    EXPECT_EQ(heard.events, QStringList{"fail"});

    // The browser's own late end is not reported a second time.
    engine.browser->listener.finished(false);
    EXPECT_EQ(heard.events, QStringList{"fail"});
}
