/*
 * Tests the personal news page as a signed-in customer reaches it, while the news list fails by a
 * closed connection or by no answer. openNews() taps the smart tab and then its news tile. For
 * each failure, the page must show a retry cover over the web view, keep its title and back
 * button, and show no spinner. With the script cleared, a tap on the cover loads the page text,
 * and back returns to the shell.
 */
#include "ActivityIndicator.h"
#include "CustomerRoadTest.h"
#include "QXElectricNewsViewController.h"
#include "QXLoadRetry.h"
#include "RecordingWebView.h"
#include "SiteService.h"
#include "Touch.h"
#include "ViewFrame.h"
#include "WebView.h"

// The personal news page as a customer reaches it: signed in, the "智能用电" tab, its
// "新闻资讯" tile, against a site that cannot be reached.
class NewsRoadTest : public CustomerRoadTest {
protected:
    // Records a failure and returns null when the root is not the shell, so the caller's ASSERT
    // stops the case.
    QXElectricNewsViewController* openNews() {
        auto* shell = qobject_cast<RootViewController*>(root());
        EXPECT_TRUE(shell);
        if (!shell) return nullptr;
        EXPECT_TRUE(ui::tap(shell->rootTabBarController()->tabBar()->button(RootViewController::SmartTab)));
        EXPECT_TRUE(ui::tap(shown("btn_ElectricPowerNews")));
        runUntilIdle();
        return qobject_cast<QXElectricNewsViewController*>(root());
    }
};

TEST_F(NewsRoadTest, ASiteThatCannotBeReachedLeavesACoverToTryAgain) {
    const struct {
        const char* how;
        sd::Reply reply;
        // timesOut marks the case where nothing answers, so the test must move the clock past the
        // web view's load timeout itself.
        bool timesOut;
    } cases[] = {{"closed connection", sd::Reply::closeConnection(), false},
                 {"no answer in time", sd::Reply::noAnswer(), true}};
    start();
    signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    // Both cases share one session; each reopens the page from the shell, which is why each ends
    // by going back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        service->script("GET", sd::SiteService::kNewsList, c.reply);
        QXElectricNewsViewController* page = openNews();
        ASSERT_TRUE(page);
        pf::WebView* web = page->web_contentweb();
        if (c.timesOut) {
            // Waits until the request is held open, so the clock advance below lands while the
            // load is in flight; the extra second passes the timeout.
            ASSERT_TRUE(waitUntil([this] { return service->unanswered() > 0; }));
            EXPECT_TRUE(web->isLoading());
            advance(pf::WebView::loadTimeout() + 1);
        }
        ASSERT_TRUE(waitUntil([web] { return !web->isLoading(); }));

        QWidget* cover = ui::find(QString::fromLatin1(QXLoadRetry::kCoverName), page->view());
        ASSERT_TRUE(cover && pf::isShown(cover)) << "the page is not left blank";
        EXPECT_EQ(ui::text(cover), QString::fromUtf8(QXLoadRetry::kCoverText));
        EXPECT_EQ(pf::frame(cover), pf::frame(web)) << "over the web view, under the header";
        EXPECT_EQ(ui::text("lb_title"), "新闻资讯");
        EXPECT_TRUE(pf::Touch::whyUntouchable(ui::find("btn_back", page->view())).isEmpty()) << "the way back stays";
        for (auto* spinner : page->view()->findChildren<pf::ActivityIndicator*>())
            EXPECT_FALSE(pf::isShown(spinner)) << "the page shows no loading indicator";

        // The site is back: a tap loads the page again, which shows it.
        service->clearScripts();
        ASSERT_TRUE(ui::tap(cover));
        EXPECT_FALSE(pf::isShown(cover));
        ASSERT_TRUE(waitUntil([web] { return !web->isLoading(); }));
        auto* recording = qobject_cast<pf::RecordingWebView*>(web);
        ASSERT_TRUE(recording);
        EXPECT_TRUE(recording->pageText().contains("网上购电服务全面开通"));
        EXPECT_FALSE(pf::isShown(cover));
        EXPECT_EQ(page->currentSucccount(), 0) << "the start page came at last: nothing to go back through";
        ASSERT_TRUE(ui::tap("btn_back"));
        idle();
        ASSERT_TRUE(qobject_cast<RootViewController*>(root()));
    }
}
