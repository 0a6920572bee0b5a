/*
 * Exercises the wallet service double directly, without any screens. The fixture signs the demo
 * account in and copies the session into the shared user entity. The tests check the logos and
 * agreement pages the double serves, and that bank lists depend on the business and card type
 * codes. They also check that binding a debit card needs empty validity values and the right SMS
 * code, and that a balance payment deducts the order amount in fen. Every request goes through the
 * base fixture's `call`, which gives nothing when no handler ran in time or the request failed.
 */
#include <QImage>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include "QuickBankModel.h"
#include "WalletTest.h"
#include "WalvexAddress.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexUserEntity.h"

namespace {

using B = WalvexBuildJsonString;
using W = sd::WalletService;

class WalletDoubleTest : public WalletTest {
protected:
    // Signs the demo account in; its session goes into the entity.
    QString signIn() {
        // Sealing the password issues its own querydata request first, so one sign-in costs two
        // requests.
        const auto reply = call(*B::getLoginJsonString(W::kDemoPhone, "", sealedPassword(W::kDemoLoginPassword)),
                                WalvexCatalogue::kLogin);
        // With no reply the session is empty, and the entity is overwritten anyway, so a failed
        // sign-in also wipes an earlier session; callers check isEmpty.
        const QString session = reply ? reply->value("SESSIONID").toString() : QString();
        WalvexUserEntity::Instance().SESSIONID = session;
        return session;
    }
    // Gives "-" when there is no reply, so a lost request never compares equal to a real code such
    // as "MCA00000".
    static QString repcd(const std::optional<QJsonObject>& reply) { return reply ? reply->value("repcd").toString() : "-"; }
    // GET through a plain network manager: status and body.
    QPair<int, QByteArray> get(const QString& url) {
        // A local manager gives the raw HTTP status and body, not the application's merged reply;
        // it lives only for this one call.
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
        // If the wait gives up, the reply is read unfinished and the missing status attribute
        // converts to 0.
        waitUntil([reply] { return reply->isFinished(); });
        const QPair<int, QByteArray> result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                            reply->readAll()};
        // Freed here, before its manager leaves scope at the end of the method.
        delete reply;
        return result;
    }
};

TEST_F(WalletDoubleTest, ServesBankLogosAndAgreementPages) {
    // The logo must decode as PNG and begin with the PNG signature; an unknown bank code gets 404.
    const auto logo = get(WalvexAddress::bankLogoUrl("102"));
    EXPECT_EQ(logo.first, 200);
    EXPECT_FALSE(QImage::fromData(logo.second, "PNG").isNull());
    EXPECT_TRUE(logo.second.startsWith("\x89PNG"));
    EXPECT_EQ(get(WalvexAddress::bankLogoUrl("999")).first, 404);
    // Each page path is appended to agreementBase(); streaming `page` into the expectation names
    // the page that failed.
    for (const char* page : {"zfpt/sjapp/373.jhtml", "zfpt/sjapp/372.jhtml"}) {
        const auto html = get(WalvexAddress::agreementBase() + page);
        EXPECT_EQ(html.first, 200) << page;
        EXPECT_TRUE(html.second.contains("协议")) << page;
    }
}

TEST_F(WalletDoubleTest, BankListsDifferByBusinessAndCardType) {
    const QString placeholder = WalvexAddress::sessionPlaceholder();
    // The three requests share the placeholder session and vary one argument each: business "01"
    // against "08" under card type "130001", and card type "130001" against "130002" under "01".
    const auto bind = call(B::getBankLogoMsgJsonString(placeholder, "01", "130001"), WalvexCatalogue::kBankList);
    const auto pay = call(B::getBankLogoMsgJsonString(placeholder, "08", "130001"), WalvexCatalogue::kBankList);
    const auto credit = call(B::getBankLogoMsgJsonString(placeholder, "01", "130002"), WalvexCatalogue::kBankList);
    ASSERT_TRUE(bind && pay && credit);
    // The binding list must be strictly longer than the payment list; the credit list must be
    // non-empty and differ from the debit one.
    EXPECT_GT(bind->value("REC").toArray().size(), pay->value("REC").toArray().size());
    EXPECT_FALSE(credit->value("REC").toArray().isEmpty());
    EXPECT_NE(bind->value("REC"), credit->value("REC"));
    // Business "06" is answered with code MCA00099 rather than a list.
    EXPECT_EQ(repcd(call(B::getBankLogoMsgJsonString(placeholder, "06", "130001"), WalvexCatalogue::kBankList)), "MCA00099");
}

