/*
 * Exercises QXPageHub through AppDelegate, which maps page identifiers to registered factories and
 * parameter handlers. It shows the requested page as the window's root, and either keeps a page
 * for reuse or makes a new one on each request. Tests register StubPage factories through
 * registerStub, which counts creations in made, and navigate with go, a wrapper over
 * AppDelegate::viewChange. Every request is also announced through viewChangeRequested and
 * collected in asked. A transition is observed as a direct child widget of the window named
 * "_pf_transition", which is gone once pf::Animation::finishAll has run.
 */
#include <QPointer>
#include "Animation.h"
#include "AppDelegate.h"
#include "QxTest.h"
#include "ViewController.h"
#include "Window.h"

namespace {

// A page that records what the hub gave it.
class StubPage : public pf::ViewController {
public:
    // Appended to only by the handler passed in registerStub, so it holds exactly the parameters
    // the hub handed over.
    QVariantList received;
};

class PageHubTest : public QxTest {
protected:
    // A visible key window is set up before any request so that root() has a window to read. The
    // signal is connected here so asked captures every request made during the test.
    void SetUp() override {
        QxTest::SetUp();
        AppDelegate::resetApp();
        app()->setWindow(new pf::Window());
        app()->window()->makeKeyAndVisible();
        QObject::connect(&hub(), &QXPageHub::viewChangeRequested,
                         [this](const QString& id, const QVariant&) { asked << id; });
    }
    void TearDown() override {
        AppDelegate::resetApp();
        QxTest::TearDown();
    }
    static AppDelegate* app() { return AppDelegate::App(); }
    static QXPageHub& hub() { return app()->hub(); }
    static pf::ViewController* root() { return app()->window()->rootViewController(); }

    // Registration resets the creation count to zero and must succeed. The handler's cast is valid
    // only because this factory always makes a StubPage.
    void registerStub(const QString& id) {
        made[id] = 0;
        ASSERT_TRUE(hub().registerPage(
            id, [this, id] { ++made[id]; return new StubPage; },
            [](pf::ViewController* page, const QVariant& params) { static_cast<StubPage*>(page)->received << params; }));
    }
    // By default a request is animated, uses "push" from the left at kDuration, and has no sender.
    // Without a sender no transition is drawn.
    static void go(const QString& id, const QVariant& params = {}, pf::ViewController* sender = nullptr,
                   bool animation = true) {
        app()->viewChange(id, params, animation, "push", "fromLeft", QXPageHub::kDuration, sender);
    }
    static StubPage* stub(const QString& id) { return static_cast<StubPage*>(hub().page(id)); }

    QStringList asked;
    QHash<QString, int> made;
};

enum class Life { Kept, New };
struct Expected { const char* id; Life life; };

// Every identifier the hub knows, in the order it compares them, kept or made anew.
const Expected kRows[] = {
    {"id_RootViewController", Life::Kept},           {"id_QXAboutViewController", Life::Kept},
    {"id_QXConsBillViewController", Life::Kept},     {"id_QXBusinessListViewController", Life::Kept},
    {"id_QXPublicServiceViewController", Life::New}, {"id_QXNetApplyEleViewController", Life::New},
    {"id_LoadingViewController", Life::Kept},        {"id_PageShowViewController", Life::Kept},
    {"id_LoginViewController", Life::Kept},          {"id_QXRegViewController", Life::Kept},
    {"id_QXAgreementViewController", Life::Kept},    {"id_QXForgetPasswordViewController", Life::Kept},
    {"id_QXConsBindingViewController", Life::New},   {"id_QXNewBindingConsViewController", Life::New},
    {"id_QXModifyPasswordViewController", Life::Kept}, {"id_QXChangeSkinsViewController", Life::Kept},
    {"id_QXBuyViewController", Life::New},           {"id_QXBuyWapViewController", Life::New},
    {"id_HistoryUseEleViewController", Life::Kept},  {"id_QXBusiList2ViewController", Life::Kept},
    {"id_QXBusiAcceotViewController", Life::New},    {"id_QXFaultRepairViewController", Life::Kept},
    {"id_QXFaultDetailsViewController", Life::New},  {"id_QXAddNewFaultViewController", Life::Kept},
    {"id_QXElePriceViewController", Life::Kept},     {"id_QXServiceGuideViewController", Life::Kept},
    {"id_QXInfoDetailsViewController", Life::Kept},  {"id_QXPowerOffViewController", Life::New},
    {"id_QXNetPoint2ViewController", Life::Kept},    {"id_QXGeneralKnowledgeViewController", Life::Kept},
    {"id_QXMeterIntroduceViewController", Life::Kept}, {"id_QXElectricNewsViewController", Life::New},
};

} // namespace

