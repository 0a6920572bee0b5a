/*
 * Feeds XML replies to the balance parser, the month-history parser and its second form, and
 * checks the lists they build and the values they return for broken, partial or refused replies. A
 * list's size() counts the result word as one entry, then the header record (the balance record or
 * the consumer number), then one entry per reading or month, so the size alone shows how far
 * parsing got. QXConsElectricParser and the second form's ParseV1 give a balance record with
 * readings. Parse on either history parser gives month rows, and only the first form copies the
 * remainder block and the clock moment onto each month. Real-time start and result replies come
 * back as strings or string lists with fixed fallback values.
 */
#include "QXConsElectricParser.h"
#include "QXConsReadHisDAO.h"
#include "QXHisReadParser.h"
#include "QXHisReadParserNew.h"
#include "QxTest.h"

namespace {

// Balance reply whose first meter has three differently named children, followed by a second
// meter; the size of 5 (result, balance record and three readings) shows that the second meter
// adds no reading.
const QByteArray kBalanceReply = R"(<?xml version="1.0" encoding="UTF-8"?>
<response>
  <result>succeed</result>
  <consno>0101234567</consno>
  <remand><money>128.60</money><thedate>20260614120000</thedate></remand>
  <meter>
    <read><thedate>20260609</thedate><total>6120.50</total><read1>9.9</read1><read2>2100.10</read2><read3>1530.20</read3><read4>2490.20</read4></read>
    <day><thedate>20260610</thedate><total>6128.00</total></day>
    <x><thedate>20260611</thedate><total></total><read2>2104.00</read2><read3>1532.00</read3><read4>2492.00</read4></x>
  </meter>
  <meter><read><thedate>20990101</thedate></read></meter>
</response>)";

// Month reply whose remand block carries a meter number, a date and money; the first month fills
// every field, the other two leave most out, and all three use different element names.
const QByteArray kMonthReply = R"(<response>
  <result>succeed</result>
  <consno>0101234567</consno>
  <remand><meterno>3300012345678</meterno><thedate>20260614</thedate><money>86.35</money></remand>
  <meter>
    <month><thedate>202603</thedate><total>150</total><read1>50</read1><read2>60</read2><read3>40</read3>
      <read_ladder1>0</read_ladder1><read_ladder2>0</read_ladder2><noladder_totalmoney>72.32</noladder_totalmoney>
      <money_read1>27.92</money_read1><money_read2>29.30</money_read2><money_read3>11.53</money_read3>
      <moneyladder1>0.00</moneyladder1><moneyladder2>0.00</moneyladder2><price_read1>0.5583</price_read1>
      <price_read2>0.4883</price_read2><price_read3>0.2883</price_read3><price_ladder1>0.0500</price_ladder1>
      <price_ladder2>0.3000</price_ladder2></month>
    <m><thedate>202604</thedate><total>260</total><read_ladder1>80</read_ladder1></m>
    <anything><thedate>202605</thedate><total></total></anything>
  </meter>
</response>)";

// Wraps a fragment in a response root without an XML declaration; the succeed cases below show the
// parsers accept that form.
QByteArray reply(const QByteArray& inner) { return "<response>" + inner + "</response>"; }

} // namespace

class ReplyParsersTest : public QxTest {};

// --- balance replies ---------------------------------------------------------------

TEST_F(ReplyParsersTest, BalanceReplyGivesBalanceAndReadingsInOrder) {
    const QXConsElectricList list = QXConsElectricParser().Parse(kBalanceReply);
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list.result, QStringLiteral("succeed"));
    const QXConsElectric& e = *list.electric;
    // Parsed balance records carry row id 0 and a null UPDATE_DATE, unlike the history parser,
    // which stamps every month with the clock.
    EXPECT_EQ(e.GetRowId(), 0);
    EXPECT_EQ(e.CONS_NO(), QStringLiteral("0101234567"));
    EXPECT_EQ(e.REMAINING_RMB(), QStringLiteral("128.60"));
    EXPECT_EQ(e.REMAINING_DATE(), QStringLiteral("20260614120000"));
    EXPECT_TRUE(e.UPDATE_DATE().isNull());
    EXPECT_TRUE(e.ELECTRIC_DAY().isNull());

    // Readings keep reply order, and each repeats the consumer number.
    const QXConsReadElectric& r = list.reads[0];
    EXPECT_EQ(r.CONS_NO(), QStringLiteral("0101234567"));
    EXPECT_EQ(r.READ_DATE(), QStringLiteral("20260609"));
    EXPECT_EQ(r.READ_TXT(), QStringLiteral("6120.50"));
    EXPECT_EQ(r.READ_TXT_F(), QStringLiteral("2100.10")); // read2: peak
    EXPECT_EQ(r.READ_TXT_P(), QStringLiteral("2490.20")); // read4: flat
    EXPECT_EQ(r.READ_TXT_G(), QStringLiteral("1530.20")); // read3: valley
    EXPECT_EQ(r.READ_TXT_J(), QStringLiteral(""));        // never read, even when sent
    EXPECT_FALSE(r.READ_TXT_J().isNull());
    // Fields the reply has no element for stay null, which is how a missing child differs from an
    // empty one.
    EXPECT_TRUE(r.SUM_ELECTRIC().isNull());
    EXPECT_TRUE(r.H_READ_TXT().isNull());

    EXPECT_EQ(list.reads[1].READ_DATE(), QStringLiteral("20260610"));
    EXPECT_TRUE(list.reads[1].READ_TXT_F().isNull()); // missing child
    EXPECT_EQ(list.reads[2].READ_TXT(), QStringLiteral(""));
    EXPECT_FALSE(list.reads[2].READ_TXT().isNull()); // empty element: empty text
}

