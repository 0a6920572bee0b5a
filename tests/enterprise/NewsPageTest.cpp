/*
 * Checks the enterprise navigation container and the news page against a local service double.
 * SetUp routes fixed replies (a news list, an article, a dropped connection and a request that
 * never answers) and points the mobile-site host string at the double's base URL, so every page
 * load here reaches only that double. showContainer must run before push, because push uses the
 * nav pointer it sets. TearDown destroys the window first and the container after it, then resets
 * the bar-button appearance so one test's styling does not carry into the next. Loads are awaited
 * on the web view's loading flag, and page text and requested URLs are read through the recording
 * web view.
 */
#include <QPointer>
#include "BarButtonItem.h"
#include "Button.h"
#include "Color.h"
#include "Font.h"
#include "Label.h"
#include "MYNavgationController.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "NewsVC.h"
#include "ProgressHUD.h"
#include "QXLoadRetry.h"
#include "QXMobileSite.h"
#include "QxTest.h"
#include "RecordingWebView.h"
#include "ServiceDouble.h"
#include "Strings.h"
#include "TabBarController.h"
#include "Toast.h"
#include "Touch.h"
#include "View.h"
#include "WebView.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {

// Shared setup for the container and news-page tests; each test builds its own container and
// pages.
class EnterprisePagesTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        // Listening on 0 leaves the port to the double, so every URL below is built from baseUrl()
        // rather than a fixed port.
        ASSERT_TRUE(service.listen(0));
        service.route("GET", "/wxlh/news-list.jsp", [](const sd::Request&) {
            return sd::Reply::html(R"(<ul><li><a href="news/1.htm">停电检修通知</a></li></ul>)");
        });
        service.route("GET", "/wxlh/news/1.htm", [](const sd::Request&) { return sd::Reply::html("<p>article</p>"); });
        // A closed connection gives the failed-load path, and a route that never answers keeps a
        // load pending for as long as a test needs.
        service.route("GET", "/down", [](const sd::Request&) { return sd::Reply::closeConnection(); });
        service.route("GET", "/silent", [](const sd::Request&) { return sd::Reply::noAnswer(); });
        // Without this override the pages would resolve the site host to its configured value
        // instead of the double.
        pf::Strings::setOverride(QXMobileSite::kHost, service.baseUrl());
    }
    void TearDown() override {
        window.reset();
        // nav is a QPointer, so if the container is already gone data() is null and the delete
        // does nothing.
        delete nav.data(); // the window does not own its root page; the container owns its pages
        // The bar-button appearance is static and outlives the window, so it is reset here.
        pf::BarButtonItem::resetAppearance();
        QxTest::TearDown();
    }
    // A root page in the enterprise navigation container, on a window.
    MYNavgationController* showContainer() {
        // Owned by the container once passed to it below, which is why TearDown never deletes it
        // directly.
        root = new pf::ViewController;
        root->setTitle("智能用电");
        nav = new MYNavgationController(root);
        window = std::make_unique<pf::Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        return nav;
    }
    NewsVC* push(const QString& path) {
        auto* news = new NewsVC;
        // A null path leaves the page's default URL, the news list. An empty but non-null path
        // would load the bare base URL instead.
        if (!path.isNull()) news->setUrl(service.baseUrl() + path);
        news->setTitle("节能技术");
        nav->pushViewController(news, true);
        return news;
    }
    // qobject_cast yields nullptr if the page's web view is not a RecordingWebView.
    static pf::RecordingWebView* web(NewsVC* news) { return qobject_cast<pf::RecordingWebView*>(news->webView()); }
    static bool loaded(NewsVC* news) {
        // Returns false when waitUntil gives up, which the callers' ASSERT_TRUE turns into a
        // failure.
        return waitUntil([news] { return !news->webView()->isLoading(); });
    }

    sd::ServiceDouble service;
    std::unique_ptr<pf::Window> window;
    pf::ViewController* root = nullptr;
    QPointer<MYNavgationController> nav;
};

} // namespace

