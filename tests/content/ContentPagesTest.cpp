/*
 * Drives the content pages through the app's page hub against a local service double, checking
 * what each page shows, where its back button leads and what it shares. SetUp resets the app and
 * share sheet, starts the double with listen(0), installs its notice service and deployment
 * strings, touches the content database, registers the pages with the hub and records each
 * view-change request in calls before giving the app a visible window. Tests open pages with
 * open<Page>, which goes through viewChange and then takes the topmost presented controller;
 * lastCall and calls then show where a page asked to go. TearDown dismisses alerts and drains
 * events before dropping the double and resetting the static state.
 */
#include <QPointer>
#include "AlertView.h"
#include "AppDelegate.h"
#include "Button.h"
#include "IndexPath.h"
#include "Label.h"
#include "NavigationController.h"
#include "NoticeService.h"
#include "QXAboutViewController.h"
#include "QXContentPages.h"
#include "QXContetnManageDAO.h"
#include "QXElePriceViewController.h"
#include "QXElectricNewsViewController.h"
#include "QXGeneralKnowledgeViewController.h"
#include "QXInfoDetailsViewController.h"
#include "QXMeterIntroduceViewController.h"
#include "QXMobileSite.h"
#include "QXPageHub.h"
#include "QXPublicServiceViewController.h"
#include "QXServiceGuideViewController.h"
#include "QxTest.h"
#include "RecordingWebView.h"
#include "Screen.h"
#include "ServiceDouble.h"
#include "ShareSheet.h"
#include "SiteService.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TextView.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace {
// One viewChangeRequested emission as recorded by SetUp: the requested page identifier and the
// parameters sent with it.
struct HubCall {
    QString identifier;
    QVariant params;
};
} // namespace

// The information pages on the application's window against the mobile web site's double.
class ContentPages : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        // AppDelegate and ShareSheet hold static state, so both are reset here and again in
        // TearDown to keep one test's window, pages and recorded shares out of the next.
        AppDelegate::resetApp();
        pf::ShareSheet::reset();
        service = std::make_unique<sd::ServiceDouble>();
        ASSERT_TRUE(service->listen(0));
        sd::installNoticeService(*service);
        // The deployment strings make the site addresses point at the double, which the first test
        // checks with startsWith(baseUrl).
        useDeploymentStrings(*service);
        { QXContetnManageDAO makesTheDatabase; }
        // The DAO just above is built and dropped only for its constructor's effect on the
        // database, before any page is registered or opened.
        AppDelegate* app = AppDelegate::App();
        QXContentPages::registerPages(app->hub());
        // Connected before any page opens so that every hub request, including a back to
        // id_RootViewController, lands in calls in the order made.
        QObject::connect(&app->hub(), &QXPageHub::viewChangeRequested, &app->hub(),
                         [this](const QString& id, const QVariant& params) { calls.append({id, params}); });
        app->setWindow(new pf::Window());
        app->window()->makeKeyAndVisible();
    }
    void TearDown() override {
        // Alerts are dismissed and queued events run while the double still exists; only then is
        // it destroyed and the global state reset.
        pf::AlertView::dismissAll();
        runUntilIdle();
        service.reset();
        AppDelegate::resetApp();
        pf::ShareSheet::reset();
        // The screen size is restored because the static-pages test switches it to 320 x 480.
        pf::Screen::resetSize();
        QxTest::TearDown();
    }
    // Asks the app to change to the page with this identifier and params, then returns the topmost
    // controller cast to Page; a wrong type gives nullptr plus a failed expectation naming the
    // identifier, so callers still ASSERT on the result.
    template <class Page> Page* open(const char* identifier, const QVariant& params = {}) {
        AppDelegate::App()->viewChange(QString::fromLatin1(identifier), params, false, {}, {}, 0, nullptr);
        auto* page = qobject_cast<Page*>(top());
        EXPECT_TRUE(page) << identifier;
        return page;
    }
    // Follows presentedViewController from the window's root until none is left, so a page
    // presented over another, such as an article over its list, is what comes back; null when the
    // window has no root.
    static pf::ViewController* top() {
        pf::ViewController* page = AppDelegate::App()->window()->rootViewController();
        while (page && page->presentedViewController()) page = page->presentedViewController();
        return page;
    }
    // The result is waitUntil's, so false means the web view was still loading when the wait
    // ended.
    static bool loaded(pf::WebView* web) {
        return waitUntil([web] { return !web->isLoading(); });
    }
    // An empty string when nothing was requested yet, so comparisons fail instead of reading past
    // the list.
    QString lastCall() const { return calls.isEmpty() ? QString() : calls.last().identifier; }
    // Texts of the currently visible cells in the order the table returns them.
    static QStringList rows(pf::TableView* table) {
        QStringList out;
        for (pf::TableViewCell* cell : table->visibleCells()) out << cell->textLabel()->text();
        return out;
    }

    std::unique_ptr<sd::ServiceDouble> service;
    QList<HubCall> calls;
};

