/*
 * Checks the purchase rules that need no screen by calling static helpers with fixed input and
 * comparing exact results. The rules covered are: reading typed yuan amounts into whole fen and
 * back, the length-prefixed record 22, the parameter arrays a customer yields for the payment
 * screen, the status line per prepay mode and request state, the wallet order built from a reply's
 * items, and the order number taken from an outside order string.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>
#include "PurchaseTestSupport.h"
#include "QXBuyElecTableViewCell.h"
#include "QXBuyViewController.h"
#include "QXBuyWapViewController.h"
#include "QXPurchaseAmount.h"
#include "QXPurchaseParameters.h"
#include "QXUserConsRela.h"
#include "QXWalletOrder.h"

TEST(PurchaseAmount, TypedAmountsAreReadExactlyIntoFen) {
    // Blanks anywhere are dropped, and up to two decimals are read exactly. So "1 2 3.4 5" gives
    // 12345, "123.4" gives 12340 and "0.29" gives 29. "16777217.01" must come out as 1677721701,
    // exact to the last fen.
    const struct { const char* text; qint64 fen; } good[] = {
        {"123.45", 12345}, {"123.4", 12340}, {"12", 1200}, {"1 2 3.4 5", 12345}, {"0.01", 1},
        {"0", 0}, {"16777217.01", 1677721701}, {"0.29", 29}, {" 7 ", 700},
    };
    for (const auto& c : good) EXPECT_EQ(QXPurchaseAmount::parseYuan(QString::fromUtf8(c.text)), c.fen) << c.text;
    // Each of these gives no value: empty or blank text, a third decimal, any sign, an exponent or
    // comma, a bare leading or trailing point, letters, and a ten-digit integer part.
    for (const char* bad : {"", " ", "12.345", "-5", "+5", "1e3", "12,50", ".5", "5.", "abc", "1234567890.00"})
        EXPECT_FALSE(QXPurchaseAmount::parseYuan(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(QXPurchaseAmount::yuanText(12345), QStringLiteral("123.45"));
    EXPECT_EQ(QXPurchaseAmount::yuanText(5), QStringLiteral("0.05"));
    // A trailing letter makes parseFen give no value at all rather than a partial 12.
    EXPECT_EQ(QXPurchaseAmount::parseFen(QStringLiteral("12x")), std::nullopt);
}

// The leading ten digits count the text after them plus one. "22|9942101|E114|0101234567|" is 27
// characters, so the field reads 0000000028.
TEST(PurchaseRecords, Record22CarriesItsLengthField) {
    const QString record = QXBuyViewController::Create22File(QStringLiteral("0101234567"), QStringLiteral("9942101"),
                                                            QStringLiteral("E114"));
    EXPECT_EQ(record, QStringLiteral("0000000028|22|9942101|E114|0101234567|"));
    EXPECT_EQ(record.mid(11).size() + 1, 28);
}

// With mode 04 and false, the array carries KGORGNO, the given phone and "00","00". With mode 03
// and true, it carries the first seven characters of ORGNO ("99420020301" gives "9942002"), an
// empty phone and "02","01". cardOnly keeps just the first two of these.
TEST(PurchaseParameters, ArrayOfACustomer) {
    QXUserConsRela prepaid;
    prepaid.setCONSNO(QStringLiteral("0101111111"));
    prepaid.setCONSNAME(QStringLiteral("赵六"));
    prepaid.setORGNO(QStringLiteral("9942101"));
    prepaid.setKGORGNO(QStringLiteral("994210101"));
    prepaid.setPREPAYMODE(QStringLiteral("04"));
    EXPECT_EQ(QXPurchaseParameters::create(prepaid, false, QStringLiteral("13800138000")),
              (QStringList{"0101111111", "994210101", "13800138000", "00", "00", "赵六"}));
    prepaid.setPREPAYMODE(QStringLiteral("03"));
    prepaid.setORGNO(QStringLiteral("99420020301"));
    EXPECT_EQ(QXPurchaseParameters::create(prepaid, true, {}), (QStringList{"0101111111", "9942002", "", "02", "01", "赵六"}));
    EXPECT_EQ(QXPurchaseParameters::cardOnly(prepaid), (QStringList{"0101111111", "9942002"}));
}

// The line depends on both codes together: mode 01 gives one line for state 03 and another for
// state support.
TEST(PurchaseCell, StatusLineByPrepayModeAndRequestState) {
    const struct { const char* mode; const char* state; const char* text; } rows[] = {
        {"01", "03", "可直接网上购电,购电后可以直接下发电费至用户电表。"},
        {"02", "01", "网上购电远程下发申请中。"},
        {"06", "notsupport", "暂不支持网上购电远程下发。"},
        {"01", "support", "可申请网上购电远程下发。"},
        {"05", "03", "可直接通过网上缴费或预存。"},
        {"03", "09", "需要具备手机写卡器方可网上购电。"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(QXBuyElecTableViewCell::supportText(QLatin1String(r.mode), QLatin1String(r.state)), QString::fromUtf8(r.text))
            << r.mode << "/" << r.state;
}

namespace {
// Makes items v0, v1 and so on, so each reply position can be recognized in the output.
QStringList orderItems(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i) items << QStringLiteral("v%1").arg(i);
    return items;
}
} // namespace

// Seventeen items are refused. With eighteen items, the signing text takes items 4 to 10, userType
// "1", then items 16 and 17, leaving out the emptied item 15.
TEST(WalletOrder, NeedsEighteenItemsAndSignsTenValues) {
    EXPECT_FALSE(QXWalletOrder::fromReplyItems(orderItems(17)));
    QStringList items = orderItems(18);
    items[15] = QString();
    items[9] = QStringLiteral("1 000");
    const auto order = QXWalletOrder::fromReplyItems(items);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->entries().size(), 15);
    EXPECT_EQ(order->value(QStringLiteral("userType")), QStringLiteral("1"));
    EXPECT_EQ(order->signingText(), QStringLiteral("v4|v5|v6|v7|v8|1 000|v10|1|v16|v17"));
    // The body: "data=" and the compact JSON without blanks, byte for byte, nothing encoded.
    const QByteArray body = QXWalletOrder::signingBody(order->signingText());
    // The blank in "1 000" is removed only in the signed body, which is the compact JSON under
    // "data=" with nothing percent-encoded.
    EXPECT_EQ(body, QByteArray(R"(data={"data":{"SIGNDATA":"v4|v5|v6|v7|v8|1000|v10|1|v16|v17"}})"));
    // The order string keeps the blank and ends with the signature.
    const QString order_ = order->orderString(QStringLiteral("SIG"));
    EXPECT_TRUE(order_.contains(QStringLiteral("orderAmount=1 000&")));
    EXPECT_TRUE(order_.endsWith(QStringLiteral("&signData=SIG")));
    // Fifteen ampersands join sixteen fields: the fifteen entries plus signData.
    EXPECT_EQ(order_.count(QLatin1Char('&')), 15);
}

TEST(OutsidePayment, OrderNumberOfAnOrderString) {
    // Surrounding quotes are stripped from the value.
    EXPECT_EQ(QXBuyWapViewController::outTradeNo(QStringLiteral("a=1&out_trade_no=\"QX1\"&b=2")), QStringLiteral("QX1"));
    EXPECT_EQ(QXBuyWapViewController::outTradeNo(QStringLiteral("out_trade_no=QX2")), QStringLiteral("QX2"));
    // Without the field the result is an empty string, not an error.
    EXPECT_EQ(QXBuyWapViewController::outTradeNo(QStringLiteral("a=1&b=2")), QString());
    // A first field whose value contains '=' does not win over the later well-formed out_trade_no.
    EXPECT_EQ(QXBuyWapViewController::outTradeNo(QStringLiteral("out_trade_no=a=b&out_trade_no=QX3")), QStringLiteral("QX3"));
}