TEST_F(EnterprisePagesTest, NavigationContainerTakesTheEnterpriseLook) {
    showContainer();
    pf::NavigationBar* bar = nav->navigationBar();
    EXPECT_FALSE(bar->isTranslucent());
    // Only the top-left pixel of the background image is sampled.
    EXPECT_EQ(bar->backgroundImage().toImage().pixelColor(0, 0), pf::Color::colorWithHexString("#4b9877"));
    EXPECT_FALSE(bar->showsShadowLine());
    EXPECT_EQ(bar->tintColor(), QColor(Qt::white));
    EXPECT_EQ(bar->titleColor(), QColor(Qt::white));
    EXPECT_EQ(bar->titleFont().pixelSize(), 18);
    EXPECT_TRUE(bar->titleFont().bold());
    EXPECT_TRUE(pf::BarButtonItem::appearance().backButtonTitleHidden);
    EXPECT_EQ(pf::BarButtonItem::appearance().titleColor, QColor(Qt::white));
    // 64 + 504 = 568: the root page starts under the bar and takes the rest of the window's
    // height.
    EXPECT_EQ(pf::frame(root->view()), QRectF(0, 64, 320, 504)) << "pages sit below the opaque bar";

    auto* second = new pf::ViewController;
    nav->pushViewController(second, false);
    // An empty title with a non-null image means the back button shows only its arrow.
    EXPECT_EQ(bar->backButton()->currentTitle(), QString()) << "the back button shows only its arrow";
    EXPECT_FALSE(bar->backButton()->currentImage().isNull());
    EXPECT_TRUE(pf::isShown(bar->backButton()));
}

TEST_F(EnterprisePagesTest, NewsPageLoadsUnderTheProgressOverlay) {
    NewsVC plain;
    // This page was never given a URL, so it falls back to the news list on the double.
    EXPECT_EQ(plain.url(), service.baseUrl() + "/wxlh/news-list.jsp") << "the news list unless told otherwise";
    // A page that was never pushed has no navigation item for find to return.
    EXPECT_EQ(pf::NavigationItem::find(&plain), nullptr);

    showContainer();
    NewsVC* news = push("/wxlh/news-list.jsp");
    EXPECT_TRUE(pf::NavigationItem::find(news)->hidesBottomBarWhenPushed());
    // The progress state is checked right after the push, before the double's reply can arrive.
    EXPECT_TRUE(news->isShowingProgress());
    ASSERT_TRUE(loaded(news));
    EXPECT_FALSE(news->isShowingProgress());
    // A successful load leaves no toast behind.
    EXPECT_TRUE(pf::Toast::shown().isEmpty());
    EXPECT_TRUE(web(news)->pageText().contains("停电检修通知"));
    EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "节能技术");
}

TEST_F(EnterprisePagesTest, AFailedLoadSaysSo) {
    showContainer();
    NewsVC* news = push("/down");
    ASSERT_TRUE(loaded(news));
    EXPECT_FALSE(news->isShowingProgress());
    // The comparison is with a one-element list, so exactly one failure toast must appear.
    EXPECT_EQ(pf::Toast::shown(), QStringList{"链接服务器失败,请稍候再试!"});
}

TEST_F(EnterprisePagesTest, FollowingALinkBringsABackItemThatStepsBack) {
    showContainer();
    NewsVC* news = push("/wxlh/news-list.jsp");
    ASSERT_TRUE(loaded(news));
    pf::NavigationItem* item = pf::NavigationItem::of(news);
    EXPECT_EQ(item->leftBarButtonItem(), nullptr);

    // The relative link resolves against the list URL, giving /wxlh/news/1.htm. The back item must
    // exist at once, before that load finishes.
    web(news)->followLink(QUrl("news/1.htm"));
    ASSERT_NE(item->leftBarButtonItem(), nullptr);
    ASSERT_TRUE(loaded(news));
    EXPECT_EQ(news->webView()->url(), QUrl(service.baseUrl() + "/wxlh/news/1.htm"));
    // "goback" is the object name of the back item the link just added.
    ASSERT_TRUE(ui::tap(ui::find("goback")));
    ASSERT_TRUE(loaded(news));
    EXPECT_EQ(item->leftBarButtonItem(), nullptr) << "going back removes the back item";
    EXPECT_EQ(news->webView()->url(), QUrl(service.baseUrl() + "/wxlh/news-list.jsp"));
    // With nothing further back, goback must start no load.
    news->goback(); // nothing further back
    EXPECT_FALSE(news->webView()->isLoading());

    // Leaving the page steps its web view back too.
    web(news)->followLink(QUrl("news/1.htm"));
    ASSERT_TRUE(loaded(news));
    QPointer<NewsVC> guard(news);
    // The view is held in its own pointer, since popping may destroy the page. The pop should add
    // exactly one request, the list URL, so the page's history is unwound as it leaves.
    const int before = int(web(news)->requestedUrls().size());
    pf::RecordingWebView* view = web(news);
    nav->popViewController(false);
    EXPECT_EQ(view->requestedUrls().size(), before + 1);
    EXPECT_EQ(view->requestedUrls().last(), QUrl(service.baseUrl() + "/wxlh/news-list.jsp"));
}