TEST_F(WalletDoubleTest, BindingADebitCardAddsItToTheBoundCards) {
    const QString session = signIn();
    ASSERT_FALSE(session.isEmpty());
    const auto before = QuickBankModel::listFrom(
        call(B::getBindBankMsgJsonString(session, "06"), WalvexCatalogue::kBoundCards)->value("REC"));
    // The demo account starts with two bound cards; the later counts of 3 and then 2 rely on this.
    ASSERT_EQ(before.size(), 2);

    const QString cardNo = "6217001234567890123";
    // The card-number lookup must report BNK_NM "0105" for this number.
    const auto type = call(B::checkMsgJsonString(session, cardNo), WalvexCatalogue::kCardTypeByNo);
    EXPECT_EQ(type->value("BNK_NM"), "0105");
    // A code goes to the phone with usage "8" before any binding attempt; the attempts below then
    // use W::kSmsCode.
    ASSERT_EQ(repcd(call(B::checkMessageCodeWithUserID("13700000000", "8", session), WalvexCatalogue::kSendCode)),
              "MCA00000");
    // A debit card is sent with empty validity and verification values; wrong ones are refused.
    EXPECT_EQ(repcd(call(B::addQuickBankCardWithBankNo("105", cardNo, "13700000000", "130001", "", "123", W::kSmsCode,
                                                        session, W::kDemoName, W::kDemoCertNo),
                         WalvexCatalogue::kBindQuickCard)),
              "MCA30004");
    // With the validity values empty but a wrong code "000000", the reply is MCA10004.
    EXPECT_EQ(repcd(call(B::addQuickBankCardWithBankNo("105", cardNo, "13700000000", "130001", "", "", "000000", session,
                                                        W::kDemoName, W::kDemoCertNo),
                         WalvexCatalogue::kBindQuickCard)),
              "MCA10004");
    // Only empty validity values together with the demo code succeed.
    EXPECT_EQ(repcd(call(B::addQuickBankCardWithBankNo("105", cardNo, "13700000000", "130001", "", "", W::kSmsCode,
                                                        session, W::kDemoName, W::kDemoCertNo),
                         WalvexCatalogue::kBindQuickCard)),
              "MCA00000");
    const auto after = QuickBankModel::listFrom(
        call(B::getBindBankMsgJsonString(session, "06"), WalvexCatalogue::kBoundCards)->value("REC"));
    // The new card is appended at index 2, and its last four digits "0123" come from the card
    // number ending in ...0123.
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[2].CRDNOLAST, "0123");
    EXPECT_EQ(after[2].kindText(), "储蓄卡");
    EXPECT_EQ(repcd(call(B::delCardWithCardID(after[2].BIND_CRD_ID, session), WalvexCatalogue::kDeleteCard)), "MCA00000");
    // After the delete, the double's own state is read directly instead of through another
    // request, and holds two cards again.
    EXPECT_EQ(wallet->boundCardIds(W::kDemoPhone).size(), 2);
}

TEST_F(WalletDoubleTest, BalancePaymentTakesTheOrderAmountInFen) {
    // The order is made from a query string; the amount of 12345 fen comes back as the string
    // PAYAMOUNT "12345", and the reply has no AUTHBINDFLAG.
    const auto order = call(B::getOrderWithLDTStr("ORDERAMOUNT=12345&GOODS=电费"), WalvexCatalogue::kToPay);
    ASSERT_EQ(repcd(order), "MCA00000");
    EXPECT_EQ(order->value("PAYAMOUNT"), "12345");
    EXPECT_FALSE(order->contains("AUTHBINDFLAG"));
    const QString session = signIn();
    // The code is requested with an empty phone and usage "9", for the session just signed in.
    ASSERT_EQ(repcd(call(B::checkMessageCodeWithUserID("", "9", session), WalvexCatalogue::kSendCode)), "MCA00000");
    const QString ordNo = order->value("ORDNO").toString();
    // A wrong pay password, sealed the same way, is refused with MCA10001 before the real one is
    // tried.
    EXPECT_EQ(repcd(call(*B::getAccountPayJsonString(session, ordNo, sealedPassword("654321"), W::kSmsCode),
                         WalvexCatalogue::kOrderPay)),
              "MCA10001");
    const auto paid = call(*B::getAccountPayJsonString(session, ordNo, sealedPassword(W::kDemoPayPassword), W::kSmsCode),
                           WalvexCatalogue::kOrderPay);
    ASSERT_EQ(repcd(paid), "MCA00000");
    EXPECT_EQ(paid->value("ORDERSTATUS"), "02");
    // The balance drops by exactly 12345 fen, that is 123.45 yuan, and the order status becomes
    // "02".
    EXPECT_EQ(wallet->balanceFen(W::kDemoPhone), W::kDemoBalanceFen - 12345);
    // Once the session is gone the service says so.
    wallet->expireSessions();
    // The old session now gets MCA00002 from the user-info query.
    EXPECT_EQ(repcd(call(B::getUpdateAccountMsgJsonString(session), WalvexCatalogue::kQueryUserInfo)), "MCA00002");
}

} // namespace
