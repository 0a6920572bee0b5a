/*
 * Checks the content tables behind QXContetnManageDAO using the ContentTablesTest fixture, whose
 * sql helper runs a raw statement and returns each row as its columns joined by |. Articles, price
 * tiers and periods, the agreement and the version rows are each written through the DAO and then
 * read back both through the DAO and straight from the tables.
 */
#include "ContentTestSupport.h"
#include "QXContetnManageDAO.h"

namespace {
// Turns each article into number:title:content so a whole table compares as one list.
QStringList titles(const QList<QXUserGuide>& articles) {
    QStringList out;
    for (const auto& a : articles) out << QString::number(a.SEQUENCENO()) + u':' + a.TITLE() + u':' + a.CONTENT();
    return out;
}
} // namespace

TEST_F(ContentTablesTest, ArticlesAreStoredEncodedWrittenInOrderThenDeleted) {
    QXContetnManageDAO dao;
    dao.insertAGObject(QXUserGuide(5, "旧", "old"));
    dao.insertAGObject(QXUserGuide(3, "留", "keep"));

    // A reply list: 5 updated, 7 written then deleted in the same list, 8 marked but not held.
    QXStatementRunner runner(dao);
    // The list is applied in order, so 5 is updated, 7 is inserted and then deleted, and the
    // deletion mark for 8, which is not held, changes nothing; only 3 and 5 remain.
    QXContentTables(runner).storeArticles(QXContentTables::GeneralTable,
                                          {QXUserGuide(5, "新", "含'引号的正文"), QXUserGuide(7, "临时", "x"),
                                           QXUserGuide(7, "", "", "1"), QXUserGuide(8, "", "", "1")});

    // -1 returns every row; 3 comes before 5 here though 5 was inserted first.
    EXPECT_EQ(titles(dao.resultAGSet(-1)), QStringList({"3:留:keep", "5:新:含'引号的正文"}));
    EXPECT_EQ(titles(dao.resultAGSet(5)), QStringList({"5:新:含'引号的正文"}));
    EXPECT_TRUE(dao.resultAGSet(7).isEmpty());
    EXPECT_TRUE(dao.resultAUGSet(-1).isEmpty()); // the guide table is another table
    // On disk the content is Base64 of its UTF-8 bytes; the title is plain.
    EXPECT_EQ(sql("SELECT TITLE, CONTENT FROM General WHERE SEQUENCENO=5"),
              QStringList({QString("新|") + QString::fromLatin1(QString("含'引号的正文").toUtf8().toBase64())}));

    // The same call with false returns false and removes nothing; with true it succeeds and one
    // row is left.
    EXPECT_FALSE(dao.deleteAGAtRow(3, false));
    EXPECT_TRUE(dao.deleteAGAtRow(3, true));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM General"), QStringList({"1"}));
}

TEST_F(ContentTablesTest, TiersAndPeriodsAreReplacedInPlace) {
    QXContetnManageDAO dao;
    // A second tier with the same number 1 replaces the first, leaving one Ladder row.
    dao.insertALObject(QXLadder(1, "0-2880", "0.00"));
    dao.insertALObject(QXLadder(1, "0-2400", "0.01"));
    dao.insertAPObject(QXPeriod(0, "01", "1-6", "0.55", "0.28", "0.48"));
    dao.insertAPObject(QXPeriod(0, "02", "7,8", "0.61", "0.30", "0.51"));
    // The row id of type 01 is taken before the update so the update can be shown to reuse that
    // row.
    const int rowOf01 = dao.resultPeroidSet(-1).at(0).GetRowId();
    dao.insertAPObject(QXPeriod(0, "01", "1-6,9-12", "0.56", "0.29", "0.49"));

    EXPECT_EQ(sql("SELECT LADDERNO, LEVEL, ADDPRICE FROM Ladder"), QStringList({"1|0-2400|0.01"}));
    const QList<QXPeriod> periods = dao.resultPeroidSet(-1);
    ASSERT_EQ(periods.size(), 2);
    EXPECT_EQ(periods[0].GetRowId(), rowOf01);
    EXPECT_EQ(periods[0].MONTHSCOPE(), "1-6,9-12");
    EXPECT_EQ(periods[0].PRICE_F(), "0.56");
    EXPECT_EQ(periods[0].PRICE_G(), "0.29");
    EXPECT_EQ(periods[0].PRICE_P(), "0.49");
    // Reading by that row id returns exactly the updated period.
    EXPECT_EQ(dao.resultPeroidSet(rowOf01).size(), 1);
}