TEST_F(PageHubTest, KnowsTheThirtyTwoIdentifiersInOrder) {
    QStringList known, expected;
    for (const auto& row : QXPageHub::rows()) known << row.identifier;
    for (const auto& row : kRows) expected << row.id;
    EXPECT_EQ(known, expected);
}

// For each row, the first request builds the page and shows it. The second request either reuses
// the same object, leaving one creation, or builds a second page and destroys the first.
TEST_F(PageHubTest, KeptPagesAreReusedAndNewPagesReplaced) {
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.id);
        registerStub(row.id);
        go(row.id);
        QPointer<pf::ViewController> first = root();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(hub().page(row.id), first.data());
        go(row.id);
        // Pending events get a turn here, so a replaced page can be deleted before the QPointer is
        // checked.
        runUntilIdle();
        EXPECT_EQ(hub().page(row.id), root());
        if (row.life == Life::Kept) {
            EXPECT_EQ(root(), first.data());
            EXPECT_EQ(made[row.id], 1);
        } else {
            EXPECT_NE(root(), first.data());
            EXPECT_EQ(made[row.id], 2);
            EXPECT_TRUE(first.isNull()) << "the replaced page stays alive";
        }
    }
}

// The traced BusiList2 cases show that only a non-empty string is handed over; null, an empty
// string and the integer 7 are not. The Root and ChangeSkins pages never receive a parameter.
TEST_F(PageHubTest, HandsTheParameterOverAsEachRowSays) {
    struct Case { const char* id; QVariant params; bool handed; };
    const QVariant record = QVariantMap{{"FR_NO", "2016001"}};
    const Case cases[] = {
        {"id_PageShowViewController", QVariant(), true}, // null is handed over too
        {"id_PageShowViewController", "id_QXAboutViewController", true},
        {"id_QXPublicServiceViewController", "http://x.example/a", true},
        {"id_QXElectricNewsViewController", QStringList{"常见问题", "http://x.example/q"}, true},
        {"id_QXBuyWapViewController", QVariantList{"a", "b"}, true},
        {"id_QXFaultDetailsViewController", record, true},
        {"id_QXBusiList2ViewController", "id_QXBusinessListViewController", true},
        {"id_QXBusiList2ViewController", QVariant(), false},
        {"id_QXBusiList2ViewController", "", false},
        {"id_QXBusiList2ViewController", 7, false},
        {"id_RootViewController", "ignored", false},
        {"id_QXChangeSkinsViewController", "ignored", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.params.toString().toStdString());
        // Registering only once keeps the creation count, and a kept page carries across cases;
        // that is why its received list is cleared below.
        if (!hub().isRegistered(c.id)) registerStub(c.id);
        go(c.id, c.params);
        StubPage* page = stub(c.id);
        ASSERT_NE(page, nullptr);
        if (c.handed) {
            ASSERT_FALSE(page->received.isEmpty());
            EXPECT_EQ(page->received.last(), c.params);
        }
        // A case that is not handed over must leave the list empty, and clearing it gives the next
        // request for the same kept page a clean start.
        const int before = page->received.size();
        page->received.clear();
        EXPECT_EQ(before > 0, c.handed);
    }
}

// Matching is case-sensitive, so "id_rootViewController" is unknown. "id_LoginViewController" is
// known but unregistered here, so it also changes nothing.
TEST_F(PageHubTest, UnknownOrUnregisteredIdentifiersDoNothing) {
    registerStub("id_RootViewController");
    go("id_RootViewController");
    pf::ViewController* shell = root();
    // Registration fails for an identifier outside the hub's fixed rows.
    EXPECT_FALSE(hub().registerPage("id_NoSuchViewController", [] { return new StubPage; }));
    for (const char* id : {"id_rootViewController", "id_NoSuchViewController", "", "id_LoginViewController"}) {
        go(id, "x", shell);
        EXPECT_EQ(root(), shell) << id;
        EXPECT_EQ(hub().page(id), nullptr) << id;
    }
    EXPECT_EQ(made["id_RootViewController"], 1);
    // Every call is heard, also those that change nothing.
    EXPECT_EQ(asked, (QStringList{"id_RootViewController", "id_rootViewController", "id_NoSuchViewController", "",
                                  "id_LoginViewController"}));
}

