/*
 * Feeds fixed XML replies to QXContentManageParser and checks the structured results. Parse tells
 * a version reply (a version element listing content types with their numbers) from a content
 * reply (named lists plus an optional agreement) and gives an empty reply for the unusable cases
 * tested; ParseLoadingImagexml reads a reply's splash element into name/value pairs. The content
 * reply puts items under arbitrary element names, with fields in any order and some left out, to
 * show how missing text and non-numeric numbers are read.
 */
#include <gtest/gtest.h>
#include "QXContentManageParser.h"

namespace {

// The version pairs come back in document order, and the splash block is what ParseLoadingImagexml
// reads.
const QByteArray kVersionReply = R"(<?xml version="1.0" encoding="UTF-8"?>
<response><result>succeed</result>
  <version><orgcity>7</orgcity><general>3</general><guide>5</guide><weather>1</weather></version>
  <splash><version>2</version><sid>s1.png</sid><showtime>3</showtime><enddate>20991231</enddate></splash>
</response>)";

// Every list, items named freely, fields in any order, some missing; a second guide list.
const QByteArray kContentReply = R"(<?xml version="1.0" encoding="UTF-8"?>
<response><result>succeed</result>
  <data>
    <guide>
      <a><title>办理</title><sequenceno>12</sequenceno><content>正文 &amp; 说明</content><isdelete>1</isdelete></a>
      <b><title>无编号</title></b>
    </guide>
  </data>
  <ladder><x><ladderno>2</ladderno><level>2881-4800</level><addprice>0.05</addprice></x></ladder>
  <period><x><type>02</type><monthscope>7,8</monthscope><price_f>0.61</price_f><price_p>0.51</price_p><price_g>0.30</price_g></x></period>
  <general><x><sequenceno>4abc</sequenceno><title>节能</title><content><![CDATA[<b>空调</b>]]></content></x></general>
  <notice><n><noticeid>77</noticeid><scope>东城</scope></n><n><orgno>99421</orgno></n></notice>
  <orgcitys><o><org_no>9942101</org_no><org_name>东城供电营业所</org_name><org_area>中州市</org_area><use_state>0</use_state><attr4>99421</attr4></o></orgcitys>
  <netpoint>
    <p><pointid>9</pointid><gpsposition>34.75,113.62</gpsposition><servicestarttime>08:30</servicestarttime><serviceendtime>17:30</serviceendtime></p>
    <p><pointid>x</pointid><gpsposition>34.75</gpsposition></p>
  </netpoint>
  <guide><c><sequenceno>99</sequenceno></c></guide>
  <agreement>协议正文</agreement>
</response>)";

} // namespace

TEST(ContentParser, VersionReplyGivesTypesInOrderAndTheSplashDescription) {
    QXContentManageParser parser;
    const QXContentReply reply = parser.Parse(kVersionReply);
    ASSERT_EQ(reply.kind, QXContentReply::Kind::Versions);
    const QList<QXContentPair> expected{{"orgcity", "7"}, {"general", "3"}, {"guide", "5"}, {"weather", "1"}};
    EXPECT_EQ(reply.versions, expected);
    const QList<QXContentPair> splash{{"version", "2"}, {"sid", "s1.png"}, {"showtime", "3"}, {"enddate", "20991231"}};
    EXPECT_EQ(parser.ParseLoadingImagexml(kVersionReply), splash);

    QByteArray noSplash = kVersionReply;
    // Cuts everything from <splash> up to </response>, leaving the version block intact: the
    // splash pairs go empty but all four versions remain.
    noSplash.replace(noSplash.indexOf("<splash>"), noSplash.indexOf("</response>") - noSplash.indexOf("<splash>"), "");
    EXPECT_TRUE(parser.ParseLoadingImagexml(noSplash).isEmpty());
    EXPECT_EQ(parser.Parse(noSplash).versions.size(), 4);
}

TEST(ContentParser, UnusableRepliesGiveNothing) {
    QXContentManageParser parser;
    // Empty bytes, text that is not XML, an unterminated reply, a result other than succeed, no
    // result at all, and a succeed result nested below the root instead of directly under it.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not xml"), QByteArray("<response><result>succeed"),
                                    QByteArray("<response><result>error</result><version><guide>1</guide></version></response>"),
                                    QByteArray("<response><version><guide>1</guide></version></response>"),
                                    QByteArray("<response><x><result>succeed</result></x><guide/></response>")}) {
        EXPECT_TRUE(parser.Parse(bytes).isEmpty()) << bytes.constData();
        EXPECT_TRUE(parser.ParseLoadingImagexml(bytes).isEmpty()) << bytes.constData();
    }
}

