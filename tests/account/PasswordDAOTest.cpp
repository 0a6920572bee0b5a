/*
 * Tests the password data-access object against the scripted account service, covering recovery by
 * phone and identity number and password change under a session key. Each request reports to a
 * recording listener. The recover and change helpers return the answer that listener got, as
 * "success:<text>" or "failed:<status>". Tests also check the recorded request's method, path,
 * header order and values.
 */
#include "AccountTestSupport.h"
#include "QXUserPasswordDAO.h"
#include "Strings.h"

using sd::AccountService;

namespace {

class PasswordDAOTest : public AccountServiceTest {
protected:
    void SetUp() override {
        AccountServiceTest::SetUp();
        // Each test gets a fresh DAO, and the listener is set as its delegate before any request.
        dao = std::make_unique<QXUserPasswordDAO>();
        dao->setDelegate(&listener);
    }
    void TearDown() override {
        // The DAO is released before the base TearDown, the reverse of the order SetUp built
        // things in.
        dao.reset();
        AccountServiceTest::TearDown();
    }
    QString recover(const QString& phone, const QString& cardId) {
        dao->RequestPassword(phone, cardId);
        return await(listener);
    }
    QString change(const QString& key, const QString& oldPassword, const QString& newPassword) {
        dao->RequestChangePasswordN(key, oldPassword, newPassword);
        return await(listener);
    }

    RecordingListener listener;
    std::unique_ptr<QXUserPasswordDAO> dao;
};

} // namespace

TEST_F(PasswordDAOTest, RecoverySendsPhoneAndIdentityNumberInClear) {
    EXPECT_EQ(recover(AccountService::kDemoPhone, AccountService::kDemoCardId), "success:succeed");
    const sd::Request& r = *service->lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, rest("password"));
    // cardid is sent before tel, whatever order the helper is asked about.
    EXPECT_EQ(headerOrder(r, {"tel", "cardid"}), QStringList({"cardid", "tel"}));
    EXPECT_EQ(r.header("cardid"), AccountService::kDemoCardId.toUtf8());
    EXPECT_EQ(r.header("tel"), AccountService::kDemoPhone.toUtf8());
    // The listener hears "begin" before the answer.
    EXPECT_EQ(listener.calls.first(), "begin");

    // A mismatched identity number or an unregistered phone still comes back as success, carrying
    // the service's message text.
    EXPECT_EQ(recover(AccountService::kDemoPhone, "110101199001010000"), "success:手机号码与身份证号码不匹配");
    EXPECT_EQ(recover("13911112222", "110101199001010000"), "success:该手机号码尚未注册");
}

TEST_F(PasswordDAOTest, ChangeSendsBothPasswordsEnciphered) {
    const QString key = demoSessionKey();
    EXPECT_EQ(change(key, AccountService::kDemoPassword, "new12345"), "success:succeed");
    const sd::Request& r = *service->lastRequest();
    EXPECT_EQ(r.method, "PUT");
    EXPECT_EQ(r.path, rest("cpassword"));
    // The headers go out as session_key, oldpassword, password.
    EXPECT_EQ(headerOrder(r, {"password", "oldpassword", "session_key"}), QStringList({"session_key", "oldpassword", "password"}));
    EXPECT_EQ(r.header("session_key"), key.toUtf8());
    // decipher reverses the encipherment, so both passwords can be read back and compared.
    EXPECT_EQ(decipher(r.header("oldpassword")), AccountService::kDemoPassword);
    EXPECT_EQ(decipher(r.header("password")), "new12345");
    EXPECT_EQ(account->passwordOf(AccountService::kDemoPhone), "new12345");

    EXPECT_EQ(change(key, "wrong", "x"), "success:原密码不正确");
    account->expireSessions();
    // After the sessions expire, the same key gets the expiry message, still reported as success.
    EXPECT_EQ(change(key, "new12345", "x"), "success:登录已过期，请重新登录");
}

TEST_F(PasswordDAOTest, ReplyForms) {
    struct Case { QByteArray reply; const char* answer; };
    const Case cases[] = {
        {"<response><result>succeed</result></response>", "success:succeed"},
        {"<anyroot><result>succeed</result><resultinfo>x</resultinfo></anyroot>", "success:succeed"},
        {"<response><result>passwordisnotright</result><resultinfo>原密码错误</resultinfo></response>", "success:原密码错误"},
        {"<response><result>sessionisold</result></response>", "success:<none>"},
        {"<response><resultinfo>x</resultinfo></response>", "success:<none>"},
        {"<html><body>Error</body>", "success:<none>"},
        {"not xml", "success:<none>"},
    };
    for (const Case& c : cases) {
        service->script("GET", rest("password"), sd::Reply::xml(c.reply), 1);
        EXPECT_EQ(recover("1", "2"), c.answer) << c.reply.toStdString();
        // Each round records exactly two calls: "begin" and the answer.
        EXPECT_EQ(listener.calls.size(), 2) << "one answer per reply";
        listener.calls.clear();
    }
    service->script("GET", rest("password"), sd::Reply::empty(), 1);
    EXPECT_EQ(recover("1", "2"), "failed:404");
}

TEST_F(PasswordDAOTest, PasswordsThatCannotBeEncipheredAreNeverSent) {
    pf::Strings::setOverride(AccountService::kCipherIvKey, "00");
    dao->RequestChangePasswordN("k", "old", "new");
    runUntilIdle();
    EXPECT_EQ(listener.calls, QStringList({"success:<none>"}));
    EXPECT_TRUE(service->requests().isEmpty());
}