TEST_F(ContentTablesTest, AgreementIsReplacedWholeAndReadBackAsText) {
    QXContetnManageDAO dao;
    // With no agreement stored the text is empty, not null.
    EXPECT_EQ(dao.getAgreement(), "");
    EXPECT_FALSE(dao.getAgreement().isNull());

    dao.insertAgreement(QXBaseDAO::stringToBase64String("旧协议"));
    const QString text = "用户服务协议\n第一条：用户's 权利";
    // The second insert replaces the first, so one agreement row remains and it decodes back to
    // the text.
    dao.insertAgreement(QXBaseDAO::stringToBase64String(text));
    EXPECT_EQ(dao.getAgreement(), text);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM QxPropList WHERE QX_PROP_ID='agreement'"), QStringList({"1"}));

    // A row that is not Base64 reads as no usable text.
    sql("UPDATE QxPropList SET QX_PROP_NAME='%%%' WHERE QX_PROP_ID='agreement'");
    EXPECT_EQ(dao.getAgreement(), "");
}

TEST_F(ContentTablesTest, VersionRowsAreFoundByKeyAndTablesOnlyByName) {
    QXContetnManageDAO dao;
    // Version rows are keyed by QX_PROP_ID, here guide and netpoint.
    EXPECT_TRUE(dao.InsertItenmVersion("QxPropConfig", QXQxPropConfig(0, "", "guide", "服务指南版本", "4", "5")));
    EXPECT_TRUE(dao.InsertItenmVersion("QxPropConfig", QXQxPropConfig(0, "9", "netpoint", "营业网点版本", "5", "0")));
    EXPECT_TRUE(dao.UpdateItemVersion("QxPropConfig", "guide", "5.0"));
    // This writes the type column, not the version: netpoint's version stays 0 while its type
    // becomes 10.
    EXPECT_TRUE(dao.UpdateSaleNetWOrkNewVersion("QxPropConfig", "netpoint", "10"));

    const QList<QXQxPropConfig> rows = dao.GetVersionValues("QxPropConfig");
    EXPECT_EQ(QXContetnManageDAO::GetValueFromNSMArray(rows, "guide"), QString("5.0"));
    EXPECT_EQ(QXContetnManageDAO::GetValueFromNSMArray(rows, "netpoint"), QString("0"));
    // A key not present, or an empty list, gives nullopt.
    EXPECT_EQ(QXContetnManageDAO::GetValueFromNSMArray(rows, "general"), std::nullopt);
    EXPECT_EQ(QXContetnManageDAO::GetValueFromNSMArray({}, "guide"), std::nullopt);
    EXPECT_EQ(dao.GetConfigItemByQX_PROP_IDV1("netpoint", "QxPropConfig")->QX_PROP_TYPE(), "10");
    EXPECT_TRUE(dao.GetConfigItemByQX_PROP_ID("guide", "QxPropConfig", "5.0").has_value());
    // The lookup matches the version as well as the id: 5.0 is found, 5 is not.
    EXPECT_FALSE(dao.GetConfigItemByQX_PROP_ID("guide", "QxPropConfig", "5").has_value());

    // A value with a quote is a value; a table name that is not a table is refused.
    EXPECT_TRUE(dao.UpdateItemVersion("QxPropConfig", "guide", "1' WHERE 1=1 --"));
    // The whole quoted string is stored as guide's version and netpoint's row is untouched.
    EXPECT_EQ(sql("SELECT QX_PROP_ID, QX_PROP_VERSION FROM QxPropConfig ORDER BY ROW_ID"),
              QStringList({"guide|1' WHERE 1=1 --", "netpoint|0"}));
    // A table name that is not an existing table makes the update fail and a read return no rows.
    EXPECT_FALSE(dao.UpdateItemVersion("QxPropConfig SET QX_PROP_VERSION='x' --", "guide", "2"));
    EXPECT_TRUE(dao.GetVersionValues("NoSuchTable").isEmpty());
}
