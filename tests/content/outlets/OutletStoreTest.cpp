/*
 * Tests how outlet replies are parsed, how outlets and their version row are written, and how
 * outlets are found by box, distance and keyword. Parser tests build XML replies in memory with
 * `reply` and `point`. Store tests write through `QXNetPoint2Dao` and read back through the
 * sqlite3 tool. Search results are checked against a Python reference script that receives the
 * centre, radius and points as JSON on standard input. Index i in every array the script returns
 * belongs to `outlets[i]`.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <cmath>
#include "OutletTestSupport.h"
#include "QXContetnManageDAO.h"
#include "QXNetPoint2Dao.h"
#include "QXNetPoint2Parser.h"
#include "QXOutletSearch.h"

namespace {

// With `withList` false the points sit directly under the root with no `netpoint` wrapper, which
// is the "no list" case.
QByteArray reply(const QString& result, const QString& points, bool withList = true) {
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><result>%1</result>%2</response>")
        .arg(result, withList ? "<netpoint>" + points + "</netpoint>" : points)
        .toUtf8();
}

// The name is built from the id, so every point gets a distinct name; `extra` is placed inside the
// point element for optional fields.
QString point(int id, const QString& gps, const QString& extra = {}) {
    return QString("<point><pointid>%1</pointid><pointname>网点%1</pointname><gpsposition>%2</gpsposition>%3</point>")
        .arg(id).arg(gps, extra);
}

// Each point is sent as a [latitude, longitude] pair in the order of `outlets`. The caller then
// reads the keys box, dist, great and nearest from the returned object.
QJsonObject reference(double lat, double lon, int radius, const QList<QXSaleNetwork>& outlets) {
    QJsonArray points;
    for (const auto& o : outlets) points.append(QJsonArray{o.NETWORK_GPS_LAN().toDouble(), o.NETWORK_GPS_LON().toDouble()});
    QProcess python;
    python.start("python3", {QxTest::sourceDir() + "/tests/content/outlets/outlet_reference.py"});
    python.write(QJsonDocument(QJsonObject{{"lat", lat}, {"lon", lon}, {"radius", radius}, {"points", points}}).toJson());
    // Closing the write side ends the script's input, so it can finish reading; otherwise the wait
    // could run to the hang limit.
    python.closeWriteChannel();
    // Failures are only recorded, so a failed run still returns, most likely with an empty object
    // parsed from empty output.
    EXPECT_TRUE(python.waitForFinished(QxTest::kHangLimitMs));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The bound is relative above magnitude 1 and absolute below it: a wanted 5000 allows 0.005, while
// a wanted 0.2 allows 1e-6.
void expectRelative(double got, double want, const char* what) {
    EXPECT_LE(std::fabs(got - want), 1e-6 * std::max(1.0, std::fabs(want))) << what << " " << got << " vs " << want;
}

} // namespace

// A count above zero is expected only when a `result` element that is a direct child of the root
// reads "succeed" and a `netpoint` list is present.
TEST(OutletParserTest, ReadsOutletsOnlyFromASucceededReplyWithAList) {
    const struct { const char* what; QByteArray bytes; int count; } cases[] = {
        {"not XML", "<<not xml", 0},
        {"empty", "", 0},
        {"no result", "<response><netpoint>" + point(1, "30,114").toUtf8() + "</netpoint></response>", 0},
        {"failed", reply("fail", point(1, "30,114")), 0},
        {"result deeper than the root's child", "<response><x><result>succeed</result></x><netpoint>" + point(1, "1,2").toUtf8() + "</netpoint></response>", 0},
        {"no list", reply("succeed", "", false), 0},
        {"empty list", reply("succeed", ""), 0},
        {"two outlets", reply("succeed", point(1, "30.1,114.2") + point(2, "30.3,114.4")), 2},
    };
    // A case's text is streamed with the failure, so a failing row names itself.
    for (const auto& c : cases) EXPECT_EQ(QXNetPoint2Parser::Parse(c.bytes).size(), c.count) << c.what;
}

// Point 7 carries every optional field, point 8 has no comma in its position, point 9 has two
// commas, and the last point has a non-numeric id.
TEST(OutletParserTest, JoinsTheHoursAndSplitsThePositionOnlyAtOneComma) {
    const auto list = QXNetPoint2Parser::Parse(reply(
        "succeed", point(7, "30.59,114.30", "<servicestarttime>08:30</servicestarttime><serviceendtime>-17:30</serviceendtime>"
                                            "<category>-1</category><isdelete>1</isdelete><contact>95598</contact>")
                       + point(8, "30.59") + point(9, "1,2,3") + "<point><pointid>x</pointid></point>"));
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].NETWORK_ID(), 7);
    // The end time carries its own dash here, so the expected hours are the two texts placed side
    // by side.
    EXPECT_EQ(list[0].NETWORK_TIME(), "08:30-17:30");
    EXPECT_EQ(list[0].NETWORK_GPS_LAN(), "30.59");
    EXPECT_EQ(list[0].NETWORK_GPS_LON(), "114.30");
    EXPECT_EQ(list[0].NETWORK_TYPE(), "-1");
    EXPECT_EQ(list[0].ISDELETE(), "1");
    EXPECT_EQ(list[0].NETWORK_PHONE(), "95598");
    // With no comma the position does not split, and latitude stays empty.
    EXPECT_TRUE(list[1].NETWORK_GPS_LAN().isEmpty());
    // With more than one comma, longitude stays empty.
    EXPECT_TRUE(list[2].NETWORK_GPS_LON().isEmpty());
    // A non-numeric `pointid` reads as 0, and missing hours give an empty string.
    EXPECT_EQ(list[3].NETWORK_ID(), 0);
    EXPECT_EQ(list[3].NETWORK_TIME(), "");
}

// The name and address carry quotes, a statement terminator and LIKE wildcards, and they must be
// stored as text. Inserting id 1 a second time replaces the row rather than adding one.
TEST_F(OutletStoreTest, WritesReplaceByNumberKeepQuotesAndDeleteMarkedOutlets) {
    QXNetPoint2Dao dao;
    QXSaleNetwork quoted = outlet(1, "O'Brien's \"hall\"; DROP TABLE SaleNetwork;--", 30.5, 114.3);
    ASSERT_TRUE(dao.insertObject(quoted));
    ASSERT_TRUE(dao.insertObject(outlet(2, "乙", 30.6, 114.4)));
    quoted.setNETWORK_ADDR("新地址 100%_\\");
    ASSERT_TRUE(dao.insertObject(quoted));
    // Latitude is stored with eight decimals because `outlet()` formats it that way.
    EXPECT_EQ(sql("SELECT NETWORK_ID, NETWORK_NAME, NETWORK_ADDR, NETWORK_GPS_LAT FROM SaleNetwork ORDER BY 1"),
              (QStringList{"1|O'Brien's \"hall\"; DROP TABLE SaleNetwork;--|新地址 100%_\\|30.50000000", "2|乙|乙地址|30.60000000"}));

    // Newest version is 5 and held version 0. After `applyUpdate` with "5", the row shows 5 in
    // both columns.
    versionRow("5", "0");
    QXSaleNetwork gone = outlet(2, "乙", 30.6, 114.4);
    gone.setISDELETE("1");
    // Outlet 2 is deleted because it is marked `ISDELETE` "1", and outlet 3 is added, in the same
    // update.
    ASSERT_TRUE(dao.applyUpdate({gone, outlet(3, "丙", 30.7, 114.5)}, "5"));
    EXPECT_EQ(sql("SELECT NETWORK_ID FROM SaleNetwork ORDER BY 1"), (QStringList{"1", "3"}));
    EXPECT_EQ(sql("SELECT QX_PROP_TYPE, QX_PROP_VERSION FROM QxPropConfig WHERE QX_PROP_ID='netpoint'"), QStringList{"5|5"});
    // The result is tested for truth, and a missing id yields a false value.
    const auto row = dao.QuerySaleNetWorkConfig("QxPropConfig", "netpoint");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->QX_PROP_TYPE(), "5");
    EXPECT_FALSE(dao.QuerySaleNetWorkConfig("QxPropConfig", "nothing"));
}

// Three outlets are written in one update whose third insert fails, so the rename of 1, the new 2
// and the version bump all roll back together.
TEST_F(OutletStoreTest, AFailedWriteRollsBackTheWholeUpdateAndKeepsTheVersion) {
    versionRow("5", "2");
    store({outlet(1, "甲", 30.5, 114.3)});
    // The trigger is created through the sqlite3 tool in the database file, so the DAO's
    // connection sees it too.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON SaleNetwork WHEN NEW.NETWORK_ID = 99 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QXNetPoint2Dao dao;
    QXSaleNetwork changed = outlet(1, "甲改", 30.5, 114.3);
    EXPECT_FALSE(dao.applyUpdate({changed, outlet(2, "乙", 30.6, 114.4), outlet(99, "坏", 30.7, 114.5)}, "5"));
    EXPECT_EQ(sql("SELECT NETWORK_ID, NETWORK_NAME FROM SaleNetwork ORDER BY 1"), QStringList{"1|甲"});
    EXPECT_EQ(sql("SELECT QX_PROP_VERSION FROM QxPropConfig WHERE QX_PROP_ID='netpoint'"), QStringList{"2"});
}

// A fixed seed gives the same 300 points each run, spread within ±0.125 degrees of the centre,
// plus one exactly at the centre.
TEST_F(OutletStoreTest, BoxDistanceAndNearestAgreeWithTheReferenceAndTheGreatCircle) {
    QRandomGenerator random(2026);
    const double lat = 30.5928, lon = 114.3055;
    QList<QXSaleNetwork> outlets;
    for (int i = 1; i <= 300; ++i)
        outlets << outlet(i, QString("网点%1").arg(i), lat + (random.generateDouble() - 0.5) * 0.25,
                          lon + (random.generateDouble() - 0.5) * 0.25);
    outlets << outlet(301, "正中", lat, lon); // at the centre: its cosine rounds past 1
    const QJsonObject ref = reference(lat, lon, 10000, outlets);

    // The four box values are compared by index with the reference box.
    const QList<double> box = QXOutletSearch::getAround(lat, lon, 10000);
    for (int i = 0; i < 4; ++i) expectRelative(box[i], ref["box"].toArray()[i].toDouble(), "box");
    for (int i = 0; i < outlets.size(); ++i) {
        // Arguments go longitude before latitude, for the centre and for the outlet.
        const double d = QXOutletSearch::LantitudeLongitudeDist(lon, lat, outlets[i].NETWORK_GPS_LON().toDouble(),
                                                                outlets[i].NETWORK_GPS_LAN().toDouble());
        // The point at the centre is the one that could produce NaN.
        EXPECT_FALSE(std::isnan(d));
        expectRelative(d, ref["dist"].toArray()[i].toDouble(), "distance");
        // Only distances above 1000 m are also checked against the great-circle value.
        if (d > 1000) expectRelative(d, ref["great"].toArray()[i].toDouble(), "great circle");
    }
    QList<int> want;
    // The reference gives indices into `outlets`, which are turned into ids here.
    for (const auto& v : ref["nearest"].toArray()) want << outlets[v.toInt()].NETWORK_ID();
    EXPECT_EQ(ids(QXOutletSearch::GetSortMutablArr(outlets, lat, lon, 10000)), want);
    // The outlet at distance zero must rank first.
    EXPECT_EQ(want.first(), 301);

    store(outlets);
    QXContetnManageDAO dao;
    const auto found = dao.resultRoundNetWordSet(lat, lon, 10000);
    EXPECT_EQ(ids(found), want); // far more than 50 in the box: the nearest 50
}

// Outlet i lies 0.0005·(51−i) degrees north, so id 1 is farthest and id 50 nearest. With exactly
// 50 in the box they come back unsorted, in table order.
TEST_F(OutletStoreTest, FiftyInTheBoxComeInTableOrderFiftyOneAreSortedTiesLaterFirst) {
    const double lat = 30.0, lon = 114.0;
    QList<QXSaleNetwork> outlets;
    for (int i = 1; i <= 50; ++i) outlets << outlet(i, "点", lat + 0.0005 * (51 - i), lon);
    store(outlets);
    QXContetnManageDAO dao;
    QList<int> tableOrder;
    for (int i = 1; i <= 50; ++i) tableOrder << i;
    EXPECT_EQ(ids(dao.resultRoundNetWordSet(lat, lon, 10000)), tableOrder);

    // Both new outlets are 0.0001 degrees from the centre, one south and one north, so they tie at
    // the nearest distance.
    store({outlet(51, "同距甲", lat - 0.0001, lon), outlet(52, "同距乙", lat + 0.0001, lon)}); // 52 rows now
    // With 52 rows in the box, the result is sorted and cut to 50.
    const auto sorted = dao.resultRoundNetWordSet(lat, lon, 10000);
    ASSERT_EQ(sorted.size(), 50);
    EXPECT_EQ(sorted[0].NETWORK_ID(), 52); // equal distance: the later row first
    EXPECT_EQ(sorted[1].NETWORK_ID(), 51);
    EXPECT_EQ(sorted[2].NETWORK_ID(), 50);
}

// Outlets 1 and 2 straddle longitude 100, where the digit count changes; as text "99.98" sorts
// after "100.02", so the box must compare numbers. Outlet 3 has negative coordinates, and outlet 5
// is one degree of latitude away.
TEST_F(OutletStoreTest, TheBoxComparesNumbersAcrossDigitCountsAndSigns) {
    store({outlet(1, "百度线东", 30.0, 100.02), outlet(2, "百度线西", 30.0, 99.98), outlet(3, "西半球", -12.05, -77.04),
           outlet(4, "无位置", "", ""), outlet(5, "远处", 31.0, 100.0)});
    QXContetnManageDAO dao;
    EXPECT_EQ(ids(dao.resultRoundNetWordSet(30.0, 100.0, 10000)), (QList<int>{1, 2}));
    EXPECT_EQ(ids(dao.resultRoundNetWordSet(-12.05, -77.04, 1000)), QList<int>{3});
    EXPECT_TRUE(dao.resultRoundNetWordSet(0, 0, 1000).isEmpty()); // no position is not (0, 0)
}

// All outlets sit at the search centre, so only the keyword decides which ones match.
TEST_F(OutletStoreTest, KeywordsAreMatchedLiterallyWithQuotesAndWildcards) {
    store({outlet(1, "O'Neil 营业厅", 30.0, 114.0), outlet(2, "100%满意厅", 30.0, 114.0), outlet(3, "A_B厅", 30.0, 114.0),
           outlet(4, "AxB厅", 30.0, 114.0), outlet(5, "路径\\厅", 30.0, 114.0), outlet(6, "HALL", 30.0, 114.0)});
    QXContetnManageDAO dao;
    const struct { const char* keyword; QList<int> ids; } table[] = {
        {"O'Neil", {1}}, {"%", {2}}, {"_", {3}}, {"A_B", {3}}, {"\\", {5}}, {"hall", {6}}, {"'; DROP TABLE SaleNetwork;--", {}},
        {"厅", {1, 2, 3, 4, 5}}};
    for (const auto& row : table) EXPECT_EQ(ids(dao.resultNameRoundNetWordSet(30, 114, row.keyword)), row.ids) << row.keyword;
    // The table still holds all six rows after the injection keyword ran.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM SaleNetwork"), QStringList{"6"});
}

// Outlets 1–55 lie 0.001·i degrees north, within about 6 km, so more than 50 match. Only the 50
// nearest are kept, starting with id 1.
TEST_F(OutletStoreTest, AKeywordMatchingMoreThanFiftyKeepsTheNearestWithinThirtyKilometres) {
    QList<QXSaleNetwork> outlets;
    for (int i = 1; i <= 55; ++i) outlets << outlet(i, "营业厅", 30.0 + 0.001 * i, 114.0);
    outlets << outlet(56, "营业厅远", 30.5, 114.0); // about 55 km away
    store(outlets);
    QXContetnManageDAO dao;
    const auto found = dao.resultNameRoundNetWordSet(30.0, 114.0, "营业厅");
    ASSERT_EQ(found.size(), 50);
    EXPECT_EQ(found.first().NETWORK_ID(), 1);
    EXPECT_FALSE(ids(found).contains(56));
}