// The page counts each successful load after its start address; back reloads the start and lowers
// the count by one, and only at zero does back ask the hub for the root. Two followed links give
// 2, so two backs keep the page (counts 1 then 0) and the third leaves.
TEST_F(ContentPages, TheWebPageGoesBackToItsStartOncePerFinishedPageThenLeaves) {
    const QString start = QXMobileSite::address(QXMobileSite::kNewsList);
    ASSERT_TRUE(start.startsWith(service->baseUrl()));
    auto* page = open<QXElectricNewsViewController>("id_QXElectricNewsViewController",
                                                    QStringList{QStringLiteral("新闻资讯"), start});
    ASSERT_TRUE(page);
    EXPECT_EQ(ui::text("lb_title"), "新闻资讯");
    auto* web = qobject_cast<pf::RecordingWebView*>(page->web_contentweb());
    ASSERT_TRUE(web);
    ASSERT_TRUE(loaded(web));
    EXPECT_EQ(web->url(), QUrl(start));
    EXPECT_TRUE(web->pageText().contains("网上购电服务全面开通"));
    EXPECT_EQ(page->currentSucccount(), 0) << "the start page does not count";

    web->followLink(QUrl("news/1.htm"));
    ASSERT_TRUE(loaded(web));
    web->followLink(QUrl("news/2.htm"));
    ASSERT_TRUE(loaded(web));
    EXPECT_EQ(page->currentSucccount(), 2);
    // A load that fails changes nothing.
    web->followLink(QUrl("http://127.0.0.1:1/nowhere"));
    ASSERT_TRUE(loaded(web));
    EXPECT_EQ(page->currentSucccount(), 2);

    // Reloading the start page on back does not count up, which is why the count falls 1, 0 rather
    // than staying put.
    for (int expected : {1, 0}) {
        ASSERT_TRUE(ui::tap("btn_back"));
        ASSERT_TRUE(loaded(web));
        EXPECT_EQ(web->url(), QUrl(start)) << "back reloads the starting address";
        EXPECT_EQ(page->currentSucccount(), expected);
        EXPECT_NE(lastCall(), "id_RootViewController");
    }
    ASSERT_TRUE(ui::tap("btn_back"));
    EXPECT_EQ(lastCall(), "id_RootViewController");
}