TEST_F(ReplyParsersTest, BalanceReplyLayouts) {
    QXConsElectricParser p;
    // Without a remand block the balance record still comes back, with null money and a null date.
    const auto noRemand = p.Parse(reply("<result>succeed</result><a><consno>0101234567</consno></a><meter/>"));
    ASSERT_EQ(noRemand.size(), 2);
    EXPECT_EQ(noRemand.electric->CONS_NO(), QStringLiteral("0101234567")); // "//consno": anywhere
    EXPECT_TRUE(noRemand.electric->REMAINING_RMB().isNull());
    EXPECT_TRUE(noRemand.electric->REMAINING_DATE().isNull());
    // An empty meter element and no meter at all both give result plus balance: size 2.
    EXPECT_EQ(p.Parse(reply("<result>succeed</result><consno>1</consno>")).size(), 2);

    // Any result other than succeed keeps only the word: size 1 and no balance record.
    const auto word = p.Parse(reply("<result>sessionisold</result><consno>1</consno>"));
    EXPECT_EQ(word.size(), 1);
    EXPECT_EQ(word.result, QStringLiteral("sessionisold"));
    EXPECT_FALSE(word.electric);

    EXPECT_TRUE(p.Parse(reply("<x><result>succeed</result></x><consno>1</consno>")).isEmpty()); // nested result
    EXPECT_TRUE(p.Parse("not xml at all").isEmpty());
    EXPECT_TRUE(p.Parse(QByteArray()).isEmpty());
    // No result, or a succeed reply without a consumer number, gives an empty list rather than a
    // partial one.
    EXPECT_TRUE(p.Parse(reply("<consno>1</consno>")).isEmpty());
    EXPECT_TRUE(p.Parse(reply("<result>succeed</result><meter><r><total>1</total></r></meter>")).isEmpty());
    EXPECT_TRUE(p.Parse(reply("<result>Succeed</result><consno>1</consno>")).size() == 1); // exact case
}

TEST_F(ReplyParsersTest, RealTimeStartAndResultReplies) {
    QXConsElectricParser p;
    // A succeed reply returns the acctid text as the task id.
    EXPECT_EQ(p.PaserRequestTaskId(reply("<result>succeed</result><acctid>920260615100000</acctid>")),
              QStringLiteral("920260615100000"));
    // Failures come back as negative codes in strings: -1 for unreadable XML, -2 for no result, -3
    // for a result other than succeed, -4 for succeed without acctid.
    EXPECT_EQ(p.PaserRequestTaskId("<broken"), QStringLiteral("-1"));
    EXPECT_EQ(p.PaserRequestTaskId(reply("<acctid>1</acctid>")), QStringLiteral("-2"));
    EXPECT_EQ(p.PaserRequestTaskId(reply("<result>sessionisold</result><acctid>1</acctid>")), QStringLiteral("-3"));
    EXPECT_EQ(p.PaserRequestTaskId(reply("<result>succeed</result>")), QStringLiteral("-4"));

    // The remand block may sit below another element; its consno, status, money and acct_id come
    // back in that order.
    const QByteArray done = reply("<result>succeed</result><x><remand><consno>0101234567</consno><status>02</status>"
                                  "<money>-12.50</money><acct_id>9202606151000000001</acct_id></remand></x>");
    EXPECT_EQ(p.ParserRequestResult(done),
              QStringList({"0101234567", "02", "-12.50", "9202606151000000001"}));
    const QByteArray noMoney = reply("<result>succeed</result><remand><consno>1</consno><status>01</status>"
                                     "<acct_id>9</acct_id></remand>");
    // Missing money becomes "-1" in the list, while realResult reports money as unset.
    EXPECT_EQ(p.ParserRequestResult(noMoney), QStringList({"1", "01", "-1", "9"}));
    EXPECT_FALSE(p.realResult(noMoney)->money);
    // No remand, a result other than succeed, unreadable XML or a remand without consno each give
    // an empty list.
    EXPECT_TRUE(p.ParserRequestResult(reply("<result>succeed</result>")).isEmpty());
    EXPECT_TRUE(p.ParserRequestResult(reply("<result>error</result><remand/>")).isEmpty());
    EXPECT_TRUE(p.ParserRequestResult("]]>").isEmpty());
    EXPECT_TRUE(p.ParserRequestResult(reply("<result>succeed</result><remand><status>02</status></remand>")).isEmpty());
}

