/*
 * Drives the AppDelegate singleton through its session calls and checks both its in-memory state
 * and what it leaves in pf::UserDefaults. Each test seeds stored keys, then calls restoreSession
 * to act as a launch. It then inspects the getters and the stored keys. logOut reaches the data
 * layer only through the factory given to setDaoFactory, so FakeWipe is injected to observe when
 * the wipe runs relative to clearing the account. The accountChanged signal, RecordConsno,
 * CallNumber and the static isLoggedInKey are each checked on their own.
 */
#include <functional>
#include "AppDelegate.h"
#include "QxTest.h"
#include "UrlOpener.h"
#include "UserDefaults.h"

namespace {

class AppDelegateTest : public QxTest {
protected:
    // The base setup runs first and the singleton is reset after it, so no test sees state left by
    // another; TearDown resets again before the base teardown, in reverse order.
    void SetUp() override {
        QxTest::SetUp();
        AppDelegate::resetApp();
    }
    void TearDown() override {
        AppDelegate::resetApp();
        QxTest::TearDown();
    }
    // This is the same shared store AppDelegate reads and writes, so writing to it before
    // restoreSession mimics values left behind by an earlier run.
    static pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
    static AppDelegate* app() { return AppDelegate::App(); }
};

// Stands in for the data layer's wipe; tells what the session looked like when it ran.
struct FakeWipe : QXLocalWipe {
    explicit FakeWipe(QStringList* log) : log(log) {}
    // The account is read from AppDelegate when the wipe runs, so a non-empty account in the log
    // shows the wipe ran before logOut cleared it. The log is not owned and must outlive this
    // object.
    void logOut() override { *log << "wipe with account " + AppDelegate::App()->currentlogionAccount(); }
    QStringList* log;
};

} // namespace

// With nothing stored, the skin falls back to "blue" and is written back. The session key is the
// guest marker in memory only. The account and selection getters return null strings, not empty
// ones.
TEST_F(AppDelegateTest, FirstLaunchStartsAsBlueGuest) {
    app()->restoreSession();
    EXPECT_EQ(app()->currentSkin(), "blue");
    EXPECT_EQ(defaults().stringForKey("newhydchoseskins"), "blue");
    EXPECT_EQ(defaults().stringForKey("cshowloadingimage"), "1");
    EXPECT_EQ(app()->sessionKey(), "passengerlogin");
    EXPECT_FALSE(defaults().hasKey("currentloginSessionkey"));
    EXPECT_TRUE(app()->currentlogionAccount().isNull());
    EXPECT_TRUE(app()->ChoseConsNo().isNull());
    EXPECT_TRUE(app()->ChosConsName().isNull());
    EXPECT_TRUE(app()->ChosConsOrgno().isNull());
    EXPECT_FALSE(app()->isLoggedIn());
}

// Every stored key is restored except the organisation number, which stays null even though it was
// stored.
TEST_F(AppDelegateTest, LaunchRestoresTheStoredSessionButNotTheOrganisation) {
    defaults().setString("green", "newhydchoseskins");
    defaults().setString("splash.png", "cshowloadingimage");
    defaults().setString("KEY123", "currentloginSessionkey");
    defaults().setString("13800000000", "currentloginAccount");
    defaults().setString("3300001", "currentChoseConsno");
    defaults().setString("张三", "currentChoseConsname");
    defaults().setString("33401", "currentChoseConsorgno");
    app()->restoreSession();
    EXPECT_EQ(app()->currentSkin(), "green");
    EXPECT_EQ(defaults().stringForKey("cshowloadingimage"), "splash.png");
    EXPECT_EQ(app()->sessionKey(), "KEY123");
    EXPECT_TRUE(app()->isLoggedIn());
    EXPECT_EQ(app()->currentlogionAccount(), "13800000000");
    EXPECT_EQ(app()->ChoseConsNo(), "3300001");
    EXPECT_EQ(app()->ChosConsName(), "张三");
    EXPECT_TRUE(app()->ChosConsOrgno().isNull());
}

