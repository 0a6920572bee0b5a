#include <QPointer>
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
    int finished = 0, failed = 0;
    void webViewDidFinishLoad(pf::WebView*) override { ++finished; }
    void webViewDidFailLoad(pf::WebView*, const QString&) override { ++failed; }
};

class EngineWindowTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        ASSERT_TRUE(service.listen(0));
        QString text;
        for (int i = 0; i < 200; ++i) text += QStringLiteral("<p>第%1条 停电检修通知</p>").arg(i);
        service.route("GET", "/long", [text](const sd::Request&) { return sd::Reply::html(text); });
        service.route("GET", "/wxlh/news-list.jsp", [](const sd::Request&) { return sd::Reply::noAnswer(); });
        pf::Strings::setOverride(QXMobileSite::kHost, service.baseUrl());
        QXWebViews::install();
        window = std::make_unique<pf::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window.reset();
        pf::WebView::setFactory({});
        pf::Toast::reset();
        QxTest::TearDown();
    }
    // A page filled by a web view, made the window's root.
    pf::WebView* showWebPage() {
        auto* page = new pf::ViewController(window.get());
        pf::WebView* web = pf::WebView::create(page->view());
        pf::setFrame(web, QRectF(0, 64, 320, 504));
        web->setDelegate(&loads);
        window->setRootViewController(page);
        return web;
    }
    QVariant evaluate(pf::WebView* web, const QString& script) {
        QVariant result;
        bool done = false;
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
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/wxlh/news-list.jsp").size() == 1; }));
    EXPECT_TRUE(news->isShowingProgress());
    for (MYTabBarButton* b : buttons) EXPECT_EQ(pf::Touch::whyUntouchable(b), "");

    advance(QXNetRequest::kGetTimeout);
    runUntilIdle();
    EXPECT_EQ(pf::Toast::shown(), QStringList{"链接服务器失败,请稍候再试!"});
    EXPECT_FALSE(news->isShowingProgress());
    ASSERT_TRUE(ui::tap(buttons.at(2)));
    EXPECT_EQ(tabs->myTabBar()->selectedButton(), buttons.at(2));
    window->setRootViewController(nullptr);
    delete shell;
}

TEST_F(EngineWindowTest, ADragScrollsThePageAndSelectsNothing) {
    pf::WebView* web = showWebPage();
    web->loadRequest(QUrl(service.baseUrl() + "/long"));
    ASSERT_TRUE(waitUntil([&] { return loads.finished == 1; }, 30000));
    ASSERT_TRUE(pf::Touch::pressDown(web));
    pf::Touch::moveBy(QPointF(0, -200));
    pf::Touch::liftUp();
    EXPECT_TRUE(waitUntil([&] { return evaluate(web, "window.scrollY").toDouble() > 100; }));
    EXPECT_EQ(evaluate(web, "window.getSelection().toString()").toString(), "");
}

TEST_F(EngineWindowTest, TheEngineIsReadiedWhileIdleAndAPageShowsItsProgress) {
    QXWebEngineWarmUp::start(0);
    advance(0);
    advance(QXWebEngineWarmUp::kStepDelay);
    ASSERT_NE(QXWebEngineWarmUp::current(), nullptr);
    ASSERT_TRUE(waitUntil([] { return QXWebEngineWarmUp::current()->isDone(); }, 30000));
    runUntilIdle();
    EXPECT_EQ(window->findChild<QWidget*>(QXWebEngineWarmUp::kViewName), nullptr) << "its browser is gone";

    pf::WebView* web = showWebPage();
    web->loadRequest(QUrl(service.baseUrl() + "/long"));
    ASSERT_TRUE(waitUntil([&] { return web->isLoading() || loads.finished; }));
    if (!loads.finished) {
        QWidget* progress = web->findChild<QWidget*>("_pf_webProgress");
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(pf::isShown(progress));
    }
    ASSERT_TRUE(waitUntil([&] { return loads.finished == 1; }, 30000));
    EXPECT_FALSE(pf::isShown(web->findChild<QWidget*>("_pf_webProgress")));
}

} // namespace
