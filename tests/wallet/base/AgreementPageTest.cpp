/*
 * Tests the agreement page, which shows an address in a recording web view. A plain http address
 * is loaded at once. An https address is first fetched through QXNetwork, and only then loaded in
 * the view. A failed fetch or load shows a warning alert, stops the spinner and shows the refresh
 * button. PlainForSecure rewrites https to http, so the page's fetch-then-load path can run
 * against the plain-HTTP service double.
 */
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include "ActivityIndicator.h"
#include "AlertView.h"
#include "InFlightNetworkAccessManager.h"
#include "QXNetwork.h"
#include "RecordingWebView.h"
#include "View.h"
#include "WalletScreenTest.h"
#include "PayProtocolViewController.h"

namespace {

// Carries https requests to the plain double: the page's own logic (fetch first, then
// load) is exercised without a TLS server.
class PlainForSecure : public pf::InFlightNetworkAccessManager {
protected:
    // Only the scheme changes. Host, path, headers and body go on unchanged to the in-flight
    // manager.
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override {
        QNetworkRequest plain(request);
        QUrl url = request.url();
        if (url.scheme() == "https") url.setScheme("http");
        plain.setUrl(url);
        return pf::InFlightNetworkAccessManager::createRequest(op, plain, data);
    }
};

class AgreementPageTest : public WalletScreenTest {
protected:
    // Tests install managers that are locals, so both hooks are cleared before those managers are
    // destroyed.
    void TearDown() override {
        pf::RecordingWebView::setNetworkAccessManager(nullptr);
        QXNetwork::setManager(nullptr);
        WalletScreenTest::TearDown();
    }
    PayProtocolViewController* open(const QString& url) {
        auto* page = new PayProtocolViewController;
        page->url = url;
        showStack();
        push(page);
        return page;
    }
    static pf::RecordingWebView* web(PayProtocolViewController* page) {
        return qobject_cast<pf::RecordingWebView*>(page->web());
    }
    // Counts GETs of one path across every request the double received.
    int gets(const QString& path) const {
        int n = 0;
        for (const auto& r : service.requests()) n += r.method == "GET" && r.path == path;
        return n;
    }
    // Waits for an alert, moving the clock on as time-outs need.
    bool waitForAlert() {
        // At most 30 steps of half a second, that is 15 seconds of clock. The loop stops early if
        // the application does not settle or an alert appears.
        for (int i = 0; i < 30 && awaitApplication() && ui::alerts().isEmpty(); ++i) advance(0.5);
        return !ui::alerts().isEmpty();
    }
    static bool spinning() { return ui::find<pf::ActivityIndicator>("indicatorView")->isAnimating(); }
    QString secure(const QString& path) const {
        QUrl url(service.baseUrl() + path);
        // Gives the same host and path as the double, under https.
        url.setScheme("https");
        return url.toString();
    }
};

TEST_F(AgreementPageTest, PlainPageLoadsStraightAway) {
    auto* page = open(service.baseUrl() + "/zfpt/sjapp/373.jhtml");
    EXPECT_EQ(page->title(), "协议");
    // Waits for loading to stop and for the agreement text to show.
    ASSERT_TRUE(waitUntil([&] { return !page->web()->isLoading() && web(page)->pageText().contains("钱包服务协议"); }));
    EXPECT_EQ(gets("/zfpt/sjapp/373.jhtml"), 1);
    // A plain address is never fetched first, so the page stays unauthed.
    EXPECT_FALSE(page->isAuthed());
    EXPECT_FALSE(spinning());
    EXPECT_FALSE(pf::isShown(ui::find("updateBtn")));
}

TEST_F(AgreementPageTest, SecurePageIsFetchedFirstThenLoadedAndLinksGoStraight) {
    PlainForSecure manager;
    QXNetwork::setManager(&manager);
    pf::RecordingWebView::setNetworkAccessManager(&manager);
    const QString url = secure("/zfpt/sjapp/372.jhtml");
    auto* page = open(url);
    ASSERT_TRUE(waitUntil([&] { return web(page)->pageText().contains("快捷支付服务协议"); }));
    EXPECT_TRUE(web(page)->pageText().contains("快捷支付是指")) << "the agreement has its text below the heading";
    EXPECT_TRUE(page->isAuthed());
    // The view was asked for the https address exactly once.
    EXPECT_EQ(web(page)->requestedUrls(), QList<QUrl>({QUrl(url)})); // the very request it had been stopped from
    EXPECT_EQ(gets("/zfpt/sjapp/372.jhtml"), 2);                        // the fetch, then the page
    EXPECT_FALSE(spinning());

    // Once authed, a followed link loads directly: one GET, with no fetch first.
    web(page)->followLink(QUrl(secure("/zfpt/sjapp/373.jhtml")));
    ASSERT_TRUE(waitUntil([&] { return web(page)->pageText().contains("钱包服务协议"); }));
    EXPECT_EQ(gets("/zfpt/sjapp/373.jhtml"), 1);
}

TEST_F(AgreementPageTest, CertificateThatFailsValidationTakesTheFailurePath) {
    // The double speaks plain HTTP: the TLS handshake of the fetch cannot succeed.
    auto* page = open(secure("/zfpt/sjapp/372.jhtml"));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(ui::alerts().last(), "警告|请求失败!请检查网络!|确定");
    EXPECT_FALSE(page->isAuthed());
    // After a failed fetch, the view is never asked to load.
    EXPECT_TRUE(web(page)->requestedUrls().isEmpty());
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(pf::isShown(ui::find("updateBtn")));
}

TEST_F(AgreementPageTest, FetchWithoutAnswerStopsTheSpinnerAfterItsTimeOut) {
    PlainForSecure manager;
    QXNetwork::setManager(&manager);
    // The fetch gets no reply, so only the time-out ends it and the spinner keeps running until
    // then.
    service.script("GET", "/zfpt/sjapp/372.jhtml", sd::Reply::noAnswer());
    auto* page = open(secure("/zfpt/sjapp/372.jhtml"));
    EXPECT_TRUE(spinning());
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(ui::alerts().last(), "警告|请求失败!请检查网络!|确定");
    EXPECT_FALSE(spinning());
    EXPECT_FALSE(page->isAuthed());
}

TEST_F(AgreementPageTest, FailedLoadOffersRefreshWhichStaysAfterASuccessfulReload) {
    // Two answers are scripted to close the connection. The page only comes through after the
    // refresh.
    service.script("GET", "/zfpt/sjapp/373.jhtml", sd::Reply::closeConnection(), 2);
    auto* page = open(service.baseUrl() + "/zfpt/sjapp/373.jhtml");
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(ui::alerts().last(), "警告|请求失败!请检查网络!|确定");
    EXPECT_FALSE(spinning());
    takeAlert();
    ASSERT_TRUE(ui::tap("updateBtn"));
    ASSERT_TRUE(waitUntil([&] { return web(page)->pageText().contains("钱包服务协议"); }));
    // The refresh button stays shown even after a successful reload.
    EXPECT_TRUE(pf::isShown(ui::find("updateBtn")));
    EXPECT_TRUE(ui::alerts().isEmpty());
}

} // namespace
