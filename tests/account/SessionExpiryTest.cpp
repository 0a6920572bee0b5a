/*
 * Tests the two ways a session ends. SetUp swaps the login page presenter for a recorder that
 * appends a line to `shown`, and TearDown swaps it back. signIn leaves a complete signed-in state:
 * an account row, a bound number, rows in both reading caches and the session key in the app and
 * in the defaults. The full expiry sends a DELETE to logout with the session key and shows the
 * login page only after the call ends. The local expiry sends nothing and shows the login page at
 * once. Each expiry clears a different one of the two caches.
 */
#include "AccountTestSupport.h"
#include "AlertView.h"
#include "AppDelegate.h"
#include "QXQxUserDAO.h"
#include "QXSessionExpiry.h"
#include "UserDefaults.h"

using sd::AccountService;

namespace {

class SessionExpiryTest : public AccountServiceTest {
protected:
    void SetUp() override {
        AccountServiceTest::SetUp();
        QXSessionExpiry::setShowLoginPage([this](const QXSessionExpiry::LoginPage& p) {
            // Records e.g. "login page, kept fields, 0.5 s", so a whole presentation is checked
            // with one comparison.
            shown << QStringLiteral("login page, %1 fields, %2 s").arg(p.emptyPasswordFields ? "emptied" : "kept").arg(p.duration);
        });
    }
    void TearDown() override {
        // The setter is static, so it is reset here; otherwise later tests would still call this
        // fixture's recorder.
        QXSessionExpiry::setShowLoginPage({});
        AccountServiceTest::TearDown();
    }
    // A signed-in session with bound numbers and cached readings, as after a login.
    void signIn(const QString& key) {
        storeDemoAccount();
        QXQxUserDAO dao;
        dao.addConsNo(AccountService::kPostpaidConsNo, "", "", "", "", "", "", "", "");
        // An insert returns no rows, so an empty result means the statement succeeded.
        ASSERT_TRUE(sql("insert into ConsElectric(CONS_NO) values ('0101234567')").isEmpty());
        ASSERT_TRUE(sql("insert into HisMeterReadNew(CONS_NO) values ('0101234567')").isEmpty());
        AppDelegate::App()->setSessionKey(key);
        AppDelegate::App()->setCurrentlogionAccount(AccountService::kDemoPhone);
        defaults().setString(key, QXSession::SessionKeyKey);
        defaults().setString(AccountService::kDemoPhone, QXSession::AccountKey);
    }
    static pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
    int rows(const char* table) const { return sql(QString("select count(*) from ") + table).value(0).toInt(); }

    QStringList shown;
};

} // namespace

TEST_F(SessionExpiryTest, FullExpiryEndsOnTheLoginPageWhateverTheLogoutYields) {
    struct Case { const char* name; std::optional<sd::Reply> reply; };
    const Case cases[] = {
        {"logout accepted", std::nullopt},
        {"logout answered sessionisold", sd::Reply::xml("<response><result>sessionisold</result></response>")},
        {"logout answered error", sd::Reply::text("error")},
        {"empty reply", sd::Reply::empty()},
        {"transport failure", sd::Reply::closeConnection()},
    };
    for (const Case& c : cases) {
        const QString key = demoSessionKey();
        signIn(key);
        shown.clear();
        service->clearRequests();
        // With no reply given, the double answers logout itself.
        if (c.reply) service->script("DELETE", rest("logout"), *c.reply, 1);
        QObject page;
        bool finished = false;
        QXSessionExpiry::expireFully(&page, [&] { finished = true; });
        // Nothing is shown while the logout request is still in flight.
        EXPECT_TRUE(shown.isEmpty()) << c.name << ": the login page waits for the logout";
        ASSERT_TRUE(waitUntil([&] { return finished; })) << c.name;

        ASSERT_FALSE(service->requests().isEmpty()) << c.name;
        for (const sd::Request& r : service->requests()) { // the network layer may resend once on a dropped connection
            EXPECT_EQ(r.method + " " + r.path.toUtf8(), "DELETE " + rest("logout").toUtf8()) << c.name;
            EXPECT_EQ(r.header("session_key"), key.toUtf8()) << c.name;
        }
        EXPECT_EQ(shown, QStringList({"login page, kept fields, 0.5 s"})) << c.name;
        EXPECT_TRUE(AppDelegate::App()->sessionKey().isNull()) << c.name;
        // The key is replaced by "passengerlogin" rather than removed, and the account name stays.
        EXPECT_EQ(defaults().stringForKey(QXSession::SessionKeyKey), "passengerlogin") << c.name;
        EXPECT_EQ(defaults().stringForKey(QXSession::AccountKey), AccountService::kDemoPhone) << c.name;
        EXPECT_EQ(rows("QxUser") + rows("USER_CONS_RELA") + rows("ConsElectric"), 0) << c.name;
        EXPECT_EQ(rows("HisMeterReadNew"), 1) << c.name; // the full expiry keeps this cache
        // Empties the kept cache so the next case starts again from one row; otherwise signIn
        // would add a second.
        ASSERT_TRUE(sql("delete from HisMeterReadNew").isEmpty());
        pf::AlertView::dismissAll();
    }
}

TEST_F(SessionExpiryTest, FullExpiryEndsWithItsPage) {
    signIn(demoSessionKey());
    service->script("DELETE", rest("logout"), sd::Reply::noAnswer());
    auto page = std::make_unique<QObject>();
    // The logout gets no answer, and the page is destroyed while it waits.
    QXSessionExpiry::expireFully(page.get());
    ASSERT_TRUE(waitUntil([&] { return !service->requests().isEmpty() && service->lastRequest()->method == "DELETE"; }));
    page.reset();
    runUntilIdle();
    // Once its page is gone the expiry shows nothing, and the account row stays.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(rows("QxUser"), 1);
}

TEST_F(SessionExpiryTest, LocalExpiryLogsOutWithoutAskingTheService) {
    signIn("k-local");
    service->clearRequests();
    QXSessionExpiry::expireLocally();
    // The local expiry empties the login fields, while the full expiry keeps them.
    EXPECT_EQ(shown, QStringList({"login page, emptied fields, 0.5 s"}));
    EXPECT_TRUE(service->requests().isEmpty());
    EXPECT_EQ(defaults().stringForKey(QXSession::SessionKeyKey), "passengerlogin");
    // The account key is removed as well, unlike in the full expiry.
    EXPECT_FALSE(defaults().hasKey(QXSession::AccountKey));
    EXPECT_TRUE(AppDelegate::App()->currentlogionAccount().isEmpty());
    EXPECT_EQ(rows("QxUser") + rows("USER_CONS_RELA") + rows("HisMeterReadNew"), 0);
    EXPECT_EQ(rows("ConsElectric"), 1); // the local expiry keeps this cache
}