// The factory counts its calls so the test can show the wipe object is built only on the first
// logOut.
TEST_F(AppDelegateTest, LogOutWipesFirstThenStoresTheGuestMarkerAndClearsTheAccount) {
    QStringList log;
    int made = 0;
    app()->setDaoFactory([&] {
        ++made;
        return std::make_unique<FakeWipe>(&log);
    });
    defaults().setString("KEY123", "currentloginSessionkey");
    defaults().setString("13800000000", "currentloginAccount");
    app()->restoreSession();
    app()->RecordConsno("3300001", "张三", "33401");

    app()->logOut();
    EXPECT_EQ(log, QStringList{"wipe with account 13800000000"});
    // Cleared values are empty but not null, which tells a logged-out session apart from a first
    // launch.
    EXPECT_EQ(app()->ChoseConsNo(), "");
    EXPECT_FALSE(app()->ChoseConsNo().isNull());
    EXPECT_EQ(app()->ChosConsName(), "");
    EXPECT_EQ(app()->currentlogionAccount(), "");
    // The guest marker is written to the store, while sessionKey() in memory still returns the old
    // key.
    EXPECT_EQ(defaults().stringForKey("currentloginSessionkey"), "passengerlogin");
    for (const char* key : {"currentloginAccount", "currentChoseConsno", "currentChoseConsname"})
        EXPECT_FALSE(defaults().hasKey(key)) << key;
    // What survives: the key in memory, the organisation, the skin.
    EXPECT_EQ(app()->sessionKey(), "KEY123");
    EXPECT_EQ(app()->ChosConsOrgno(), "33401");
    EXPECT_EQ(defaults().stringForKey("currentChoseConsorgno"), "33401");
    EXPECT_EQ(defaults().stringForKey("newhydchoseskins"), "blue");

    app()->logOut(); // the wipe object is made once and kept
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log.size(), 2);

    // The next launch starts as a guest.
    AppDelegate::resetApp();
    app()->restoreSession();
    EXPECT_EQ(app()->sessionKey(), "passengerlogin");
    EXPECT_TRUE(app()->currentlogionAccount().isNull());
    EXPECT_TRUE(app()->ChoseConsNo().isNull());
    EXPECT_TRUE(app()->ChosConsOrgno().isNull());
}

// A null argument removes its key instead of storing an empty value, and the getter then returns
// null.
TEST_F(AppDelegateTest, RecordConsnoStoresAndNullRemoves) {
    app()->RecordConsno("3300001", "张三", "33401");
    EXPECT_EQ(defaults().stringForKey("currentChoseConsno"), "3300001");
    EXPECT_EQ(defaults().stringForKey("currentChoseConsname"), "张三");
    EXPECT_EQ(defaults().stringForKey("currentChoseConsorgno"), "33401");
    app()->RecordConsno("3300002", QString(), QString());
    EXPECT_EQ(app()->ChoseConsNo(), "3300002");
    EXPECT_TRUE(app()->ChosConsName().isNull());
    EXPECT_FALSE(defaults().hasKey("currentChoseConsname"));
    EXPECT_FALSE(defaults().hasKey("currentChoseConsorgno"));
}

// An empty number opens nothing. A non-empty one opens exactly one URL, formed as "tel:" followed
// by the number.
TEST_F(AppDelegateTest, CallNumberDialsOnlyANumber) {
    app()->CallNumber("");
    EXPECT_TRUE(pf::UrlOpener::opened().isEmpty());
    app()->CallNumber("95598");
    ASSERT_EQ(pf::UrlOpener::opened().size(), 1);
    EXPECT_EQ(pf::UrlOpener::opened().first().toString(), "tel:95598");
}

