/*
 * Tests the web view wrapper against a scripted HTTP service: the factory that makes views,
 * delegate callbacks and history while following links, and how transport failures, error pages
 * and time-outs end a load. Each test gets routes for a page with a link, its target, a 404 page,
 * a dropped connection and a request never answered. Each test also gets a RecordingWebView whose
 * delegate logs every callback, in order, as a string.
 */
#include <QStringList>
#include "QxTest.h"
#include "RecordingWebView.h"
#include "ServiceDouble.h"
#include "WebView.h"

namespace {

// Turns each delegate callback into an event string; 'should' lines carry the URL path and the
// navigation type as a number, and `allow` decides whether the load may start.
class Listener : public QObject, public pf::WebViewDelegate {
public:
    QStringList events;
    bool allow = true;
    bool webViewShouldStartLoad(pf::WebView*, const QUrl& url, pf::WebNavigationType type) override {
        events << QStringLiteral("should %1 %2").arg(url.path()).arg(int(type));
        return allow;
    }
    void webViewDidStartLoad(pf::WebView*) override { events << "start"; }
    void webViewDidFinishLoad(pf::WebView*) override { events << "finish"; }
    void webViewDidFailLoad(pf::WebView*, const QString&) override { events << "fail"; }
};

class WebViewTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        ASSERT_TRUE(service.listen(0));
        service.route("GET", "/a", [](const sd::Request&) { return sd::Reply::html(R"(<a href="b">next</a>)"); });
        service.route("GET", "/b", [](const sd::Request&) { return sd::Reply::html("<p>page b</p>"); });
        service.route("GET", "/gone", [](const sd::Request&) { return sd::Reply::withStatus(404, "<p>missing</p>"); });
        service.route("GET", "/down", [](const sd::Request&) { return sd::Reply::closeConnection(); });
        service.route("GET", "/silent", [](const sd::Request&) { return sd::Reply::noAnswer(); });
        view = std::make_unique<pf::RecordingWebView>();
        view->setDelegate(&listener);
    }
    void TearDown() override {
        // The view is destroyed here, before the base fixture's tear-down runs, rather than later
        // with the other members.
        view.reset();
        QxTest::TearDown();
    }
    QUrl at(const QString& path) const { return QUrl(service.baseUrl() + path); }
    // Returns whether loading stopped before waitUntil gave up; tests assert on it so that a hung
    // load fails the test instead of reading stale events.
    bool idle() { return waitUntil([this] { return !view->isLoading(); }); }

    sd::ServiceDouble service;
    Listener listener;
    std::unique_ptr<pf::RecordingWebView> view;
};

} // namespace

TEST_F(WebViewTest, TheFactoryDecidesWhatViewsAreMade) {
    std::unique_ptr<pf::WebView> plain(pf::WebView::create());
    EXPECT_NE(qobject_cast<pf::RecordingWebView*>(plain.get()), nullptr);
    int made = 0;
    pf::WebView::setFactory([&made](QWidget* parent) -> pf::WebView* { ++made; return new pf::RecordingWebView(parent); });
    std::unique_ptr<pf::WebView> custom(pf::WebView::create());
    // An empty function clears the factory; with none set, create() makes a plain
    // RecordingWebView, as the first check shows.
    pf::WebView::setFactory({});
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(pf::WebView::hasFactory());
}

TEST_F(WebViewTest, LoadsLinksAndHistory) {
    view->loadRequest(at("/a"));
    ASSERT_TRUE(idle());
    // loadRequest is seen with type 5, a followed link with 0 and goBack with 2; each allowed
    // navigation logs should, start and finish in that order.
    EXPECT_EQ(listener.events, (QStringList{"should /a 5", "start", "finish"}));
    EXPECT_TRUE(view->pageText().contains("next"));
    EXPECT_FALSE(view->canGoBack());

    listener.events.clear();
    view->followLink(QUrl("b"));
    ASSERT_TRUE(idle());
    EXPECT_EQ(listener.events, (QStringList{"should /b 0", "start", "finish"}));
    EXPECT_EQ(view->url(), at("/b"));
    EXPECT_TRUE(view->canGoBack());

    listener.events.clear();
    view->goBack();
    ASSERT_TRUE(idle());
    EXPECT_EQ(listener.events, (QStringList{"should /a 2", "start", "finish"}));
    EXPECT_EQ(view->requestedUrls(), (QList<QUrl>{at("/a"), at("/b"), at("/a")}));

    // When the delegate refuses, the view neither records the URL nor leaves the current page.
    listener.allow = false;
    view->followLink(QUrl("b"));
    EXPECT_EQ(view->url(), at("/a")) << "a refused load does not start";
    EXPECT_EQ(view->requestedUrls().size(), 3);

    QVariant result = QStringLiteral("unset");
    view->evaluateJavaScript("document.title", [&result](const QVariant& r) { result = r; });
    runUntilIdle();
    EXPECT_EQ(view->evaluatedScripts(), QStringList{"document.title"});
    // The recording view only records scripts, so the callback gets an invalid QVariant instead of
    // a value from the page.
    EXPECT_FALSE(result.isValid());
}

TEST_F(WebViewTest, TransportFailuresAndTimeOutsFailAnHttpErrorPageLoads) {
    view->loadRequest(at("/down"));
    ASSERT_TRUE(idle());
    EXPECT_EQ(listener.events.last(), "fail");
    view->loadRequest(at("/gone"));
    ASSERT_TRUE(idle());
    // A 404 still delivers a page, so the load finishes; only the dropped connection fails.
    EXPECT_EQ(listener.events.last(), "finish");
    view->loadRequest(at("/silent"));
    ASSERT_TRUE(waitUntil([this] { return service.requestsTo("/silent").size() == 1; }));
    auto* progress = view->findChild<QWidget*>("_pf_webProgress");
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isHidden()) << "a page on its way shows its progress";
    // The time-out is exact: one unit short, the load is still running, and the last unit ends it
    // with a fail and hides the progress widget.
    advance(pf::WebView::loadTimeout() - 1);
    EXPECT_TRUE(view->isLoading());
    advance(1);
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(listener.events.last(), "fail");
    EXPECT_TRUE(progress->isHidden());
}

TEST_F(WebViewTest, ALoadEndsAfterItsTimeOutFromTheRequestThoughTheBrowserNeverStartsIt) {
    view->loadRequest(at("/silent"));
    ASSERT_TRUE(waitUntil([this] { return service.requestsTo("/silent").size() == 1; }));
    EXPECT_EQ(listener.events, QStringList{"should /silent 5"}) << "no answer: not started";
    // The time-out runs from loadRequest, not from didStartLoad, which an unanswered request never
    // reaches.
    advance(pf::WebView::loadTimeout());
    EXPECT_EQ(listener.events, (QStringList{"should /silent 5", "fail"}));
}
