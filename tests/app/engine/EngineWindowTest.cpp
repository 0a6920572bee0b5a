/*
 * Runs the application's web pages on the real browser engine in a window, against a local service
 * double installed as the mobile site's host. Loads counts finished and failed loads and records
 * every URL asked for through the web view delegate. The tests wait on these counts, on scripts
 * evaluated in the page, on pixels grabbed from the window, and on renderer processes read from
 * /proc. They cover the news tab's timeout, touch under a mouse, readying the engine before the
 * first page, renderers shared by site, and pages sliding with their browser content.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSet>
#include "Animation.h"
#include "EnterprisePages.h"
#include "MYTabBar.h"
#include "MYTabBarButton.h"
#include "MYTabBarController.h"
#include "NavigationController.h"
#include "NewsVC.h"
#include "QXMobileSite.h"
#include "QXNetRequest.h"
#include "QXWebEngineView.h"
#include "QXWebEngineWarmUp.h"
#include "QXWebViews.h"
#include "QxTest.h"
#include "ServiceDouble.h"
#include "Strings.h"
#include "Toast.h"
#include "Touch.h"
#include "ViewController.h"
#include "ViewFrame.h"
#include "WebView.h"
#include "Window.h"

// The web pages of the running application on the browser engine, in a window.
namespace {

class Loads : public QObject, public pf::WebViewDelegate {
public:
    // These counts cover every web view given this delegate, so one Loads serves all views a test
    // makes.
    int finished = 0, failed = 0;
    QList<QUrl> asked;
    bool webViewShouldStartLoad(pf::WebView*, const QUrl& url, pf::WebNavigationType) override {
        asked += url;
        // Allowing every load leaves navigation as it is while recording each URL.
        return true;
    }
    void webViewDidFinishLoad(pf::WebView*) override { ++finished; }
    void webViewDidFailLoad(pf::WebView*, const QString&) override { ++failed; }
};

class EngineWindowTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        // Port 0 lets the system pick a free port, which baseUrl then carries.
        ASSERT_TRUE(service.listen(0));
        QString text;
        // 200 paragraphs make the page taller than the web view, which the drag checks below need
        // in order to scroll.
        for (int i = 0; i < 200; ++i) text += QStringLiteral("<p>第%1条 停电检修通知</p>").arg(i);
        service.route("GET", "/long", [text](const sd::Request&) { return sd::Reply::html(text.toUtf8()); });
        service.route("GET", "/green", [](const sd::Request&) {
            return sd::Reply::html("<body style='margin:0;background:#00c000'><p>新闻</p></body>");
        });
        // The news list never answers, so the news tab runs into its request timeout.
        service.route("GET", "/wxlh/news-list.jsp", [](const sd::Request&) { return sd::Reply::noAnswer(); });
        // Pointing the site host at the service double keeps the application's web addresses on
        // the local server.
        pf::Strings::setOverride(QXMobileSite::kHost, service.baseUrl());
        QXWebViews::install();
        window = std::make_unique<pf::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // The window goes first, so its web views are destroyed while the web view factory is
        // still set.
        window.reset();
        pf::WebView::setFactory({});
        pf::Toast::reset();
        QxTest::TearDown();
    }
    // A page filled by a web view, made the window's root.
    pf::WebView* showWebPage() {
        auto* page = new pf::ViewController(window.get());
        pf::WebView* web = pf::WebView::create(page->view());
        // The web view starts 64 points down, and the pixel checks below rely on this offset.
        pf::setFrame(web, QRectF(0, 64, 320, 504));
        web->setDelegate(&loads);
        window->setRootViewController(page);
        return web;
    }
    // Readies the engine as a page offering web pages does. Tests run in any order: only a
    // run that has made no browser yet is readied here (then true; `renderers` gets its one).
    bool readyEngine(QSet<qint64>& renderers);
    QVariant evaluate(pf::WebView* web, const QString& script) {
        QVariant result;
        bool done = false;
        // The callback sets done and waitUntil spins until it does, so the captured locals outlive
        // the callback.
        web->evaluateJavaScript(script, [&](const QVariant& r) { result = r; done = true; });
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return result;
    }

    sd::ServiceDouble service;
    std::unique_ptr<pf::Window> window;
    Loads loads;
};

TEST_F(EngineWindowTest, TheNewsTabGivesUpASilentSiteAndItsTabBarStaysUsable) {
    pf::ViewController* shell = EnterprisePages::makeShell();
    window->setRootViewController(shell);
    auto* tabs = qobject_cast<MYTabBarController*>(shell);
    ASSERT_NE(tabs, nullptr);
    const QList<MYTabBarButton*> buttons = tabs->myTabBar()->btnArray();
    ASSERT_TRUE(ui::tap(buttons.at(1)));
    auto* news = qobject_cast<NewsVC*>(qobject_cast<pf::NavigationController*>(tabs->selectedViewController())->topViewController());
    ASSERT_NE(news, nullptr);
    ASSERT_NE(qobject_cast<QXWebEngineView*>(news->webView()), nullptr) << "the engine shows the page";
    // Waits for exactly one request to the silent news list.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/wxlh/news-list.jsp").size() == 1; }));
    EXPECT_TRUE(news->isShowingProgress());
    // An empty reason means each tab button can take a touch while the page is loading.
    for (MYTabBarButton* b : buttons) EXPECT_EQ(pf::Touch::whyUntouchable(b), "");

    const QString failure = QStringLiteral("链接服务器失败,请稍候再试!");
    // One second short of the timeout no failure toast shows. The last second brings exactly one,
    // even though the browser also reports its stop.
    advance(QXNetRequest::kGetTimeout - 1);
    EXPECT_FALSE(pf::Toast::shown().contains(failure));
    advance(1);
    runUntilIdle();
    EXPECT_EQ(pf::Toast::shown().count(failure), 1) << "said once, though the browser reports its stop";
    EXPECT_FALSE(news->isShowingProgress());
    ASSERT_TRUE(ui::tap(buttons.at(2)));
    EXPECT_EQ(tabs->myTabBar()->selectedButton(), buttons.at(2));
    // The shell is detached from the window before it is deleted, so the window holds no pointer
    // to it.
    window->setRootViewController(nullptr);
    delete shell;
}

// Dark text in the top of the web area of the window.
bool textDrawn(pf::Window& window) {
    const QImage shot = window.grab().toImage();
    // Rows 70 to 119 lie just inside the web view's top at 64, and a pixel with lightness below
    // 100 counts as text.
    for (int y = 70; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            if (shot.pixelColor(x, y).lightness() < 100) return true;
    return false;
}

TEST_F(EngineWindowTest, UnderAMouseAPageBehavesAsUnderAFinger) {
    pf::WebView* web = showWebPage();
    web->loadRequest(QUrl(service.baseUrl() + "/long"));
    ASSERT_TRUE(waitUntil([&] { return loads.finished == 1 && textDrawn(*window); })); // as a customer sees it
    // A difference of zero means no scroll bar takes width from the page.
    EXPECT_EQ(evaluate(web, "window.innerWidth - document.documentElement.clientWidth").toInt(), 0)
        << "no scroll bar takes room";

    // Taps on a word, one soon after the other: each is a single click.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(pf::Touch::tapAt(web, QPointF(30, 20)));
    runUntilIdle();
    // Two quick taps must not act as a double click that selects a word.
    EXPECT_EQ(evaluate(web, "window.getSelection().toString()").toString(), "") << "a double tap selects nothing";

    // A drag moves the content as far as the finger, whether in one move or in many.
    ASSERT_TRUE(pf::Touch::pressDown(web));
    pf::Touch::moveBy(QPointF(0, -200));
    pf::Touch::liftUp();
    // A drag up by 200 must scroll to 200, within 2 pixels.
    EXPECT_TRUE(waitUntil([&] { return qAbs(evaluate(web, "window.scrollY").toDouble() - 200) <= 2; }))
        << evaluate(web, "window.scrollY").toDouble();
    ASSERT_TRUE(pf::Touch::pressDown(web));
    for (int i = 0; i < 30; ++i) pf::Touch::moveBy(QPointF(0, 3.5));
    pf::Touch::liftUp();
    // Thirty moves of 3.5 drag down by 105, so the scroll goes back from 200 to 95.
    EXPECT_TRUE(waitUntil([&] { return qAbs(evaluate(web, "window.scrollY").toDouble() - 95) <= 2; }))
        << evaluate(web, "window.scrollY").toDouble();
    EXPECT_EQ(evaluate(web, "window.getSelection().toString()").toString(), "");
}

// The browser engine's renderer processes among the children of this process.
QSet<qint64> rendererProcesses() {
    QSet<qint64> found;
    // On Linux each thread of this process lists its child process ids, separated by spaces, in
    // /proc/<pid>/task/<tid>/children.
    const QString self = QStringLiteral("/proc/%1/task").arg(QCoreApplication::applicationPid());
    for (const QString& task : QDir(self).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(self + "/" + task + "/children");
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& child : children.readAll().split(' ')) {
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(child.trimmed())));
            // Empty pieces left by the split are skipped. A child counts when its command line
            // contains the engine's "--type=renderer" switch.
            if (!child.trimmed().isEmpty() && commandLine.open(QIODevice::ReadOnly) &&
                commandLine.readAll().contains("--type=renderer"))
                found.insert(child.trimmed().toLongLong());
        }
    }
    return found;
}

TEST_F(EngineWindowTest, TheEngineIsReadiedWhileIdleAndItsRendererDrawsTheFirstPage) {
    QSet<qint64> renderers;
    const bool readiedHere = readyEngine(renderers);
    // Only a run whose engine was readied here can check the warm-up browser; otherwise an earlier
    // test already made a browser.
    if (readiedHere) {
        auto* kept = window->findChild<QWidget*>(QXWebEngineWarmUp::kViewName);
        ASSERT_NE(kept, nullptr) << "its browser stays";
        EXPECT_EQ(kept->size(), QSize(1, 1));
        // Index 0 among the window's children puts the 1×1 view beneath every page added later.
        EXPECT_EQ(window->children().indexOf(kept), 0) << "behind the pages";
    }

    pf::WebView* web = showWebPage();
    web->loadRequest(QUrl(service.baseUrl() + "/long"));
    ASSERT_TRUE(waitUntil([&] { return web->isLoading() || loads.finished; }));
    // If the load already finished, the progress view may already be hidden, so it is checked only
    // while loading.
    if (!loads.finished) {
        QWidget* progress = web->findChild<QWidget*>("_pf_webProgress");
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(pf::isShown(progress));
    }
    ASSERT_TRUE(waitUntil([&] { return loads.finished == 1; }));
    EXPECT_FALSE(pf::isShown(web->findChild<QWidget*>("_pf_webProgress")));
    if (readiedHere) {
        // An unchanged renderer set means the page uses the renderer that readying started.
        EXPECT_EQ(rendererProcesses(), renderers) << "no process started for the page";
    }
}

// The renderer process of the page a web view shows.
qint64 rendererOf(pf::WebView* web) {
    QObject* page = web->findChild<QObject*>("_pf_webPage");
    // Yields 0 when the view has no page object, and the ASSERT_GT checks below reject that.
    return page ? page->property("renderProcessPid").toLongLong() : 0;
}

TEST_F(EngineWindowTest, TheUtilitysPagesShareTheReadiedRendererAndAnotherSitesPagesRunApart) {
    QSet<qint64> renderers;
    const bool readiedHere = readyEngine(renderers);
    // The service double is the utility's site; by another name it is another site.
    const QString own = service.baseUrl();
    // The same server under the host name localhost counts as another site.
    const QString other = QStringLiteral("http://localhost:%1").arg(QUrl(own).port());
    auto* page = new pf::ViewController(window.get());
    window->setRootViewController(page);
    QList<pf::WebView*> webs;
    for (const QString& address : {own + "/green", own + "/long", other + "/green"}) {
        pf::WebView* web = pf::WebView::create(page->view());
        // Three views stacked 160 high, at y 64, 224 and 384.
        pf::setFrame(web, QRectF(0, 64 + 160 * webs.size(), 320, 160));
        web->setDelegate(&loads);
        web->loadRequest(QUrl(address));
        webs += web;
    }
    ASSERT_TRUE(waitUntil([&] { return loads.finished == 3; }));
    const qint64 ownRenderer = rendererOf(webs[0]), otherRenderer = rendererOf(webs[2]);
    ASSERT_GT(ownRenderer, 0);
    ASSERT_GT(otherRenderer, 0);
    EXPECT_EQ(rendererOf(webs[1]), ownRenderer) << "the utility's pages share one renderer";
    EXPECT_NE(otherRenderer, ownRenderer) << "another site's page runs apart";
    if (readiedHere) {
        EXPECT_TRUE(renderers.contains(ownRenderer)) << "the readied one";
    }

    // A link from the utility's page to the other site goes on apart, asked for once, and
    // its way back to the utility comes back to the utility's renderer.
    loads.asked.clear();
    // Navigating the first view to the other site must ask the delegate once, move to another
    // renderer and show the long page's text.
    evaluate(webs[0], QStringLiteral("location.href = '%1/long'").arg(other));
    ASSERT_TRUE(waitUntil([&] { return loads.finished == 4; }));
    EXPECT_EQ(webs[0]->url(), QUrl(other + "/long"));
    EXPECT_EQ(loads.asked, QList<QUrl>{QUrl(other + "/long")});
    EXPECT_NE(rendererOf(webs[0]), ownRenderer);
    EXPECT_TRUE(evaluate(webs[0], "document.body.innerText").toString().contains("停电检修通知"));
    // The reverse trip, from the other site's view to the utility's page, lands back in the
    // utility's renderer.
    evaluate(webs[2], QStringLiteral("location.href = '%1/long'").arg(own));
    ASSERT_TRUE(waitUntil([&] { return loads.finished == 5; }));
    EXPECT_EQ(rendererOf(webs[2]), ownRenderer);
    EXPECT_EQ(loads.failed, 0) << "a page going on apart is no failure";
}

bool EngineWindowTest::readyEngine(QSet<qint64>& renderers) {
    // Checked before starting, because a browser made by an earlier test means this run cannot
    // watch readying start a renderer.
    const bool readiedHere = QXWebEngineView::browsersMade() == 0;
    // Moves the test clock through the start and two step delays so the warm-up's timed steps run.
    QXWebEngineWarmUp::start(0);
    advance(0);
    advance(QXWebEngineWarmUp::kStepDelay);
    advance(QXWebEngineWarmUp::kStepDelay);
    EXPECT_NE(QXWebEngineWarmUp::current(), nullptr);
    if (!QXWebEngineWarmUp::current()) return false;
    EXPECT_TRUE(waitUntil([] { return QXWebEngineWarmUp::current()->isDone(); }));
    runUntilIdle();
    // The assignment inside the lambda leaves the last set read in renderers, and readying must
    // have started exactly one renderer.
    if (readiedHere) EXPECT_TRUE(waitUntil([&] { return (renderers = rendererProcesses()).size() == 1; }));
    return readiedHere;
}

// The pixel of the window as it is drawn now.
QColor pixel(pf::Window& window, int x, int y) { return window.grab().toImage().pixelColor(x, y); }
// Loose bands rather than exact colours, so any shade near pure green or red counts.
bool isGreen(const QColor& c) { return c.green() > 150 && c.red() < 80 && c.blue() < 80; }
bool isRed(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

TEST_F(EngineWindowTest, APageWithTheBrowserSlidesWholeInAndOut) {
    auto* tabs = new pf::ViewController(window.get());
    pf::setBackgroundColor(tabs->view(), Qt::red);
    window->setRootViewController(tabs);
    pf::WebView* web = showWebPage();
    // showWebPage made a new root page, and tabs stays a separate page to slide against.
    pf::ViewController* page = window->rootViewController();
    pf::setBackgroundColor(page->view(), Qt::blue);
    web->loadRequest(QUrl(service.baseUrl() + "/green"));
    ASSERT_TRUE(waitUntil([&] { return loads.finished == 1 && isGreen(pixel(*window, 160, 300)); }));
    // Switches back to the tabs without animation, so the animated push starts from the red page.
    window->setRootViewController(tabs);
    pf::Animation::setEnabled(true);

    // In: the page with its content comes from the left over the picture of the old one.
    window->setRootViewController(page, pf::Transition::push(pf::Transition::Subtype::FromLeft, 0.4));
    // Halfway through the 0.4 s push, the page's right edge must lie inside the window, between 20
    // and 300.
    advance(0.2);
    const int edge = page->view()->geometry().right();
    ASSERT_GT(edge, 20);
    ASSERT_LT(edge, 300);
    EXPECT_TRUE(isGreen(pixel(*window, edge - 10, 300))) << "the content moves with its page";
    // y 30 is above the web view, so blue there is the page's own background moving with it.
    EXPECT_EQ(pixel(*window, edge - 10, 30), QColor(Qt::blue)) << "and so does its header";
    EXPECT_TRUE(isRed(pixel(*window, edge + 10, 300))) << "the old page beside it";
    advance(0.3);
    ASSERT_TRUE(waitUntil([&] { return isGreen(pixel(*window, 160, 300)); }));

    // Out: the tab page comes from the right; nothing of the web page stays over it.
    window->setRootViewController(tabs, pf::Transition::push(pf::Transition::Subtype::FromRight, 0.4));
    advance(0.2);
    const int left = tabs->view()->geometry().left();
    ASSERT_GT(left, 20);
    ASSERT_LT(left, 300);
    EXPECT_TRUE(isRed(pixel(*window, left + 10, 300)));
    // Left of the incoming tab page's edge, the outgoing web content still shows green.
    EXPECT_TRUE(isGreen(pixel(*window, left - 10, 300)));
    advance(0.3);
    // After 0.5 s in all, the row at y 300 is red throughout, so no browser content is left over
    // the tab page.
    for (int x : {10, 160, 310}) EXPECT_TRUE(isRed(pixel(*window, x, 300))) << x;
    pf::Animation::setEnabled(false);
}

} // namespace