// A transition appears only when the request is animated and has a sender; the other two
// combinations still change the page.
TEST_F(PageHubTest, TransitionOnlyWithAnimationAndASender) {
    registerStub("id_RootViewController");
    registerStub("id_QXAboutViewController");
    go("id_RootViewController");
    pf::Animation::setEnabled(true);
    const auto transitionShown = [] {
        return app()->window()->findChild<QWidget*>("_pf_transition", Qt::FindDirectChildrenOnly) != nullptr;
    };
    struct Case { bool animation; bool withSender; bool shown; };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.animation << c.withSender);
        pf::ViewController* sender = root();
        // The target alternates between two pages so that every case actually changes the root.
        const char* next = sender == hub().page("id_RootViewController") ? "id_QXAboutViewController"
                                                                           : "id_RootViewController";
        go(next, {}, c.withSender ? sender : nullptr, c.animation);
        EXPECT_EQ(transitionShown(), c.shown);
        EXPECT_EQ(root(), hub().page(next));
        pf::Animation::finishAll();
        EXPECT_FALSE(transitionShown());
    }
    pf::Animation::setEnabled(false);
}

// Asking again for the page already shown keeps the same object but still draws a new transition.
TEST_F(PageHubTest, TheRootPageAskedAgainStaysWithANewTransition) {
    registerStub("id_RootViewController");
    go("id_RootViewController");
    pf::ViewController* shell = root();
    pf::Animation::setEnabled(true);
    go("id_RootViewController", {}, shell);
    EXPECT_EQ(root(), shell);
    EXPECT_NE(app()->window()->findChild<QWidget*>("_pf_transition", Qt::FindDirectChildrenOnly), nullptr);
    pf::Animation::finishAll();
    pf::Animation::setEnabled(false);
    EXPECT_EQ(made["id_RootViewController"], 1);
}

// setLoginviewcontroller swaps the kept login page. The old one is kept alive while it is on
// screen, and the creation count stays at 1 because the replacement did not come from the factory.
TEST_F(PageHubTest, AFreshLoginPageReplacesTheKeptOne) {
    registerStub("id_LoginViewController");
    registerStub("id_RootViewController");
    go("id_LoginViewController");
    QPointer<pf::ViewController> shown = app()->loginviewcontroller();
    ASSERT_EQ(root(), shown.data());

    auto* fresh = new StubPage;
    app()->setLoginviewcontroller(fresh);
    runUntilIdle();
    EXPECT_FALSE(shown.isNull()) << "a page still on screen must not go";
    go("id_LoginViewController");
    EXPECT_EQ(root(), fresh);
    EXPECT_EQ(made["id_LoginViewController"], 1);

    // Off screen, a replaced page goes.
    go("id_RootViewController");
    QPointer<pf::ViewController> replaced = fresh;
    app()->setLoginviewcontroller(new StubPage);
    runUntilIdle();
    EXPECT_TRUE(replaced.isNull());
}

// NoWipe keeps logOut away from the data layer. After the logout, both the kept history page and
// the root page remain the same objects.
TEST_F(PageHubTest, KeptPagesSurviveALogout) {
    struct NoWipe : QXLocalWipe { void logOut() override {} };
    app()->setDaoFactory([] { return std::make_unique<NoWipe>(); });
    registerStub("id_RootViewController");
    registerStub("id_HistoryUseEleViewController");
    go("id_HistoryUseEleViewController");
    go("id_RootViewController");
    pf::ViewController* shell = root();
    pf::ViewController* history = hub().page("id_HistoryUseEleViewController");
    app()->logOut();
    runUntilIdle();
    go("id_HistoryUseEleViewController");
    EXPECT_EQ(root(), history);
    EXPECT_EQ(app()->rootviewController(), shell);
}

// What a test records of a page change carries the transition it asked for.
TEST_F(PageHubTest, TheRecordedChangeCarriesItsTransition) {
    QStringList seen;
    QObject::connect(&hub(), &QXPageHub::viewChangeRequested,
                     [&seen](const QString& id, const QVariant&, const QXPageHub::Transition& t) { seen << id + " " + t.text(); });
    app()->viewChange("id_LoginViewController", {}, true, "push", "fromRight", QXPageHub::kDuration, nullptr);
    app()->viewChange("id_LoginViewController", {}, true, "push", "fromLeft", 0.5, nullptr);
    app()->viewChange("id_LoginViewController", {}, false, "push", "fromLeft", 0.4, nullptr);
    EXPECT_EQ(seen, QStringList({"id_LoginViewController push fromRight 0.4", "id_LoginViewController push fromLeft 0.5",
                                 "id_LoginViewController none"}));
}
