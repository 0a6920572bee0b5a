/*
 * Tests where the start page leads at launch and when it leaves. The fixture's launch() returns
 * the start page, waitForContent waits for its content work, and advance() moves the clock.
 * `asked` gathers the page identifiers the launch asked for, and `transitions` gathers the
 * transitions used. The first launch leads to the guide, and later ones lead to the login page or
 * the shell, chosen by the stored session key and account. Failing, empty and silent content
 * services still lead on after the same 3.5 seconds. A splash image fetched into the caches is
 * shown from the next launch, and fetched again when it no longer decodes.
 */
#include <QFile>
#include "AlertView.h"
#include "ContentService.h"
#include "ImageView.h"
#include "Label.h"
#include "LoadingViewController.h"
#include "PageShowViewController.h"
#include "Paths.h"
#include "UserDefaults.h"
#include "View.h"
#include "Window.h"
#include "AppTestSupport.h"

namespace {

// Page identifiers as the hub knows them; the later-launch test also compares them with the root's
// object name.
const QString kGuide = "id_PageShowViewController";
const QString kLogin = "id_LoginViewController";
const QString kShell = "id_RootViewController";

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

// The splash is found by its tag. A missing one yields an empty size, so the checks fail instead
// of crashing. The device-independent size keeps 320x568 in points whatever the pixel ratio.
QSizeF splashSize(LoadingViewController* start) {
    auto* splash = qobject_cast<pf::ImageView*>(pf::viewWithTag(start->view(), LoadingViewController::kSplashTag));
    return splash ? splash->image().deviceIndependentSize() : QSizeF();
}

} // namespace

TEST_F(LaunchTest, FirstLaunchOpensTheGuideThreeAndAHalfSecondsAfterTheContentWork) {
    LoadingViewController* start = launch();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(app()->window()->isVisible());
    EXPECT_EQ(app()->loadingViewController(), start);
    // Nothing stored yet: the built-in splash, and the label at the foot of the page.
    EXPECT_EQ(splashSize(start), QSizeF(320, 568));
    // 533 + 25 = 558, leaving 10 points under the label at the 568-point foot.
    EXPECT_EQ(ui::frame(ui::find("lb_beianhao")), QRectF(0, 533, 320, 25));
    EXPECT_EQ(start->seconds(), 3.5);

    ASSERT_TRUE(waitForContent(start));
    const QStringList paths = requestPaths();
    ASSERT_FALSE(paths.isEmpty());
    // A fresh database: the version check, then the download of everything.
    EXPECT_EQ(paths, (QStringList{sd::ContentService::kVersionPath, sd::ContentService::kContentPath}));
    EXPECT_TRUE(asked.isEmpty());

    // 3.4 then 0.1 seconds pins the hand-over to exactly 3.5 seconds; the firstLaunch flag is
    // written only when the guide appears.
    advance(3.4);
    EXPECT_EQ(root(), start);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(defaults().boolForKey("firstLaunch"));
    advance(0.1);
    auto* guide = qobject_cast<PageShowViewController*>(root());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->lastpageid(), "id_LoadingViewController");
    EXPECT_TRUE(defaults().boolForKey("firstLaunch"));
    EXPECT_EQ(asked, QStringList{kGuide});
    EXPECT_EQ(transitions, QStringList{"push fromRight 0.4"});
    advance(10); // the start page leaves once
    EXPECT_EQ(asked, QStringList{kGuide});
}