// Each case opens a web page by identifier and checks that it shows the given title, requested
// exactly its one address, shows the expected text and paints its backdrop in the app's colour.
TEST_F(ContentPages, EveryWebPageLoadsItsAddressUnderItsTitle) {
    struct Case { const char* identifier; QVariant params; QString title; QString address; const char* text; };
    const Case cases[] = {
        {"id_QXElectricNewsViewController", QStringList{"新闻资讯", QXMobileSite::address(QXMobileSite::kNewsList)},
         "新闻资讯", QXMobileSite::address(QXMobileSite::kNewsList), "夏季安全用电小贴士"},
        {"id_QXElectricNewsViewController", QStringList{"常见问题", QXMobileSite::address(QXMobileSite::kCommonQuestions)},
         "常见问题", QXMobileSite::address(QXMobileSite::kCommonQuestions), "如何绑定用电户号"},
        // The public-service page keeps what it is handed and loads its own address.
        {"id_QXPublicServiceViewController", QStringLiteral("http://elsewhere.example/"), "公共服务",
         QXMobileSite::address(QXMobileSite::kPublicService), "营业厅查询"},
    };
    for (const Case& c : cases) {
        // The public-service case is also cast to QXElectricNewsViewController, so this loop needs
        // that page to be of that type as well.
        auto* page = open<QXElectricNewsViewController>(c.identifier, c.params);
        ASSERT_TRUE(page) << c.identifier;
        auto* web = qobject_cast<pf::RecordingWebView*>(page->web_contentweb());
        ASSERT_TRUE(loaded(web));
        EXPECT_EQ(ui::text("lb_title"), c.title);
        // Comparing with a one-element list shows the page issued a single request and no other.
        EXPECT_EQ(web->requestedUrls(), QList<QUrl>{QUrl(c.address)}) << c.identifier;
        EXPECT_TRUE(web->pageText().contains(QString::fromUtf8(c.text))) << c.identifier;
        EXPECT_EQ(pf::backgroundColor(ui::find("view_backview")), AppDelegate::App()->getsetColor());
    }
    // The last case left the public-service page on top; what it kept is the string it was handed,
    // not the address it loaded.
    auto* pub = qobject_cast<QXPublicServiceViewController*>(top());
    EXPECT_EQ(pub->mainURLSting(), "http://elsewhere.example/");
}

TEST_F(ContentPages, ArticleListsShowTheirTablesAndPresentAnArticle) {
    QXContetnManageDAO dao;
    // Content goes in as Base64 of its UTF-8 bytes, the form the tables hold; the guide page reads
    // the AUG rows and the general-knowledge page the AG row, as the cases below expect.
    dao.insertAUGWithValues(1, QStringLiteral("办电指南"), QStringLiteral("带上身份证到营业厅。").toUtf8().toBase64(), "0");
    dao.insertAUGWithValues(2, QStringLiteral("缴费方式"), QStringLiteral("网上购电或营业厅缴费。").toUtf8().toBase64(), "0");
    dao.insertAGWithValues(1, QStringLiteral("节约用电"), QStringLiteral("随手关灯。").toUtf8().toBase64(), "0");
    struct Case { const char* identifier; QStringList titles; };
    const Case cases[] = {{"id_QXServiceGuideViewController", {"办电指南", "缴费方式"}},
                          {"id_QXGeneralKnowledgeViewController", {"节约用电"}}};
    for (const Case& c : cases) {
        auto* list = open<QXArticleListViewController>(c.identifier);
        ASSERT_TRUE(list);
        EXPECT_EQ(rows(list->tabView()), c.titles) << c.identifier;
        // Selecting row 0 presents its article; runUntilIdle lets the presentation finish before
        // top() is read.
        list->didSelectRowAtIndexPath(list->tabView(), pf::IndexPath{0, 0});
        runUntilIdle();
        auto* article = qobject_cast<QXInfoDetailsViewController*>(top());
        ASSERT_TRUE(article) << c.identifier;
        EXPECT_EQ(ui::text(ui::find("lbTitle", article->view())), c.titles.first());
        EXPECT_FALSE(ui::text(ui::find("txtView", article->view())).isEmpty());
        // The list clears its selection once the article is shown.
        EXPECT_FALSE(list->tabView()->indexPathForSelectedRow()) << c.identifier;
        ASSERT_TRUE(ui::tap(ui::find("btn_back", article->view())));
        runUntilIdle();
        // Back on the article dismisses only it, leaving the list on top; back on the list then
        // asks the hub for the root.
        EXPECT_EQ(top(), list);
        ASSERT_TRUE(ui::tap(ui::find("btn_back", list->view())));
        EXPECT_EQ(lastCall(), "id_RootViewController");
    }
    auto* article = qobject_cast<QXInfoDetailsViewController*>(AppDelegate::App()->hub().page("id_QXInfoDetailsViewController"));
    EXPECT_FALSE(article) << "nothing opens the hub's article page";
}

