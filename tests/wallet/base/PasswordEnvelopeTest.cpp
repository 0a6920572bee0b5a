/*
 * Checks the sealed password envelope end to end against the wallet service double. login accepts
 * a password sealed by sealedPassword. seal builds envelopes by hand from a chosen key and time
 * string, so the service can be shown refusing ones not made with its own key and issued time. The
 * last test runs a registration whose two passwords are each sealed and checks that the service
 * stores the login password it opened.
 */
#include "PasswordEncryption.h"
#include "WalletTest.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexUserEntity.h"

namespace {

using B = WalvexBuildJsonString;

class PasswordEnvelopeTest : public WalletTest {
protected:
    std::optional<QJsonObject> login(const QString& sealed) {
        return call(*B::getLoginJsonString(sd::WalletService::kDemoPhone, "", sealed), WalvexCatalogue::kLogin);
    }
    static QString seal(const QString& modulus, const QString& time, const QString& password) {
        // The Latin-1 copies stay alive for the whole function because keys and the encrypt call
        // hold only their raw pointers.
        const QByteArray m = modulus.toLatin1(), t = time.toLatin1(), p = password.toLatin1();
        kb::PlatformKeys keys{};
        keys.application = m.constData();
        kb::SecureBuffer out;
        // Any error code gives an empty envelope.
        if (kb::encryptPasswordByType(92, keys, &out, p.constData(), t.constData()) != kb::kNoError) return {};
        return QString::fromLatin1(out.c_str());
    }
};

TEST_F(PasswordEnvelopeTest, LoginWithTheSealedPasswordOpensASession) {
    const auto reply = login(sealedPassword(sd::WalletService::kDemoLoginPassword));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->value("repcd"), "MCA00000");
    EXPECT_EQ(reply->value("SESSIONID").toString(), wallet->sessionOf(sd::WalletService::kDemoPhone));
    EXPECT_EQ(reply->value("MBLNO"), sd::WalletService::kDemoPhone);
    // The reply's DRW_BAL goes through setDrwBalFen, which leaves the demo balance as the
    // two-decimal string 520.80.
    WalvexUserEntity::Instance().setDrwBalFen(reply->value("DRW_BAL"));
    EXPECT_EQ(WalvexUserEntity::Instance().drwBal, "520.80");
}

TEST_F(PasswordEnvelopeTest, TheServiceRefusesWrongPasswordsAndEnvelopesNotMadeForIt) {
    const auto wrong = login(sealedPassword("wallet89"));
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->value("repcd"), "MCA10001");

    // The key request supplies PUB_KEY, the modulus to seal under, and SYS_DATA, the time string
    // the service issued.
    const auto keys = call(B::getServicerTimeJsonString(), WalvexCatalogue::kQueryData);
    ASSERT_TRUE(keys);
    const QString modulus = keys->value("PUB_KEY").toString();
    // A time string the service never issued.
    EXPECT_EQ(login(seal(modulus, "20200101000000", sd::WalletService::kDemoLoginPassword))->value("repcd"), "MCA10001");
    // Another service's key.
    sd::ServiceDouble other;
    // A second service double has its own modulus; an envelope sealed under it is refused even
    // when it carries the issued time string.
    sd::WalletService* stranger = sd::installWalletService(other);
    EXPECT_EQ(login(seal(stranger->modulusHex(), keys->value("SYS_DATA").toString(), sd::WalletService::kDemoLoginPassword))
                  ->value("repcd"),
              "MCA10001");
    // Not an envelope at all.
    EXPECT_FALSE(wallet->openPassword("bm54YRNkEAIateIzd5Nj"));
    EXPECT_FALSE(wallet->openPassword(""));
    // The good one opens to the password itself.
    EXPECT_EQ(wallet->openPassword(seal(modulus, keys->value("SYS_DATA").toString(), "pa:ss")), QByteArray("pa:ss"));
}

// sealedPassword is called once for each password, and the service must open the login one back to
// its plain text.
TEST_F(PasswordEnvelopeTest, RegistrationSendsTwoPasswordsEachUnderItsOwnTimeString) {
    const QString phone = "13900000001";
    ASSERT_EQ(call(B::registerMessageCodeWithMblno(phone, "1", ""), WalvexCatalogue::kSendCodeNoSession)->value("repcd"),
              "MCA00000");
    ASSERT_EQ(call(B::getRegisterPhoneCodeJsonString(phone, "1", sd::WalletService::kSmsCode, ""),
                   WalvexCatalogue::kCheckCodeNoSession)
                  ->value("repcd"),
              "MCA00000");
    const QString login = sealedPassword("abc12345");
    const QString pay = sealedPassword("135790");
    const auto params = B::getRegisterJsonString(phone, "", login, pay, "李四", "440306198508151233", "");
    ASSERT_TRUE(params);
    EXPECT_EQ(call(*params, WalvexCatalogue::kRegister)->value("repcd"), "MCA00000");
    EXPECT_EQ(wallet->loginPasswordOf(phone), "abc12345");
}

} // namespace
