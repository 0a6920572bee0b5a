#include "ContentTestSupport.h"
#include "QXOrgCityDAO.h"

TEST_F(ContentTablesTest, OrgCityLookupTakesFiveOrSevenCharacters) {
    QXOrgCityDAO dao;
    for (const char* no : {"12345", "1234567", "99421", "99422", "99500", "AB12345"})
        dao.InsertValue(QXOrgCity(no, QString("city ") + no, QString("org ") + no, "00000"));

    const struct {
        QString given;
        QString found; // ORGNO of the row found, null for none
    } cases[] = {
        {"12345", "12345"},        // 5 characters below the boundary: whole
        {"1234567", "1234567"},    // longer: first seven
        {"123456789", "1234567"},
        {"123456", QString()},     // 6 characters below the boundary: no seven to take
        {"1234", QString()},       // too short for any key
        {"", QString()},
        {QString(), QString()},
        {"99421", "99421"},        // exactly five is taken whole
        {"9942101", QString()},    // just below the boundary: seven, no such row
        {"99422", "99422"},        // at the boundary: always five
        {"9942299", "99422"},
        {"99500123", "99500"},
        {"AB12345678", "AB12345"}, // letters read as 0: seven
    };
    for (const auto& c : cases) {
        const std::optional<QXOrgCity> org = dao.GetCityByOrg(c.given);
        EXPECT_EQ(org ? org->ORGNO() : QString(), c.found) << c.given.toStdString();
        if (org) {
            EXPECT_EQ(org->ORGNAME(), "org " + c.found);
            EXPECT_EQ(org->BELONGCITY(), "city " + c.found);
            EXPECT_TRUE(org->USE_STATE().isNull());
        }
    }
}

TEST_F(ContentTablesTest, OrgCityUseStateAddsUpdatesAndRemoves) {
    QXOrgCity org("9942101", "中州市", "东城供电营业所", "99421");
    org.setUSE_STATE("0");
    const auto rows = [] { return sql("SELECT ORGNO, BELONGCITY, ORGNAME, PORGNO FROM ORGCITY"); };

    QXOrgCityDAO().InsertValue(org); // not held: added whatever its state
    EXPECT_EQ(rows(), QStringList({"9942101|中州市|东城供电营业所|99421"}));
    org.setORGNAME("东城营业所");
    org.setUSE_STATE("1");
    QXOrgCityDAO().InsertValue(org);
    EXPECT_EQ(rows(), QStringList({"9942101|中州市|东城营业所|99421"}));
    org.setUSE_STATE(QString());
    QXOrgCityDAO().InsertValue(org);
    EXPECT_TRUE(rows().isEmpty());

    QXOrgCityDAO dao;
    dao.InsertValue(QXOrgCity("99423", "北湖市", "北湖市供电公司", "99400"));
    dao.InsertValue(QXOrgCity("99425", "南山市", "南山市供电公司", "99400"));
    dao.InsertValue(QXOrgCity("99400", "中州市", "省电力公司", "00000"));
    EXPECT_EQ(dao.GetAllConditionOrg("00000").size(), 3);
    EXPECT_EQ(dao.GetAllConditionOrg("99400").size(), 2);
    EXPECT_EQ(dao.GetFirstOrg("99400", "99425").size(), 1);
}