TEST_F(ContentPages, AnEmptyTableGivesAnEmptyList) {
    auto* list = open<QXArticleListViewController>("id_QXServiceGuideViewController");
    ASSERT_TRUE(list);
    // With no rows inserted the guide list has zero rows in section 0.
    EXPECT_EQ(list->tabView()->numberOfRowsInSection(0), 0);
}

TEST_F(ContentPages, TheStaticPagesAndTheFourInchScreen) {
    auto* price = open<QXElePriceViewController>("id_QXElePriceViewController");
    ASSERT_TRUE(price);
    EXPECT_EQ(ui::text("lbTitle"), "电价标准");
    EXPECT_TRUE(ui::text("tvDetails").contains("阶梯电价"));
    // 320 x 568 points at twice the pixels is the four-inch screen: the three views grow.
    EXPECT_EQ(ui::frame(ui::find(99997, price->view())).height(), 480 - 64 + 88);
    // The text and panel heights on the four-inch screen are kept to compare with the small screen
    // below.
    const double textHeight = ui::frame(ui::find(99999, price->view())).height();
    const double panelHeight = ui::frame(ui::find(99998, price->view())).height();
    ASSERT_TRUE(ui::tap("btn_back"));
    EXPECT_EQ(lastCall(), "id_RootViewController");

    auto* meter = open<QXMeterIntroduceViewController>("id_QXMeterIntroduceViewController");
    ASSERT_TRUE(meter);
    EXPECT_TRUE(ui::text("tv_meter").contains("应急"));
    // The meter page's back is its left button, not a btn_back found by name.
    ASSERT_TRUE(ui::tap(meter->leftButton()));
    EXPECT_EQ(lastCall(), "id_RootViewController");

    // On the 3.5-inch screen the layout stays as drawn.
    pf::Screen::setSize(320, 480);
    // Built directly rather than through the hub, so its layout is made under the 320 x 480 size
    // just set.
    QXElePriceViewController small;
    EXPECT_EQ(ui::frame(ui::find(99997, small.view())).height(), 480 - 64);
    // Each of the two views is exactly 88 points shorter than on the four-inch screen.
    EXPECT_EQ(textHeight - ui::frame(ui::find(99999, small.view())).height(), 88);
    EXPECT_EQ(panelHeight - ui::frame(ui::find(99998, small.view())).height(), 88);
}

TEST_F(ContentPages, TheAboutPageShowsTheVersionAndLeadsToTheHelp) {
    auto* about = open<QXAboutViewController>("id_QXAboutViewController");
    ASSERT_TRUE(about);
    // The label shows the bundle version, and that version is not empty.
    EXPECT_EQ(ui::text("lb_buildversion"), QXAboutViewController::bundleVersion());
    EXPECT_FALSE(QXAboutViewController::bundleVersion().isEmpty());
    // The loading panel stays hidden until a share begins.
    EXPECT_FALSE(about->panelView()->isVisible());
    ASSERT_TRUE(ui::tap("btn_help"));
    ASSERT_FALSE(calls.isEmpty());
    // Help asks the hub for id_PageShowViewController, passing the About page's own identifier as
    // params.
    EXPECT_EQ(calls.last().identifier, "id_PageShowViewController");
    EXPECT_EQ(calls.last().params.toString(), "id_QXAboutViewController");
    // About is opened again so btn_back is tapped on a fresh About page whatever the help request
    // did.
    open<QXAboutViewController>("id_QXAboutViewController");
    ASSERT_TRUE(ui::tap("btn_back"));
    EXPECT_EQ(lastCall(), "id_RootViewController");
}