TEST_F(LaunchTest, LaterLaunchesGoToTheLoginPageOrTheShell) {
    // An empty optional removes the stored value instead of setting it, which is how "nothing
    // stored" differs from "empty key".
    struct Case { const char* name; std::optional<QString> storedKey; QString target; std::optional<QString> account = {}; };
    const Case cases[] = {
        {"nothing stored", std::nullopt, kLogin},
        {"guest after a logout", "passengerlogin", kLogin},
        {"empty key", "", kLogin},
        {"restored session", "KEY123", kShell},
        {"restored session, its number kept with blanks", "KEY123", kShell, "138 0013 8000"},
        {"a session whose account is no mobile number", "KEY123", kLogin, "admin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks the guide as already seen, so each case's target depends only on the session key
        // and account.
        defaults().setBool(true, "firstLaunch");
        if (c.storedKey) defaults().setString(*c.storedKey, "currentloginSessionkey");
        else defaults().removeObjectForKey("currentloginSessionkey");
        if (c.account) defaults().setString(*c.account, "currentloginAccount");
        else defaults().removeObjectForKey("currentloginAccount");
        LoadingViewController* start = launch();
        ASSERT_TRUE(waitForContent(start));
        advance(3.5);
        EXPECT_EQ(asked, QStringList{c.target});
        EXPECT_EQ(transitions, QStringList{"push fromRight 0.4"});
        ASSERT_NE(root(), nullptr);
        EXPECT_EQ(root()->objectName().toStdString(), c.target.toStdString());
    }
}

TEST_F(LaunchTest, FailingContentServiceStillLeadsOn) {
    struct Case { const char* name; QString path; sd::Reply reply; QStringList alerts; };
    // The text of a shown alert: title, message and button, separated by bars.
    const QStringList connectionAlert{"信息提示|连接网络失败,请检查网络设置|确定"};
    const Case cases[] = {
        {"version check: no connection", sd::ContentService::kVersionPath, sd::Reply::closeConnection(),
         connectionAlert},
        {"version check: empty reply", sd::ContentService::kVersionPath, sd::Reply::empty(), {}},
        {"version check: error page", sd::ContentService::kVersionPath, sd::Reply::withStatus(500, "<html/>"), {}},
        {"download: no connection", sd::ContentService::kContentPath, sd::Reply::closeConnection(), connectionAlert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts clean: old alerts dismissed, the flag removed so the guide is the
        // target, and only this case's failure scripted.
        pf::AlertView::dismissAll();
        defaults().removeObjectForKey("firstLaunch");
        service->clearScripts();
        service->script("GET", c.path, c.reply);
        LoadingViewController* start = launch();
        ASSERT_TRUE(waitForContent(start));
        EXPECT_EQ(ui::alerts(), c.alerts);
        advance(3.4);
        EXPECT_EQ(root(), start);
        advance(0.1);
        EXPECT_EQ(asked, QStringList{kGuide});
    }
}

// The loop moves the clock half a second at a time, up to 60 seconds, until the start page reports
// it is waiting. At least 19.5 seconds must pass first, so the request is not given up earlier.
// The guide then still comes 3.5 seconds later.
TEST_F(LaunchTest, ASilentServiceHoldsTheStartPageUntilTheRequestTimesOut) {
    service->script("GET", sd::ContentService::kVersionPath, sd::Reply::noAnswer());
    LoadingViewController* start = launch();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(waitUntil([this] { return !service->requests().isEmpty(); }));
    double waited = 0;
    while (!start->isWaiting() && waited < 60) {
        advance(0.5);
        waited += 0.5;
        // Lets the application work through what each step of the clock set off; a failure stops
        // the test.
        ASSERT_TRUE(awaitApplication());
    }
    ASSERT_TRUE(start->isWaiting());
    EXPECT_GE(waited, 19.5);
    EXPECT_TRUE(asked.isEmpty());
    advance(3.5);
    EXPECT_EQ(asked, QStringList{kGuide});
}

TEST_F(LaunchTest, AStoredSplashShowsFromTheNextLaunchAndAnUndecodableOneIsFetchedAgain) {
    auto* content = service->findChild<sd::ContentService*>();
    ASSERT_NE(content, nullptr);
    // The first launch fills the content tables; the next one, with new content
    // published, also fetches the splash image, which is not shown before the launch after.
    for (int run = 0; run < 2; ++run) {
        // Appending "1" changes the published guide version, which makes the second launch fetch
        // the splash. Both runs still show the built-in one.
        if (run == 1) content->setVersion("guide", content->version("guide") + "1");
        LoadingViewController* start = launch();
        ASSERT_TRUE(waitForContent(start));
        EXPECT_EQ(splashSize(start), QSizeF(320, 568));
        advance(3.5);
    }
    // The stored name is both the file's name in the caches and the tail of its download path.
    const QString name = defaults().stringForKey("cshowloadingimage");
    const QString file = pf::Paths::cachesDirectory() + "/" + name;
    ASSERT_TRUE(QFile::exists(file)) << name.toStdString();
    EXPECT_TRUE(requestPaths().contains(sd::ContentService::kSplashPath + name));

    // Shown from now on, and not fetched again.
    service->clearRequests();
    LoadingViewController* start = launch();
    ASSERT_TRUE(waitForContent(start));
    const QSizeF stored = splashSize(start);
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, QSizeF(320, 568));
    // Joined, the requests equal the version path alone: one request, with no download and no new
    // splash fetch.
    EXPECT_EQ(requestPaths().join(" ").toStdString(), sd::ContentService::kVersionPath.toStdString());
    advance(3.5);

    // A stored file that no longer decodes: the built-in splash, and the check fetches it again.
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not an image");
    broken.close();
    service->clearRequests();
    start = launch();
    // Checked before the content work, so the built-in splash shows as soon as the undecodable
    // file is found.
    EXPECT_EQ(splashSize(start), QSizeF(320, 568));
    ASSERT_TRUE(waitForContent(start));
    EXPECT_TRUE(requestPaths().contains(sd::ContentService::kSplashPath + name));
    EXPECT_FALSE(QImage(file).isNull());
}