// --- month history replies (home page) -------------------------------------------------

TEST_F(ReplyParsersTest, MonthHistoryReplyCarriesTheRemainderOnEveryMonth) {
    const QXHisMonthList list = QXHisReadParser().Parse(kMonthReply);
    // Five entries: result, consumer number and three months, whatever the month elements are
    // named.
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list.consNo, QStringLiteral("0101234567"));
    // Every month gets the clock's current moment as UPDATE_DATE and the same three remand fields.
    const QString now = clock().now().toString(QStringLiteral("yyyyMMddHHmmss"));
    for (const QXHisMeterRead& m : list.months) {
        EXPECT_EQ(m.CONS_NO(), QStringLiteral("0101234567"));
        EXPECT_EQ(m.remand_meterno(), QStringLiteral("3300012345678"));
        EXPECT_EQ(m.remand_thedate(), QStringLiteral("20260614"));
        EXPECT_EQ(m.remand_money(), QStringLiteral("86.35"));
        EXPECT_EQ(m.UPDATE_DATE(), now);
        EXPECT_EQ(m.GetRowId(), 0);
    }
    const QXHisMeterRead& march = list.months[0];
    // values() follows this order: consumer number, month, total, three reads, two ladders,
    // no-ladder total, three read amounts, two ladder amounts, three read prices, two ladder
    // prices.
    const QStringList expected = {"0101234567", "202603", "150", "50", "60", "40", "0", "0", "72.32", "27.92",
                                  "29.30", "11.53", "0.00", "0.00", "0.5583", "0.4883", "0.2883", "0.0500", "0.3000"};
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(march.values()[std::size_t(i)], expected[i]) << i;
    EXPECT_EQ(list.months[1].THEDATE(), QStringLiteral("202604"));
    EXPECT_EQ(list.months[1].READ_LADDER1(), QStringLiteral("80"));
    // A field the month lacks stays null.
    EXPECT_TRUE(list.months[1].READ_F().isNull());
    EXPECT_EQ(list.months[2].READ_TOTAL(), QStringLiteral("")); // empty element: "", not "-"
}

TEST_F(ReplyParsersTest, MonthHistoryWithoutMonthsGivesThePrepaidRemainderRow) {
    const QXHisMonthList list = QXHisReadParser().Parse(
        reply("<result>succeed</result><consno>0109876543</consno>"
              "<remand><meterno>3300098765432</meterno><money>32.50</money></remand>"));
    // With a remand block but no months, one placeholder row dated 19000101000000 carries the
    // remainder, so result, consumer number and row give size 3.
    ASSERT_EQ(list.size(), 3);
    const QXHisMeterRead& row = list.months[0];
    EXPECT_EQ(row.THEDATE(), QStringLiteral("19000101000000"));
    EXPECT_EQ(row.CONS_NO(), QStringLiteral("0109876543"));
    EXPECT_EQ(row.remand_money(), QStringLiteral("32.50"));
    EXPECT_EQ(row.remand_meterno(), QStringLiteral("3300098765432"));
    // In this row, a missing remand field and every month field from index 2 to 18 read "-".
    EXPECT_EQ(row.remand_thedate(), QStringLiteral("-"));
    EXPECT_EQ(row.UPDATE_DATE(), clock().now().toString(QStringLiteral("yyyyMMddHHmmss")));
    for (std::size_t i = 2; i <= 18; ++i) EXPECT_EQ(row.values()[i], QStringLiteral("-")) << i;
}

