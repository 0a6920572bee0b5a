/*
 * Tests for QXCardWritingExchange. Each test sends one record under a screen policy and checks
 * either the reply items or the Stop reason. The helper parents the exchange to a QObject on its
 * own stack, so the exchange is destroyed when the helper returns. It spins the event loop until
 * one of the two callbacks has fired. The cases cover the record's length field, how each policy
 * treats a busy card service, and empty or unanswered getwritecard replies.
 */
#include "CardWritingService.h"
#include "PurchaseTestSupport.h"
#include "QXCardWritingExchange.h"
#include "QXRequestFileCreator.h"

namespace {

class CardWritingExchange : public PurchaseTest {
protected:
    // Either callback sets done; whether items or stop is filled tells which callback fired.
    struct Outcome {
        bool done = false;
        QStringList items;
        std::optional<QXCardWritingExchange::Stop> stop;
    };
    Outcome exchange(QXCardWritingExchange::Policy policy, const QString& record) {
        // The callbacks capture out by reference, so they must fire before this frame ends;
        // runUntil below waits for that.
        QObject owner;
        auto* ex = new QXCardWritingExchange(policy, &owner);
        Outcome out;
        ex->send(
            record, sessionKey, [&](const QStringList& items) { out.items = items, out.done = true; },
            [&](QXCardWritingExchange::Stop s) { out.stop = s, out.done = true; });
        // If the wait gives up, the test fails, and out comes back with done false and neither
        // items nor stop set.
        EXPECT_TRUE(runUntil([&] { return out.done; }));
        return out;
    }
};

} // namespace

TEST_F(CardWritingExchange, TheServiceReadsRecordsByTheirLengthField) {
    const auto ok = exchange(QXCardWritingExchange::purchaseScreenPolicy(),
                             QXRequestFileCreator::withLengthField(QStringLiteral("22|9942101|E114|0101234567|")));
    EXPECT_EQ(ok.items, (QStringList{"0", "0"}));
    // The length field 0000000099 does not match the length of what follows. The reply then starts
    // with "-1" and carries the format error text at index 2.
    const auto bad = exchange(QXCardWritingExchange::purchaseScreenPolicy(), QStringLiteral("0000000099|22|9942101|E114|0101234567|"));
    EXPECT_EQ(bad.items.value(0), QStringLiteral("-1"));
    EXPECT_EQ(bad.items.value(2), QStringLiteral("记录格式错误"));
}

TEST_F(CardWritingExchange, BusyStopsThePaymentScreensPollsButNotThePurchaseScreens) {
    // The same busy state gives Busy under the payment policy, while the purchase policy keeps
    // polling until its attempts give Exhausted.
    cards->setBusy(true);
    const QString record = QXRequestFileCreator::withLengthField(QStringLiteral("22|9942101|E114|0101234567|"));
    const auto payment = exchange(QXCardWritingExchange::paymentScreenPolicy(), record);
    EXPECT_EQ(payment.stop, QXCardWritingExchange::Stop::Busy);
    const auto purchase = exchange(QXCardWritingExchange::purchaseScreenPolicy(), record);
    EXPECT_EQ(purchase.stop, QXCardWritingExchange::Stop::Exhausted);
}

TEST_F(CardWritingExchange, EmptyRequestIdAndTimeOutStopTheExchange) {
    // The last argument is 1, so only the next getwritecard request gets this reply; the record
    // content does not matter here.
    service->script("POST", QStringLiteral("/appv2/services/rest/getwritecard"), sd::Reply::empty(), 1);
    EXPECT_EQ(exchange(QXCardWritingExchange::paymentScreenPolicy(), QStringLiteral("x")).stop,
              QXCardWritingExchange::Stop::EmptyReply);
    service->script("POST", QStringLiteral("/appv2/services/rest/getwritecard"), sd::Reply::noAnswer(), 1);
    EXPECT_EQ(exchange(QXCardWritingExchange::paymentScreenPolicy(), QStringLiteral("x")).stop,
              QXCardWritingExchange::Stop::Transport);
    closeAlerts();
}
