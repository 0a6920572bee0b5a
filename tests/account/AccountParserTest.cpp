/*
 * Checks the account reply parser on hand-written XML: Parse for the status text and the
 * bound-number list, ParseCOnsBills for payment and arrears rows, BinDingConsNoResult for bind
 * answers, and getNodeValue's error report. Each function is also fed the same malformed inputs
 * and must give nothing, or for binds a fixed failure text. The cases pin how values are joined
 * with "|", which missing fields stay null and which become empty.
 */
#include <gtest/gtest.h>
#include "QXQxUserParser.h"
#include "QXXmlElement.h"

namespace {

// Empty, plain text, an unclosed root, a bare declaration and broken markup; none may parse.
const QByteArray kUnreadable[] = {
    "", "not xml at all", "<response><result>succeed</result>", "<?xml version=\"1.0\"?>", "<<<>>>",
};

// "<nothing>" stands for Parse returning no result, so it compares like any head text.
QString head(const QByteArray& reply) {
    const auto parsed = QXQxUserParser().Parse(reply);
    return parsed ? parsed->head : QStringLiteral("<nothing>");
}

} // namespace

TEST(AccountReplyParser, WordsAndJoinedTexts) {
    struct Case { const char* reply; const char* head; };
    const Case cases[] = {
        // a word alone
        {"<response><result>sessionisold</result></response>", "sessionisold"},
        {"<response><result>succeed</result></response>", "succeed"},
        // login success: "|" before each value, names not read
        {"<response><result>succeed</result><a>20301231</a><b>cGFzcw==</b><c>key9</c></response>",
         "|20301231|cGFzcw==|key9"},
        // check code: the bare code; nothing after it is read
        {"<response><result>succeed</result><authcode>Q09ERQ==</authcode><x>later</x></response>", "Q09ERQ=="},
        {"<response><result>succeed</result><note>n</note><authcode>C</authcode></response>", "|nC"},
        // failures with and without the check-code hint
        {"<response><result>passwordisnotright</result><n>2</n><verify>MyszPT8=</verify></response>",
         "passwordisnotright|MyszPT8="},
        {"<response><result>parametererror</result><n>2</n></response>", "parametererror"},
        // the reply's own entities read back as characters
        {"<response><result>succeed</result><a>a&amp;b</a></response>", "|a&b"},
        // readable, but no status to hand on
        {"<other><result>succeed</result></other>", "<nothing>"},
        {"<response><x>1</x></response>", "<nothing>"},
    };
    // Each case compares the joined head; each unreadable input must then give no result at all.
    for (const Case& c : cases) EXPECT_EQ(head(c.reply), QString::fromUtf8(c.head)) << c.reply;
    for (const QByteArray& bad : kUnreadable) EXPECT_EQ(head(bad), "<nothing>") << bad.toStdString();
}

TEST(AccountReplyParser, BoundNumberList) {
    const QByteArray reply =
        "<response><result>succeed</result><consnos>"
        "<cons><consno>0101234567</consno><consname>王建国</consname><address>A</address><orgno>9942101</orgno>"
        "<kgorgno>994210101</kgorgno><prepaymode>01</prepaymode><request_status>03</request_status></cons>"
        "<cons><consno>0109876543</consno><orgno>99420020301</orgno><prepaymode>03</prepaymode></cons>"
        "</consnos></response>";
    const auto parsed = QXQxUserParser().Parse(reply);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->head, "succeed");
    ASSERT_EQ(parsed->conses.size(), 2);
    const QXUserConsRela& a = parsed->conses[0];
    EXPECT_EQ(QStringList({a.CONSNO(), a.CONSNAME(), a.ELECADDR(), a.ORGNO(), a.KGORGNO(), a.PREPAYMODE(), a.REQUESTSATES()}),
              QStringList({"0101234567", "王建国", "A", "9942101", "994210101", "01", "03"}));
    // Parsed rows have row id 0 until they are stored.
    EXPECT_EQ(a.GetRowId(), 0);
    const QXUserConsRela& b = parsed->conses[1];
    EXPECT_TRUE(b.KGORGNO().isEmpty() && !b.KGORGNO().isNull()); // missing kgorgno reads as ""
    EXPECT_TRUE(b.CONSNAME().isNull() && b.REQUESTSATES().isNull()); // other missing fields stay without value

    // A list whatever the result says, and an empty one.
    EXPECT_EQ(head("<response><result>systemerror</result><consnos/></response>"), "succeed");
    EXPECT_TRUE(QXQxUserParser().Parse("<response><consnos></consnos></response>")->conses.isEmpty());
}