// Only a null string, an empty string or the guest marker count as logged out; any other key, even
// one character long, counts as logged in.
TEST_F(AppDelegateTest, LoggedInTest) {
    EXPECT_FALSE(AppDelegate::isLoggedInKey(QString()));
    EXPECT_FALSE(AppDelegate::isLoggedInKey(""));
    EXPECT_FALSE(AppDelegate::isLoggedInKey("passengerlogin"));
    EXPECT_TRUE(AppDelegate::isLoggedInKey("k"));
}

// The kept pages hear when the account they serve changes: a logout, or another account
// signing in; the same account signing in again keeps what they hold.
TEST_F(AppDelegateTest, AccountChangesAreAnnouncedOnLogoutAndAnotherAccountOnly) {
    int announced = 0;
    QObject::connect(app(), &AppDelegate::accountChanged, [&announced] { ++announced; });
    // Each expected value is the running total of announcements. The number with blanks is reduced
    // to its digits and matches the current account, so it stays at 1. Signing in again after the
    // logout counts, because the logout cleared the account.
    const struct { const char* step; std::function<void()> act; int expected; } steps[] = {
        {"first sign-in", [] { app()->setCurrentlogionAccount("13800138000"); }, 1},
        {"the same account again", [] { app()->setCurrentlogionAccount("13800138000"); }, 1},
        {"the same number typed with blanks", [] { app()->setCurrentlogionAccount("138 0013 8000"); }, 1},
        {"another account", [] { app()->setCurrentlogionAccount("13700137000"); }, 2},
        {"logout", [] { app()->logOut(); }, 3},
        {"the first account after the logout", [] { app()->setCurrentlogionAccount("13800138000"); }, 4},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(announced, s.expected) << s.step;
    }
}

// The stored account is the number as the service knows it: one an earlier version kept with
// blanks is read, and stored, as its digits; a signed-in session whose account is no mobile
// number is not signed in, and its stored session ends.
TEST_F(AppDelegateTest, TheStoredAccountIsTheNumberTheServiceKnows) {
    // Traced cases: "138 0013 8000" drops its blanks, yielding eleven digits that are accepted and
    // written back. "1380013800" has ten digits and is rejected, and the dashed form is rejected
    // as well. With the guest key the number is still normalised, but the session is not signed
    // in.
    const struct { const char* stored; const char* key; const char* account; bool signedIn; } cases[] = {
        {"13800138000", "KEY123", "13800138000", true},
        {"138 0013 8000", "KEY123", "13800138000", true},
        {" 1 3 8 0 0 1 3 8 0 0 0 ", "KEY123", "13800138000", true},
        {"admin", "KEY123", nullptr, false},
        {"", "KEY123", nullptr, false},
        {"1380013800", "KEY123", nullptr, false},
        {"138-0013-8000", "KEY123", nullptr, false},
        {"138 0013 8000", "passengerlogin", "13800138000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.key);
        // Each case starts from a fresh singleton. The three stored keys are written again because
        // a rejected case removes some of them.
        AppDelegate::resetApp();
        defaults().setString(c.key, "currentloginSessionkey");
        defaults().setString(c.stored, "currentloginAccount");
        defaults().setString("3300001", "currentChoseConsno");
        app()->restoreSession();
        EXPECT_EQ(app()->isLoggedIn(), c.signedIn);
        if (c.account) {
            EXPECT_EQ(app()->currentlogionAccount(), c.account);
            EXPECT_EQ(defaults().stringForKey("currentloginAccount"), c.account);
            continue;
        }
        // A rejected account ends the session: the account reads empty, and the guest marker
        // replaces the key both in memory and in the store. The stored account and selection
        // number are removed.
        EXPECT_EQ(app()->currentlogionAccount(), "");
        EXPECT_EQ(app()->sessionKey(), "passengerlogin");
        EXPECT_EQ(defaults().stringForKey("currentloginSessionkey"), "passengerlogin");
        EXPECT_FALSE(defaults().hasKey("currentloginAccount"));
        EXPECT_FALSE(defaults().hasKey("currentChoseConsno"));
    }
}
