/*
 * Checks that the service double refuses what a client must not get through, whatever the client
 * sends: a quick-pay code used with a card it was not issued for, and a second charge of an order.
 * Every request goes through the fixture's ask(), which returns an optional reply. The helpers
 * build the pieces of a payment. code() fetches an SMS transaction id for one card, and
 * payPassword() fetches the service's key and time to seal the demo pay password. Both tests
 * provoke a repeated payment on purpose, so each one clears expectNoRepeatedPayment at its end.
 */
#include "PasswordEncryption.h"
#include "PayTest.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexUserEntity.h"

namespace {

// The double as the service: what it refuses whatever a client does.
class WalletPayDoubleTest : public PayTest {
protected:
    // Returns "(none)" when no parameters were built or no reply came back, so a failed
    // expectation shows that text instead of an empty code. Otherwise it returns the reply's repcd
    // result code.
    QString repcd(const std::optional<WalvexParams>& params, const char* path) {
        const auto reply = params ? ask(*params, path) : std::nullopt;
        return reply ? reply->value("repcd").toString() : QStringLiteral("(none)");
    }
    // Requests a quick-pay code tied to the given card for the current session and order. It
    // returns the TXNID the service issued, or an empty string when there was no reply.
    QString code(const QString& card) {
        const auto reply = ask(WalvexBuildJsonString::sendCapMsgWith(session(), order(), card, "5"), WalvexCatalogue::kSendCode);
        return reply ? reply->value("TXNID").toString() : QString();
    }
    static QString session() { return *WalvexUserEntity::Instance().SESSIONID; }
    static QString order() { return WalvexUserEntity::Instance().ordNo; }
    QString payPassword() {
        // Each call asks the service again, so every payment request is sealed with a fresh
        // PUB_KEY and SYS_DATA pair from the reply.
        const auto keys = ask(WalvexBuildJsonString::getServicerTimeJsonString(), WalvexCatalogue::kQueryData);
        return sealed(keys->value("PUB_KEY").toString(), keys->value("SYS_DATA").toString());
    }
    static QString sealed(const QString& modulus, const QString& time);
};

QString WalletPayDoubleTest::sealed(const QString& modulus, const QString& time) {
    // The byte arrays must outlive the encryption call, because platform.application and the last
    // argument point into their data.
    const QByteArray m = modulus.toLatin1(), t = time.toLatin1();
    kb::PlatformKeys platform{};
    platform.application = m.constData();
    kb::SecureBuffer out;
    // Any error code from the encryption gives an empty password rather than a partial one.
    if (kb::encryptPasswordByType(92, platform, &out, sd::WalletService::kDemoPayPassword, t.constData()) != kb::kNoError)
        return {};
    return QString::fromLatin1(out.c_str());
}

// Trace: the code issued for C0001 is refused on C0002 and nothing is charged. It is then accepted
// once on C0001. A third attempt is refused as already paid, the charge count stays at 1, and the
// wallet records one repeated attempt.
TEST_F(WalletPayDoubleTest, QuickPayCodeIsGoodOnlyForItsCardAndAnOrderIsChargedOnce) {
    makeOrder();
    ASSERT_FALSE(signInDemo().isEmpty());
    const QString txn = code("C0001");
    ASSERT_FALSE(txn.isEmpty());
    // The request is rebuilt on each call, so every attempt reuses the same txn but gets a newly
    // sealed password.
    auto quick = [&](const QString& card) {
        return repcd(WalvexBuildJsonString::getQuickCardPayJsonString(session(), order(), payPassword(),
                                                                      sd::WalletService::kSmsCode, card, txn),
                     WalvexCatalogue::kQuickPay);
    };
    EXPECT_EQ(quick("C0002"), "MCA10004"); // another card's code
    EXPECT_EQ(wallet->chargesOf(order()), 0);
    EXPECT_EQ(quick("C0001"), "MCA00000");
    EXPECT_EQ(wallet->chargesOf(order()), 1);
    EXPECT_EQ(quick("C0001"), "MCA20004"); // paid already
    EXPECT_EQ(wallet->chargesOf(order()), 1);
    EXPECT_EQ(wallet->repeatedPayments(), 1);
    expectNoRepeatedPayment = false;
}

TEST_F(WalletPayDoubleTest, ProcessingOrderIsChargedAndNotPaidAgain) {
    makeOrder();
    ASSERT_FALSE(signInDemo().isEmpty());
    // An SMS code is requested first, because account payment is sent with
    // sd::WalletService::kSmsCode.
    ask(WalvexBuildJsonString::checkMessageCodeWithUserID(sd::WalletService::kDemoPhone, "9", session()),
        WalvexCatalogue::kSendCode);
    // Makes the double answer the payment with order status "04", which this test checks in the
    // first reply.
    wallet->setPayOutcome("04");
    auto pay = [&] {
        return ask(*WalvexBuildJsonString::getAccountPayJsonString(session(), order(), payPassword(),
                                                                  sd::WalletService::kSmsCode),
                   WalvexCatalogue::kOrderPay);
    };
    const auto first = pay();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value("ORDERSTATUS").toString(), "04");
    EXPECT_EQ(first->value("DLBORDERNO").toString(), order());
    // The balance is already debited while the order reports "04": 52080 fen less 1234 leaves
    // 50846.
    EXPECT_EQ(wallet->balanceFen(sd::WalletService::kDemoPhone), 52080 - 1234);
    // Paying the same order again is refused as already paid. No order ends up with more than one
    // charge.
    EXPECT_EQ(pay()->value("repcd").toString(), "MCA20004");
    EXPECT_EQ(wallet->mostChargesOfAnyOrder(), 1);
    expectNoRepeatedPayment = false;
}

} // namespace