TEST_F(EnterprisePagesTest, TheCoverLiesOnThePageAloneAndGoesWithIt) {
    showContainer();
    // A QPointer, because the pop below may delete the page.
    QPointer<NewsVC> news = push("/silent");
    EXPECT_TRUE(news->isShowingProgress());
    // The progress cover belongs to the page, not to the window-wide HUD.
    EXPECT_FALSE(pf::ProgressHUD::isVisible()) << "nothing covers the window";
    // An empty reason means the back button still takes touches while the load is pending.
    EXPECT_TRUE(pf::Touch::whyUntouchable(nav->navigationBar()->backButton()).isEmpty());
    nav->popViewController(false);
    // Lets deferred deletions run, so a HUD left by the popped page would show here.
    runUntilIdle();
    EXPECT_FALSE(pf::ProgressHUD::isVisible());
}

// Leaving the news tab while its page loads stops the load: its time-out says nothing over
// the tab shown instead, and coming back loads the page again.
TEST_F(EnterprisePagesTest, LeavingTheTabWhileItLoadsStopsTheLoadAndComingBackLoadsAgain) {
    auto* home = new pf::ViewController;
    auto* news = new NewsVC;
    news->setUrl(service.baseUrl() + "/silent");
    pf::TabBarController tabs;
    // The container takes ownership of the news page; the tab controller holds the container.
    tabs.setViewControllers({home, new MYNavgationController(news)}); // as the enterprise shell holds it
    pf::Window tabWindow; // goes before its root page
    tabWindow.setRootViewController(&tabs);
    tabWindow.makeKeyAndVisible();
    tabs.setSelectedIndex(1);
    // One unanswered request confirms the silent load really reached the double before the tab
    // switch.
    ASSERT_TRUE(waitUntil([this] { return service.unanswered() == 1; }));
    EXPECT_TRUE(news->isShowingProgress());
    tabs.setSelectedIndex(0);
    // The clock is moved past the web view's load timeout while another tab is shown; no toast may
    // appear for the hidden page.
    advance(pf::WebView::loadTimeout() + 1);
    runUntilIdle();
    EXPECT_TRUE(pf::Toast::shown().isEmpty()) << pf::Toast::shown().join("|").toStdString();
    EXPECT_FALSE(news->webView()->isLoading());
    tabs.setSelectedIndex(1);
    // A second unanswered request means returning to the tab started a new load rather than
    // reusing the stopped one.
    ASSERT_TRUE(waitUntil([this] { return service.unanswered() == 2; }));
    EXPECT_TRUE(news->isShowingProgress());
}

// A failed load offers the lists' tap-to-retry cover; a tap loads the page again.
TEST_F(EnterprisePagesTest, AFailedLoadOffersATapToLoadAgain) {
    service.route("GET", "/flaky", [](const sd::Request&) { return sd::Reply::html("<p>back again</p>"); });
    // The route answers with a page, but the next two requests get a closed connection. Both the
    // first try and its retry fail, and the request the cover's tap makes gets the page.
    service.script("GET", "/flaky", sd::Reply::closeConnection(), 2); // a closed connection is asked once more
    showContainer();
    NewsVC* news = push("/flaky");
    ASSERT_TRUE(loaded(news));
    EXPECT_TRUE(pf::Toast::shown().contains("链接服务器失败,请稍候再试!")) << pf::Toast::shown().join("|").toStdString();
    // The cover is looked up by the name QXLoadRetry gives it.
    QWidget* cover = ui::find(QString::fromLatin1(QXLoadRetry::kCoverName));
    ASSERT_TRUE(cover && pf::isShown(cover));
    EXPECT_EQ(ui::text(cover), QXLoadRetry::kCoverText);
    ASSERT_TRUE(ui::tap(cover));
    // Progress clearing marks the end of the reload the tap started.
    ASSERT_TRUE(waitUntil([news] { return !news->isShowingProgress(); }));
    EXPECT_TRUE(web(news)->pageText().contains("back again"));
    EXPECT_FALSE(pf::isShown(cover));
}