// On a navigation stack backToPre pops About instead of asking the hub: the first controller is on
// top again, the window root is unchanged and calls stays empty.
TEST_F(ContentPages, OnANavigationStackTheAboutPagePops) {
    auto* mine = new pf::ViewController;
    auto* nav = new pf::NavigationController(mine, AppDelegate::App()->window()); // goes with the window
    AppDelegate::App()->window()->setRootViewController(nav);
    auto* about = new QXAboutViewController;
    nav->pushViewController(about, false);
    runUntilIdle();
    about->backToPre();
    runUntilIdle();
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_EQ(nav->topViewController(), mine);
    EXPECT_EQ(AppDelegate::App()->window()->rootViewController(), nav) << "the window's root stays";
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ContentPages, ShareOutcomesAndWhatIsShared) {
    using S = pf::ShareSheet::State;
    using P = pf::ShareSheet::Platform;
    // Each case fixes the share sheet's next outcome, taps share and reads the single alert, whose
    // three parts are joined with | and whose middle part is empty for success and cancel. A
    // failure with code 201 on text message or mail shows a fixed reason text instead of the
    // description, while 201 on the messenger or 7 on mail shows the description as sent.
    struct Case { S state; P platform; int code; const char* description; QString alert; };
    const Case cases[] = {
        {S::Success, P::InstantMessenger, 0, "", "分享成功||确定"},
        {S::Cancel, P::Microblog, 0, "", "分享已取消||确定"},
        {S::Failure, P::InstantMessenger, 201, "未安装客户端", "分享失败|未安装客户端|OK"},
        {S::Failure, P::TextMessage, 201, "x",
         "分享失败|失败原因可能是：1、短信应用没有设置帐号；2、设备不支持短信应用；3、短信应用在iOS 7以上才能发送带附件的短信。|OK"},
        {S::Failure, P::Mail, 201, "x", "分享失败|失败原因可能是：1、邮件应用没有设置帐号；2、设备不支持邮件应用；|OK"},
        {S::Failure, P::Mail, 7, "网络错误", "分享失败|网络错误|OK"},
    };
    auto* about = open<QXAboutViewController>("id_QXAboutViewController");
    ASSERT_TRUE(about);
    for (const Case& c : cases) {
        pf::ShareSheet::setOutcome({c.state, c.platform, c.code, QString::fromUtf8(c.description)});
        ASSERT_TRUE(ui::tap("btn_share"));
        EXPECT_EQ(ui::alerts(), QStringList{c.alert});
        // After a final outcome the loading panel is hidden again.
        EXPECT_FALSE(about->panelView()->isVisible());
        // Each alert is dismissed so the next case sees only its own.
        pf::AlertView::dismissAll();
    }
    // Begun alone: the loading panel covers the page until the final state.
    about->shareStateChanged(S::Begin, P::InstantMessenger, 0, {});
    EXPECT_TRUE(about->panelView()->isVisible());
    EXPECT_TRUE(ui::alerts().isEmpty());
    // A final Cancel hides the panel; these direct calls share nothing.
    about->shareStateChanged(S::Cancel, P::InstantMessenger, 0, {});
    EXPECT_FALSE(about->panelView()->isVisible());

    const QList<pf::ShareSheet::Content> shared = pf::ShareSheet::shared();
    // One share is recorded per tapped case, six in all; the direct shareStateChanged calls add
    // none.
    ASSERT_EQ(shared.size(), int(std::size(cases)));
    const pf::ShareSheet::Content& c = shared.first();
    EXPECT_EQ(c.text, "“慧用电”是澜河省电力公司推出免费电力服务手机应用，点击查看详情。");
    EXPECT_EQ(c.title, "慧用电");
    // The shared address is built on the double's base address, as set by the deployment strings.
    EXPECT_EQ(c.url, service->baseUrl() + "/hydh5/index.jsp?from=iosshare");
    ASSERT_EQ(c.images.size(), 1);
    EXPECT_FALSE(c.images.first().isNull());
}