TEST_F(ReplyParsersTest, MonthHistoryListLayouts) {
    QXHisReadParser p;
    // An empty remand adds no placeholder row, so only the result and the consumer number remain.
    const auto noRemainder = p.Parse(reply("<result>succeed</result><consno>1</consno><remand/><meter/>"));
    EXPECT_EQ(noRemainder.size(), 2);
    const auto oneMonth = p.Parse(reply("<result>succeed</result><consno>1</consno><meter><m><thedate>202605</thedate></m></meter>"));
    ASSERT_EQ(oneMonth.size(), 3);
    // Months without a remand block get "-" for its money and meter number, not null.
    EXPECT_EQ(oneMonth.months[0].remand_money(), QStringLiteral("-"));
    EXPECT_EQ(oneMonth.months[0].remand_meterno(), QStringLiteral("-"));

    // Without a consumer number the months are skipped and only the result counts.
    const auto noConsNo = p.Parse(reply("<result>succeed</result><meter><m/></meter>"));
    EXPECT_EQ(noConsNo.size(), 1);
    EXPECT_EQ(noConsNo.result, QStringLiteral("succeed"));
    const auto word = p.Parse(reply("<result>sessionisold</result><consno>1</consno>"));
    EXPECT_EQ(word.size(), 1);
    EXPECT_EQ(word.result, QStringLiteral("sessionisold"));
    EXPECT_TRUE(p.Parse(reply("<a><result>succeed</result></a><consno>1</consno>")).isEmpty());
    EXPECT_TRUE(p.Parse("<<").isEmpty());
    EXPECT_TRUE(p.ParseHisMonthReadXml(kMonthReply).isEmpty());
}

TEST_F(ReplyParsersTest, EmptyMonthListBringsANewRemainderToTheCachedMonths) {
    QXConsReadHisDAO cache;
    // Seeds the cache with two months for the consumer; the parser then fills the empty meter from
    // these rows.
    for (const char* month : {"202604", "202605"}) {
        QXHisMeterRead m;
        m.setCONS_NO(QStringLiteral("0101234567"));
        m.setTHEDATE(QString::fromLatin1(month));
        m.setREAD_TOTAL(QStringLiteral("200"));
        m.setRemand_money(QStringLiteral("10.00"));
        cache.insertRead0911WithValues(m);
    }
    const QXHisMonthList list = QXHisReadParser().Parse(
        reply("<result>succeed</result><consno>0101234567</consno>"
              "<remand><meterno>M</meterno><thedate>20260615</thedate><money>99.90</money></remand><meter/>"));
    // Result, consumer number and the two cached months: size 4.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.months[0].THEDATE(), QStringLiteral("202605")); // the cache's order: newest first
    EXPECT_EQ(list.months[1].THEDATE(), QStringLiteral("202604"));
    for (const auto& m : list.months) {
        // The new remainder replaces the cached one, while the cached totals stay.
        EXPECT_EQ(m.remand_money(), QStringLiteral("99.90"));
        EXPECT_EQ(m.remand_thedate(), QStringLiteral("20260615"));
        EXPECT_EQ(m.READ_TOTAL(), QStringLiteral("200"));
    }
}

TEST_F(ReplyParsersTest, RealTimeQueryRepliesOfTheHistoryParser) {
    QXHisReadParser p;
    // An unreadable reply gives the single code 05; a reply without a result gives exception and
    // "-".
    EXPECT_EQ(p.ParseRealXml("not xml"), QStringList({"05"}));
    EXPECT_EQ(p.ParseRealXml(reply("<acctid>1</acctid>")), QStringList({"exception", "-"}));
    EXPECT_EQ(p.ParseRealXml(reply("<result>succeed</result><acctid>920260615100000</acctid>")),
              QStringList({"succeed", "920260615100000"}));
    // A result without acctid fills the second slot with "-", and a result other than succeed
    // drops the acctid.
    EXPECT_EQ(p.ParseRealXml(reply("<result>succeed</result>")), QStringList({"succeed", "-"}));
    EXPECT_EQ(p.ParseRealXml(reply("<result>sessionisold</result><acctid>1</acctid>")),
              QStringList({"sessionisold", "-"}));

    // ParseRealV1Xml fills five slots: result, status, consno, acct_id and a trailing "-"; errors
    // put 05 or "-" in the second slot.
    EXPECT_EQ(p.ParseRealV1Xml("not xml"), QStringList({"exception", "05", "-", "-", "-"}));
    EXPECT_EQ(p.ParseRealV1Xml(reply("<remand/>")), QStringList({"exception", "-", "-", "-", "-"}));
    // Succeed without a remand block returns only four entries.
    EXPECT_EQ(p.ParseRealV1Xml(reply("<result>succeed</result>")), QStringList({"succeed", "-", "-", "-"}));
    EXPECT_EQ(p.ParseRealV1Xml(reply("<result>succeed</result><remand><status>01</status><consno>0101234567</consno>"
                                     "<acct_id>920260615100000</acct_id></remand>")),
              QStringList({"succeed", "01", "0101234567", "920260615100000", "-"}));
}

