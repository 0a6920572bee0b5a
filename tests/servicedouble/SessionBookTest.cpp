/*
 * Checks that a second login of the demo account makes the first session key stale on every route
 * that needs a session. SetUp installs the account and consumption services on one double. login()
 * chooses the next key, sends the demo phone and password enciphered with the account service's
 * key and IV, and reads the key from the deciphered answer. result() sends one request with every
 * header the routes read and returns its result element. The tests compare that element with
 * "sessionisold".
 */
#include <QXmlStreamReader>
#include "AccountService.h"
#include "ConsumptionService.h"
#include "ServiceCipher.h"
#include "ServiceDoubleFixture.h"

using sd::AccountService;

// Two logins in a row: the first key is ended on every route that needs a session,
// the second one is accepted on each of them, every time.
class SessionBookTest : public ServiceDoubleTest {
protected:
    void SetUp() override {
        ServiceDoubleTest::SetUp();
        // The pointer is kept for its cipher key and IV, for choosing the next session key and for
        // looking up the live one.
        account = sd::installAccountService(service);
        sd::installConsumptionService(service);
    }
    QByteArray cipher(const QString& text) {
        // The id and pwd headers of ulogin carry the text enciphered this way, in base64.
        return *sd::ServiceCipher::encryptToBase64(account->cipherKey(), account->cipherIv(), text.toUtf8());
    }
    static QString element(const QByteArray& xml, const QString& name) {
        QXmlStreamReader r(xml);
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == name) return r.readElementText();
        return {};
    }
    QString login(const QString& key) {
        // The login answers with whatever key was set here, so each test knows which key is live.
        account->setNextSessionKey(key);
        const QByteArray reply = finished(send("GET", "/appv2/services/rest/ulogin", {},
                                               {{"id", cipher(AccountService::kDemoPhone)},
                                                {"pwd", cipher(AccountService::kDemoPassword)}}))->readAll();
        const auto plain = sd::ServiceCipher::decryptBase64(account->cipherKey(), account->cipherIv(), reply);
        // An answer that does not decipher gives an empty key, which fails the caller's
        // comparison.
        return plain ? element(*plain, "sessionkey") : QString();
    }
    QString result(const QByteArray& method, const QString& path, const QString& key) {
        // Every call carries thedate, consno and dtype, so one helper serves all the routes;
        // routes that do not read a header are unaffected by it.
        const QByteArray reply = finished(send(method, "/appv2/services/rest/" + path, {},
                                               {{"session_key", key.toUtf8()}, {"thedate", "20250101"},
                                                {"consno", AccountService::kPostpaidConsNo.toUtf8()},
                                                {"dtype", "0 1 4"}}))->readAll();
        return element(reply, "result");
    }
    AccountService* account = nullptr;
};

TEST_F(SessionBookTest, ANewLoginEndsTheAccountsEarlierSessionOnEveryRoute) {
    ASSERT_EQ(login("first-key"), "first-key");
    ASSERT_EQ(login("second-key"), "second-key");
    EXPECT_EQ(account->sessionKeyOf(AccountService::kDemoPhone), "second-key");

    const QString postpaid = AccountService::kPostpaidConsNo;
    // The bind route's path carries the MD5 hex of the postpaid number followed by the bind code
    // word.
    const QString sign = sd::ServiceCipher::md5Hex((postpaid + AccountService::kBindCodeWord).toUtf8());
    struct Route { QByteArray method; QString path; };
    const QList<Route> routes{{"GET", "cons"},
                              {"GET", "b/" + postpaid + "/" + sign},
                              {"PUT", "cons_n/"},
                              {"DELETE", "cons/" + AccountService::kFreeConsNo},
                              {"GET", "his/fee/" + postpaid},
                              {"GET", "newbusi/buyreq/" + postpaid},
                              {"PUT", "cpassword"},
                              {"GET", "meter/" + postpaid},
                              {"PUT", "money"},
                              {"GET", "his/meter/" + postpaid},
                              {"GET", "his/read/" + postpaid},
                              {"DELETE", "logout"}};
    // Several rounds: a lookup that happened to find the right key once must not pass.
    for (int round = 0; round < 3; ++round) {
        for (const Route& r : routes) {
            EXPECT_EQ(result(r.method, r.path, "first-key"), "sessionisold") << r.path.toStdString();
            // Logout is skipped with the live key here, because it would end that session and
            // every later route would answer "sessionisold".
            if (r.path != "logout") {
                EXPECT_NE(result(r.method, r.path, "second-key"), "sessionisold") << r.path.toStdString();
            }
        }
    }
    EXPECT_EQ(result("DELETE", "logout", "second-key"), "succeed");
    // After logout, even the second key is stale.
    EXPECT_EQ(result("GET", "cons", "second-key"), "sessionisold");
}

TEST_F(SessionBookTest, TheMoneyTaskAnswersOnlyTheLiveSession) {
    login("first-key");
    const QByteArray started = finished(send("PUT", "/appv2/services/rest/money", {},
                                             {{"session_key", "first-key"},
                                              {"consno", AccountService::kPostpaidConsNo.toUtf8()}}))->readAll();
    // acctid names the balance task; the second login comes after the task has started.
    const QString task = element(started, "acctid");
    ASSERT_FALSE(task.isEmpty());
    login("second-key");
    EXPECT_EQ(result("GET", "money/" + task, "first-key"), "sessionisold");
    // The task started under the first key still answers the second, live key with "succeed".
    EXPECT_EQ(result("GET", "money/" + task, "second-key"), "succeed");
}