TEST(AccountReplyParser, Bills) {
    const QByteArray reply =
        "<response><result>succeed</result>"
        "<pay_flow><pay><cons_no>0101234567</cons_no><org_no>9942101</org_no><charge_ym>202403</charge_ym>"
        "<charge_date>20240301093015</charge_date><rcv_amt>120.00</rcv_amt></pay></pay_flow>"
        "<rcvbl_flow><r><cons_no>0101234567</cons_no><owe_amt>63.20</owe_amt><rcvbl_ym>202405</rcvbl_ym></r>"
        "<r><rcvbl_ym>202406</rcvbl_ym></r></rcvbl_flow></response>";
    const auto bills = QXQxUserParser().ParseCOnsBills(reply);
    ASSERT_TRUE(bills);
    EXPECT_EQ(bills->status, "succeed");
    // Payment rows and arrears rows land in one list, payments first: one pay plus two r rows make
    // three.
    ASSERT_EQ(bills->details.size(), 3);
    const QXConsBillDetail& pay = bills->details[0];
    EXPECT_EQ(QStringList({pay.cons_no(), pay.org_no(), pay.charge_ym(), pay.charge_date(), pay.rcv_amt(), pay.own_amt(), pay.rcvbl_ym()}),
              QStringList({"0101234567", "9942101", "202403", "20240301093015", "120.00", "", ""}));
    EXPECT_EQ(bills->details[1].own_amt(), "63.20");
    EXPECT_EQ(bills->details[2].rcvbl_ym(), "202406");
    EXPECT_TRUE(bills->details[0].type().isEmpty());

    const auto noStatus = QXQxUserParser().ParseCOnsBills("<response><pay_flow><p><rcv_amt>5</rcv_amt></p></pay_flow></response>");
    ASSERT_TRUE(noStatus);
    // A reply without a result still parses, with status "nostate".
    EXPECT_EQ(noStatus->status, "nostate");
    EXPECT_EQ(noStatus->details.size(), 1);
    EXPECT_EQ(QXQxUserParser().ParseCOnsBills("<response><result>sessionisold</result></response>")->status, "sessionisold");
    // Unlike a missing status, unreadable input gives no result at all.
    for (const QByteArray& bad : kUnreadable) EXPECT_FALSE(QXQxUserParser().ParseCOnsBills(bad)) << bad.toStdString();
}

TEST(AccountReplyParser, BindReply) {
    struct Case { const char* reply; const char* text; };
    // succeed adds "|succeed" and then any resultinfo; parametererror keeps resultinfo or a
    // default text; consnohasbinded always gets its fixed text; other words and a missing result
    // become parametererror with the generic failure text.
    const Case cases[] = {
        {"<response><result>succeed</result></response>", "succeed|succeed"},
        {"<response><result>succeed</result><resultinfo>ok</resultinfo></response>", "succeed|succeed|ok"},
        {"<response><result>parametererror</result><resultinfo>验证码不正确</resultinfo></response>",
         "parametererror|验证码不正确"},
        {"<response><result>parametererror</result></response>", "parametererror|绑定用户发生未知错误"},
        {"<response><resultinfo>x</resultinfo></response>", "parametererror|x"}, // no result: parametererror
        {"<response><result>consnohasbinded</result><resultinfo>x</resultinfo></response>", "consnohasbinded|当前户号已绑定"},
        {"<response><result>sessionisold</result></response>", "parametererror|绑定失败发生未知错误"},
        {"<response><result>hasmaxcons</result></response>", "parametererror|绑定失败发生未知错误"},
    };
    for (const Case& c : cases) EXPECT_EQ(QXQxUserParser().BinDingConsNoResult(c.reply), QString::fromUtf8(c.text)) << c.reply;
    // Unreadable replies give the same generic failure text as an unknown result word.
    for (const QByteArray& bad : kUnreadable)
        EXPECT_EQ(QXQxUserParser().BinDingConsNoResult(bad), "parametererror|绑定失败发生未知错误") << bad.toStdString();
}

TEST(AccountReplyParser, NodeValue) {
    QString error;
    // A null element yields false and fills the error text.
    EXPECT_FALSE(QXQxUserParser().getNodeValue(QXXmlElement(), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}