// --- history page replies --------------------------------------------------------------

TEST_F(ReplyParsersTest, SecondFormMonthHistoryLeavesRemainderAndStampUnset) {
    QXHisReadParserNew p;
    const QXHisMonthList list = p.Parse(kMonthReply);
    ASSERT_EQ(list.size(), 5);
    const QXHisMeterRead& march = list.months[0];
    // The second form maps read1, read2 and read3 to F, P and G, unlike the balance mapping of
    // read2, read3 and read4 to F, G and P.
    EXPECT_EQ(march.READ_F(), QStringLiteral("50"));
    EXPECT_EQ(march.READ_P(), QStringLiteral("60"));
    EXPECT_EQ(march.READ_G(), QStringLiteral("40"));
    EXPECT_EQ(march.PRICE_LADDER2(), QStringLiteral("0.3000"));
    // No clock stamp and no remand fields are set here, in contrast to QXHisReadParser.
    EXPECT_TRUE(march.UPDATE_DATE().isNull());
    EXPECT_TRUE(march.remand_money().isNull());
    EXPECT_TRUE(march.remand_meterno().isNull());

    EXPECT_EQ(p.Parse(reply("<result>succeed</result><consno>1</consno>")).size(), 2); // no placeholder here
    EXPECT_EQ(p.Parse(reply("<result>succeed</result>")).size(), 1);
    // A refused result ignores the months that follow.
    const auto word = p.Parse(reply("<result>sessionisold</result><consno>1</consno><meter><m/></meter>"));
    EXPECT_EQ(word.size(), 1);
    EXPECT_EQ(word.result, QStringLiteral("sessionisold"));
    EXPECT_TRUE(p.Parse(reply("<b><result>succeed</result></b>")).isEmpty());
    // Bytes that are not XML give an empty list.
    EXPECT_TRUE(p.Parse("\x01\x02").isEmpty());
    // Only the root's own "meter" counts for months.
    EXPECT_EQ(p.Parse(reply("<result>succeed</result><consno>1</consno><x><meter><m/></meter></x>")).size(), 2);
}

TEST_F(ReplyParsersTest, SecondFormReadingsReadLikeTheBalanceReply) {
    QXHisReadParserNew p;
    // ParseV1 builds a balance list like QXConsElectricParser: result, balance record and one
    // reading for size 3, with read1 again ignored.
    const QXConsElectricList list = p.ParseV1(reply(
        "<result>succeed</result><consno>0101234567</consno><remand><money>5.00</money><thedate>20260601</thedate></remand>"
        "<meter><r><thedate>20260525</thedate><total>100</total><read1>1</read1><read2>10</read2><read3>20</read3><read4>30</read4></r></meter>"));
    ASSERT_EQ(list.size(), 3);
    const QXConsReadElectric& r = list.reads[0];
    EXPECT_EQ(r.READ_TXT_F(), QStringLiteral("10"));
    EXPECT_EQ(r.READ_TXT_G(), QStringLiteral("20"));
    EXPECT_EQ(r.READ_TXT_P(), QStringLiteral("30"));
    EXPECT_EQ(r.READ_TXT_J(), QStringLiteral(""));

    const auto remandOnly = p.ParseV1(reply("<result>succeed</result><consno>1</consno>"
                                            "<remand><money>5.00</money><thedate>20260601</thedate></remand>"));
    // A remand block with no meter gives result and balance only.
    ASSERT_EQ(remandOnly.size(), 2);
    EXPECT_EQ(remandOnly.electric->REMAINING_RMB(), QStringLiteral("5.00"));
    EXPECT_EQ(remandOnly.electric->REMAINING_DATE(), QStringLiteral("20260601"));
    EXPECT_EQ(p.ParseV1(reply("<result>sessionisold</result>")).size(), 1);
    // An empty reply gives an empty list.
    EXPECT_TRUE(p.ParseV1("").isEmpty());
}
