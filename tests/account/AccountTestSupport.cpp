/*
 * Shared fixture for the account tests. Each test gets a reset app and a ServiceDouble on a
 * loopback port with the account service installed. Helpers wait for a listener's answer, list
 * request header order, cipher bodies with the account service's key and IV, sign the demo account
 * in, and query the SQLite file directly.
 */
#include "AccountTestSupport.h"
#include "../data/SqliteCli.h"
#include "AppDelegate.h"
#include "QXDBHelper.h"
#include "QXQxUserDAO.h"
#include "ServiceCipher.h"
#include "Strings.h"

// Skips every "begin" entry and returns the first other entry, so a listener that has only begun
// yields an empty string.
QString RecordingListener::answer() const {
    for (const QString& c : calls)
        if (c != QLatin1String("begin")) return c;
    return {};
}

void AccountServiceTest::SetUp() {
    QxTest::SetUp();
    // The app is reset here and again in TearDown, so each test starts and ends with no app state
    // left over.
    AppDelegate::resetApp();
    service = std::make_unique<sd::ServiceDouble>();
    // Port 0 lets the system choose a free port.
    ASSERT_TRUE(service->listen(0));
    account = sd::installAccountService(*service);
    useDeploymentStrings(*service);
}

void AccountServiceTest::TearDown() {
    // Queued work runs while the double still exists, before it is destroyed.
    runUntilIdle();
    service.reset();
    AppDelegate::resetApp();
    QxTest::TearDown();
}

QString AccountServiceTest::await(RecordingListener& listener) {
    const qsizetype before = listener.calls.size();
    // Only an entry added after the call counts, and a new "begin" keeps the wait going.
    EXPECT_TRUE(waitUntil([&] {
        return listener.calls.size() > before && listener.calls.last() != QLatin1String("begin");
    })) << "no answer";
    // On a timeout the last entry is returned, which may be an older answer or a "begin".
    return listener.calls.isEmpty() ? QString() : listener.calls.last();
}

QStringList AccountServiceTest::headerOrder(const sd::Request& request, const QStringList& names) {
    QStringList out;
    for (const auto& h : request.headers)
        if (names.contains(QString::fromLatin1(h.first))) out << QString::fromLatin1(h.first);
    return out;
}

QString AccountServiceTest::decipher(const QByteArray& base64Text) const {
    const auto plain = sd::ServiceCipher::decryptBase64(account->cipherKey(), account->cipherIv(), base64Text);
    // A failed decryption gives a marker text instead of an empty string, so a mismatch reads
    // clearly in the failure output.
    return plain ? QString::fromUtf8(*plain) : QStringLiteral("<undecipherable>");
}

QByteArray AccountServiceTest::encipher(const QByteArray& plain) const {
    // A failed encryption gives an empty byte array.
    return sd::ServiceCipher::encryptToBase64(account->cipherKey(), account->cipherIv(), plain).value_or(QByteArray());
}

QString AccountServiceTest::demoSessionKey() {
    QXQxUserDAO dao;
    RecordingListener listener;
    dao.setDelegate(&listener);
    QXQxUser user;
    user.setUSER_PHONE(sd::AccountService::kDemoPhone);
    user.setUSER_PASSWORD(sd::AccountService::kDemoPassword);
    dao.RequestQXUserN(user);
    // A sign-in answer is expected as four '|'-separated fields with the session key fourth.
    // value(3) yields an empty string when fewer fields arrive.
    const QStringList fields = await(listener).split(QLatin1Char('|'));
    EXPECT_EQ(fields.size(), 4);
    return fields.value(3);
}

void AccountServiceTest::storeDemoAccount() {
    QXQxUserDAO dao;
    QXQxUser user;
    user.setUSER_PHONE(sd::AccountService::kDemoPhone);
    // Only the phone is set; the test stops if the insert fails.
    ASSERT_TRUE(dao.insertObject(user));
}

QStringList AccountServiceTest::sql(const QString& statement) const {
    return sqliteCli(QXDBHelper::getDatabasePath(), statement);
}