TEST(ContentParser, ContentReplyFillsEveryListInItsPlace) {
    const QXContentReply reply = QXContentManageParser().Parse(kContentReply);
    ASSERT_EQ(reply.kind, QXContentReply::Kind::Content);
    const QXContentLists& c = reply.content;
    // The count is 8 here and in the next test's reply with an empty agreement, but 7 in a reply
    // with no lists and no agreement, so it reads as the seven lists plus one when an agreement
    // was sent.
    EXPECT_EQ(c.count(), 8);

    ASSERT_EQ(c.guides.size(), 2); // the second guide list is not read
    EXPECT_EQ(c.guides[0].SEQUENCENO(), 12);
    EXPECT_EQ(c.guides[0].TITLE(), "办理");
    // The entity &amp; is decoded, and isdelete 1 marks the item for deletion.
    EXPECT_EQ(c.guides[0].CONTENT(), "正文 & 说明");
    EXPECT_TRUE(c.guides[0].isMarkedForDeletion());
    // An item without sequenceno reads 0, and a missing content reads as empty, not null, text.
    EXPECT_EQ(c.guides[1].SEQUENCENO(), 0);
    EXPECT_EQ(c.guides[1].CONTENT(), "");
    EXPECT_FALSE(c.guides[1].CONTENT().isNull());

    ASSERT_EQ(c.generals.size(), 1);
    // A sequence number of 4abc reads as 4, and CDATA content keeps its tags as raw text.
    EXPECT_EQ(c.generals[0].SEQUENCENO(), 4);
    EXPECT_EQ(c.generals[0].CONTENT(), "<b>空调</b>");

    ASSERT_EQ(c.ladders.size(), 1);
    EXPECT_EQ(c.ladders[0].LADDERNO(), 2);
    EXPECT_EQ(c.ladders[0].ADDPRICE(), "0.05");
    ASSERT_EQ(c.periods.size(), 1);
    EXPECT_EQ(c.periods[0].TYPE(), "02");
    EXPECT_EQ(c.periods[0].PRICE_F(), "0.61");
    EXPECT_EQ(c.periods[0].PRICE_P(), "0.51");
    EXPECT_EQ(c.periods[0].PRICE_G(), "0.30");

    ASSERT_EQ(c.orgcitys.size(), 1);
    // org_no, org_name, org_area, attr4 and use_state fill ORGNO, ORGNAME, BELONGCITY, PORGNO and
    // USE_STATE.
    EXPECT_EQ(c.orgcitys[0].ORGNO(), "9942101");
    EXPECT_EQ(c.orgcitys[0].ORGNAME(), "东城供电营业所");
    EXPECT_EQ(c.orgcitys[0].BELONGCITY(), "中州市");
    EXPECT_EQ(c.orgcitys[0].PORGNO(), "99421");
    EXPECT_EQ(c.orgcitys[0].USE_STATE(), "0");

    ASSERT_EQ(c.notices.size(), 2);
    EXPECT_EQ(c.notices[0].NOTICEID(), 77);
    EXPECT_EQ(c.notices[0].SCOPE(), "东城");
    // Unlike an article's content, a notice's missing orgno stays null.
    EXPECT_TRUE(c.notices[0].ORGNO().isNull());
    EXPECT_EQ(c.notices[1].NOTICEID(), 0);

    ASSERT_EQ(c.netpoints.size(), 2);
    EXPECT_EQ(c.netpoints[0].NETWORK_ID(), 9);
    // The start and end times are joined with no separator, so 08:30 and 17:30 give 08:3017:30,
    // and gpsposition 34.75,113.62 splits at the comma into its first and second parts.
    EXPECT_EQ(c.netpoints[0].NETWORK_TIME(), "08:3017:30");
    EXPECT_EQ(c.netpoints[0].NETWORK_GPS_LAN(), "34.75");
    EXPECT_EQ(c.netpoints[0].NETWORK_GPS_LON(), "113.62");
    EXPECT_EQ(c.netpoints[1].NETWORK_ID(), 0);
    // A position with no comma and a non-numeric pointid give a null first part and an id of 0.
    EXPECT_TRUE(c.netpoints[1].NETWORK_GPS_LAN().isNull());

    EXPECT_EQ(c.agreement, QString("协议正文"));
}

TEST(ContentParser, MissingListsStayEmptyAndTheAgreementOnlyWhenSent) {
    QXContentManageParser parser;
    // The root here is r, not response, and it is still a content reply, so only the result
    // element and the lists are looked at.
    const QXContentReply empty = parser.Parse("<r><result>succeed</result><guide/><agreement/></r>");
    ASSERT_EQ(empty.kind, QXContentReply::Kind::Content);
    EXPECT_TRUE(empty.content.ladders.isEmpty());
    EXPECT_TRUE(empty.content.guides.isEmpty());
    EXPECT_EQ(empty.content.count(), 8);
    // An empty agreement element gives empty text rather than leaving the agreement unset.
    EXPECT_EQ(empty.content.agreement, QString(""));

    EXPECT_EQ(parser.Parse("<r><result>succeed</result></r>").content.count(), 7);
}

TEST(ContentParser, NodeValueOfAMissingElementIsEmptyText) {
    QString error;
    // A null element gives empty text and fills the error string; with two title children the
    // first wins, and a missing child gives empty text.
    EXPECT_EQ(QXContentManageParser::getNodeValue(QXXmlElement(), "title", &error), "");
    EXPECT_FALSE(error.isEmpty());
    const QXXmlDocument doc = QXXmlDocument::parse("<i><title>a</title><title>b</title></i>");
    EXPECT_EQ(QXContentManageParser::getNodeValue(doc.root(), "title"), "a");
    EXPECT_EQ(QXContentManageParser::getNodeValue(doc.root(), "content"), "");
}
