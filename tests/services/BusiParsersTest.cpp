/*
 * Tests the dao's static parsers on literal replies. ParseRequestData maps region items, code
 * tables and business records into optional lists, and leaves them unset after a failure result.
 * ParseRequestNoticeData orders followed notices first, and ApplyNetBuyElectricMsg returns result,
 * info and state with defaults. parseConsinform splits comma-separated fields and leaves missing
 * parts unset. Several expectations are cross-checked with xpath on the same fixture.
 */
#include "QXBusiAcceptDAO.h"
#include "ServicesTestSupport.h"

namespace {
// Four items: the district_* form with org_no, the value/name/code_type form, one holding both
// forms, and one with no code at all.
const QByteArray kRegions =
    "<response><result>succeed</result><addr>"
    "<item><district_no>990101</district_no><district_name>东城区</district_name><district_type>03</district_type>"
    "<org_no>9942101</org_no></item>"
    "<item><value>990102</value><name>西城区</name><code_type>03</code_type></item>"
    "<item><district_no>1</district_no><district_name>a</district_name><value>2</value><name>b</name></item>"
    "<item><name>no code</name></item>"
    "</addr></response>";
// Three known prop_type values and one unknown ("other"); prop_type_list becomes the entry's code
// and prop_list_name its value.
const QByteArray kProps =
    "<response><result>succeed</result><props>"
    "<p><prop_type_list>01</prop_type_list><prop_type>cust_type_code</prop_type><prop_list_name>居民</prop_list_name></p>"
    "<p><prop_type_list>01</prop_type_list><prop_type>cert_type_code</prop_type><prop_list_name>居民身份证</prop_list_name></p>"
    "<p><prop_type_list>09</prop_type_list><prop_type>other</prop_type><prop_list_name>x</prop_list_name></p>"
    "<p><prop_type_list>101</prop_type_list><prop_type>request_busi_code</prop_type><prop_list_name>新装</prop_list_name></p>"
    "</props></response>";
} // namespace

TEST(BusiParsers, RegionEntriesTakeEitherFormAndTheValueFormWins) {
    const auto reply = QXBusiAcceptDAO::ParseRequestData(kRegions);
    ASSERT_TRUE(reply && reply->addr);
    ASSERT_EQ(reply->addr->size(), 4);
    // The oracle: xmllint reads the same codes out of the fixture.
    EXPECT_EQ(tool::xpath(kRegions, "string(/response/addr/item[1]/district_no)"), reply->addr->at(0).value("code"));
    EXPECT_EQ(reply->addr->at(0), (QXTextMap{{"code", "990101"}, {"value", "东城区"}, {"type", "03"}, {"org_no", "9942101"}}));
    EXPECT_EQ(reply->addr->at(1), (QXTextMap{{"code", "990102"}, {"value", "西城区"}, {"type", "03"}}));
    // Where both forms appear, the value form wins: code "2" and value "b" instead of "1" and "a".
    EXPECT_EQ(reply->addr->at(2).value("code"), "2");
    EXPECT_EQ(reply->addr->at(2).value("value"), "b");
    // An item without a code stays in the list as an empty map, which is why the size is 4.
    EXPECT_TRUE(reply->addr->at(3).isEmpty());
}

TEST(BusiParsers, CodeTablesSortByTypeAndDropUnknownTypes) {
    const auto reply = QXBusiAcceptDAO::ParseRequestData(kProps);
    ASSERT_TRUE(reply && reply->cust_type_code && reply->cert_type_code && reply->request_busi_code);
    EXPECT_EQ(reply->cust_type_code->size(), 1);
    EXPECT_EQ(reply->cert_type_code->at(0).value("value"), "居民身份证");
    EXPECT_EQ(reply->request_busi_code->at(0).value("code"),
              tool::xpath(kProps, "string(/response/props/p[prop_type='request_busi_code']/prop_type_list)"));
    // The sum of 3 shows the "other" entry was dropped rather than filed under a known type.
    EXPECT_EQ(reply->cust_type_code->size() + reply->cert_type_code->size() + reply->request_busi_code->size(), 3);
    // No addr element leaves addr unset, not empty.
    EXPECT_FALSE(reply->addr);
}

// "bussiness" with entity children parses to busiList; with direct field children it parses to the
// single busiRecord.
TEST(BusiParsers, ApplicationsAsListOfEntitiesOrOneRecord) {
    const auto list = QXBusiAcceptDAO::ParseRequestData(
        "<response><result>succeed</result><bussiness><entity><appno>A1</appno></entity></bussiness></response>");
    ASSERT_TRUE(list && list->busiList);
    EXPECT_EQ(*list->busiList, (QList<QXTextMap>{{{"appno", "A1"}}}));
    const auto one = QXBusiAcceptDAO::ParseRequestData(
        "<response><result>succeed</result><bussiness><bussid>7</bussid><appno>A2</appno></bussiness></response>");
    ASSERT_TRUE(one && one->busiRecord);
    EXPECT_EQ(*one->busiRecord, (QXTextMap{{"bussid", "7"}, {"appno", "A2"}}));
}

TEST(BusiParsers, OnlyResultAfterAFailureOrWithoutData) {
    const auto failed = QXBusiAcceptDAO::ParseRequestData("<response><result>sessionisold</result><addr><i/></addr></response>");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->result, "sessionisold");
    // Any result other than succeed fills only result; the addr element is ignored.
    EXPECT_FALSE(failed->addr || failed->hasBusi() || failed->cert_type_code);
    const auto bare = QXBusiAcceptDAO::ParseRequestData("<response><result>succeed</result></response>");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->addr || bare->hasBusi() || bare->cert_type_code);
    // Input that is not XML gives no value at all, nor does unclosed XML for notices.
    EXPECT_FALSE(QXBusiAcceptDAO::ParseRequestData("not xml"));
    EXPECT_FALSE(QXBusiAcceptDAO::ParseRequestNoticeData("<response>"));
}

TEST(BusiParsers, NoticesFollowedFirst) {
    const auto reply = QXBusiAcceptDAO::ParseRequestNoticeData(
        "<response><result>succeed</result><notice><n><id>2</id></n></notice><focus><n><id>1</id></n></focus></response>");
    ASSERT_TRUE(reply && reply->notice);
    // Focus entries come first: id 1 from focus precedes id 2 from notice.
    EXPECT_EQ(*reply->notice, (QList<QXTextMap>{{{"id", "1"}}, {{"id", "2"}}}));
    const auto empty = QXBusiAcceptDAO::ParseRequestNoticeData("<response><result>succeed</result></response>");
    ASSERT_TRUE(empty && empty->notice);
    // With neither element, notice is an empty list, not unset.
    EXPECT_TRUE(empty->notice->isEmpty());
}

TEST(BusiParsers, OnlinePurchaseAnswerDefaultsWhereMissing) {
    const struct { QByteArray reply; QStringList expected; } cases[] = {
        {"", {"NS", "NF", "NF"}},
        {"garbage", {"NS", "NF", "NF"}},
        {"<response><result>succeed</result><state>01</state></response>", {"succeed", "NF", "01"}},
        {"<response><result>x</result><info>原因</info><state>0</state></response>", {"x", "原因", "0"}},
    };
    for (const auto& c : cases) EXPECT_EQ(QXBusiAcceptDAO::ApplyNetBuyElectricMsg(c.reply), c.expected) << c.reply.constData();
}

TEST(BusiParsers, CustomerDataSplitsItsListsAndLeavesMissingPartsUnset) {
    const QByteArray xml =
        "<response><result>succeed</result><consinfo><certinfo>居民身份证,110101199001011234</certinfo>"
        "<structaddrcode>990000,990100</structaddrcode><structaddr>中原省,中州市,东城区,东华门街道</structaddr>"
        "<tel></tel><cons_no>0101234567</cons_no></consinfo></response>";
    const auto c = QXBusiAcceptDAO::parseConsinform(xml);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->provincecode, "990000");
    EXPECT_EQ(c->certtype, "居民身份证");
    EXPECT_EQ(c->certno, "110101199001011234");
    EXPECT_EQ(c->cityCode, "990100");
    // structaddrcode has only province and city codes, so countryCode stays unset; town is the
    // fourth part of structaddr.
    EXPECT_FALSE(c->countryCode);
    EXPECT_EQ(c->town, "东华门街道");
    // An empty tel element gives "", while an absent contact person stays unset.
    EXPECT_EQ(c->contactnumber, "");
    EXPECT_FALSE(c->contactperson);
    EXPECT_EQ(c->consno, tool::xpath(xml, "string(//cons_no)"));
    // A non-succeed result or empty input gives no value.
    EXPECT_FALSE(QXBusiAcceptDAO::parseConsinform("<response><result>systemerror</result></response>"));
    EXPECT_FALSE(QXBusiAcceptDAO::parseConsinform(""));
}
