/*
 * Tests the shared session store from QXUserDefault::sharedQXUserDefault against two kinds of
 * storage: the key-value defaults from pf::UserDefaults::standard and JSON files named after the
 * current phone in the GuiDangCache folder of the caches directory. SetUp resets the session to a
 * first start, and reload() drops the defaults so that later reads come back from storage. Most
 * tests write values through the session, then read them both through the session and directly
 * under their keys or file names. They cover absent values, damaged archives, separation by phone,
 * the chosen customer and clamping of the chosen index.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "Paths.h"
#include "QXUserDefault.h"
#include "QxTest.h"
#include "UserDefaults.h"

class UserDefaultTest : public QxTest {
protected:
    void SetUp() override {
        // The base fixture's SetUp runs first so that it is finished before the session is reset.
        QxTest::SetUp();
        session().resetForTesting(); // a first start in this test's fresh home
    }
    // Both accessors return process-wide singletons, so a value set earlier in a test is seen by
    // every later step of that test.
    static QXUserDefault& session() { return QXUserDefault::sharedQXUserDefault(); }
    static pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
    // Reads the defaults back from their file, as the next process would.
    static void reload() { pf::UserDefaults::reset(); }
    // The second customer has no third value, which the archive test expects to be stored without
    // a cons_type property.
    static QList<ConsModel> twoCustomers() {
        return {ConsModel{"甲公司", "3300000001", "1", "一路1号"}, ConsModel{"乙公司", "3300000002", QString(), "二路2号"}};
    }
};

// After a reload, the first-start reset must already have written isSelectCons_qy as true and
// selectedCons_qy as 0.
TEST_F(UserDefaultTest, OneInstanceAndFirstStartRule) {
    EXPECT_EQ(&QXUserDefault::sharedQXUserDefault(), &session());
    reload();
    EXPECT_TRUE(defaults().boolForKey("isSelectCons_qy"));
    EXPECT_TRUE(defaults().hasKey("selectedCons_qy"));
    EXPECT_EQ(defaults().integerForKey("selectedCons_qy"), 0);

    // A stored choice survives the next start.
    session().setSelectedCons(3);
    reload();
    // A reload followed by the reset acts like the next start: the reset finds the stored 3 and
    // keeps it instead of writing 0 again.
    session().resetForTesting();
    EXPECT_EQ(session().selectedCons(), 3);
}

TEST_F(UserDefaultTest, ValuesLiveUnderTheirKeys) {
    // An unset string reads as null rather than empty, and unset element types read as nullopt
    // rather than an empty list.
    EXPECT_TRUE(session().phone().isNull());
    EXPECT_TRUE(session().sessionKey().isNull());
    EXPECT_EQ(session().eleTypes(), std::nullopt);

    session().setPhone("13800138000");
    session().setSessionKey("sk");
    session().setEleTypes(QStringList{"大工业", "一般工商业"});
    session().setSelectedCons(1);
    session().setIsSelectCons(false);
    // The checks that follow read the defaults directly under their keys, which shows that each
    // setter wrote its value through to storage.
    reload();
    EXPECT_EQ(defaults().stringForKey("telPhone_qy"), "13800138000");
    EXPECT_EQ(defaults().stringForKey("sessionKey_qy"), "sk");
    EXPECT_EQ(defaults().objectForKey("eleTypes_qy").toStringList(), QStringList({"大工业", "一般工商业"}));
    EXPECT_EQ(defaults().integerForKey("selectedCons_qy"), 1);
    EXPECT_FALSE(defaults().boolForKey("isSelectCons_qy"));
    EXPECT_EQ(session().phone(), "13800138000");
    EXPECT_EQ(session().eleTypes(), QStringList({"大工业", "一般工商业"}));

    // A null string or nullopt removes the key instead of storing an empty value, so the getters
    // report the unset state again.
    session().setSessionKey(QString());
    session().setEleTypes(std::nullopt);
    EXPECT_FALSE(defaults().hasKey("sessionKey_qy"));
    EXPECT_EQ(session().eleTypes(), std::nullopt);
}

TEST_F(UserDefaultTest, CustomerListIsArchivedPerPhone) {
    const QString dir = pf::Paths::cachesDirectory() + "/GuiDangCache";
    session().setPhone("13800138000");
    // With no archive file yet, the list is nullopt and not an empty list.
    EXPECT_EQ(session().consModels(), std::nullopt);
    EXPECT_FALSE(QDir(dir).exists()) << "reading never creates the directory";

    session().setConsModels(twoCustomers());
    EXPECT_TRUE(QFile::exists(dir + "/13800138000_kFilePathConsModels.data"));
    EXPECT_EQ(session().consModels(), twoCustomers());

    // Every property under its own name; one without value is absent.
    QFile f(dir + "/13800138000_kFilePathConsModels.data");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonArray stored = QJsonDocument::fromJson(f.readAll()).array();
    EXPECT_EQ(stored.at(0).toObject().value("cons_no").toString(), "3300000001");
    EXPECT_FALSE(stored.at(1).toObject().contains("cons_type"));

    // Changing the phone changes the file name, so one account's list is invisible to another;
    // changing back finds both entries again.
    session().setPhone("13900139000");
    EXPECT_EQ(session().consModels(), std::nullopt);
    session().setPhone("13800138000");
    EXPECT_EQ(session().consModels()->size(), 2);

    // An unreadable or empty archive is kept aside and reads as unknown (asked again), never as
    // a list of its own.
    for (const QByteArray& damage : {QByteArray("\x01\x02garbage"), QByteArray()}) {
        SCOPED_TRACE(damage.isEmpty() ? "empty" : "garbage");
        session().setConsModels(twoCustomers());
        QFile bad(dir + "/13800138000_kFilePathConsModels.data");
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(damage);
        bad.close();
        // Damaged copies are counted first because the previous pass of the loop leaves one, so
        // the check is for exactly one more.
        const int keptBefore = int(QDir(dir).entryList({"13800138000_kFilePathConsModels.data.damaged-*"}).size());
        EXPECT_EQ(session().consModels(), std::nullopt);
        // The damaged file no longer exists under its own name, so the next read does not find the
        // same bad bytes again.
        EXPECT_FALSE(QFile::exists(bad.fileName()));
        EXPECT_EQ(QDir(dir).entryList({"13800138000_kFilePathConsModels.data.damaged-*"}).size(), keptBefore + 1);
    }

    // A phone never leads out of the archive directory.
    session().setPhone("../../x");
    session().setConsModels(twoCustomers());
    // The path must lie directly inside the archive directory: it starts with the directory, and
    // the remainder contains no slash.
    EXPECT_TRUE(session().consModelsPath().startsWith(dir + "/"));
    EXPECT_FALSE(session().consModelsPath().mid(dir.size() + 1).contains('/'));
    // The list still makes a full round trip under the file name built from the sanitized phone.
    EXPECT_EQ(session().consModels(), twoCustomers());
}

TEST_F(UserDefaultTest, ChosenCustomerNumber) {
    session().setPhone("13800138000");
    // Each case gives the list, the chosen index, the expected number and the expected name; a
    // null name means no model is expected.
    struct Case { std::optional<QList<ConsModel>> list; qint64 index; QString consNo; QString consName; };
    const QList<Case> cases{
        {std::nullopt, 0, "", QString()},
        {twoCustomers(), 0, "3300000001", "甲公司"},
        {twoCustomers(), 1, "3300000002", "乙公司"},
        {twoCustomers(), 2, "", QString()},
        {twoCustomers(), 3, "", QString()},
        {twoCustomers(), -1, "", QString()},
        {QList<ConsModel>{ConsModel{"无号", QString(), QString(), QString()}}, 0, "", "无号"},
    };
    for (const auto& c : cases) {
        // The list is set before the index because setting a list resets an index that falls
        // outside it, which would turn the out-of-range cases into index 0.
        session().setConsModels(c.list);
        session().setSelectedCons(c.index);
        EXPECT_EQ(session().selectedConsNo(), c.consNo) << c.index;
        // The number is an empty string rather than a null one, even when nothing is chosen or the
        // chosen customer has no number.
        EXPECT_FALSE(session().selectedConsNo().isNull());
        const std::optional<ConsModel> chosen = session().selectedConsModel();
        // Index 2, index 3 and index -1 are outside the two entries and give no model; the
        // customer without a number is still returned as the model.
        EXPECT_EQ(chosen.has_value(), !c.consName.isNull()) << c.index;
        if (chosen) { EXPECT_EQ(chosen->cons_name, c.consName) << c.index; }
    }
}

TEST_F(UserDefaultTest, RealtimeFiguresAreKeptPerPhone) {
    EXPECT_EQ(session().realtimeModel(), std::nullopt);
    RealtimeModel figures = RealtimeModel::fromJson(QJsonObject{
        {"account_balance", "1024.50"}, {"day_power_load", 88}, {"day_time", "2024-06-01 13:05:00"}, {"month_power_load", 12.5}});
    // fromJson turns numbers into text, 88 into "88" and 12.5 into "12.5", and fields missing from
    // the JSON, such as year_time, stay null.
    EXPECT_EQ(figures.day_power_load, "88");
    EXPECT_EQ(figures.month_power_load, "12.5");
    EXPECT_TRUE(figures.year_time.isNull());

    session().setPhone("13800138000");
    session().setRealtimeModel(figures);
    EXPECT_TRUE(QFile::exists(pf::Paths::cachesDirectory() + "/GuiDangCache/13800138000_kFilePathRealtimeModel.data"));
    // A second account on the device does not see the first one's balance and loads.
    session().setPhone("13900139000");
    EXPECT_EQ(session().realtimeModel(), std::nullopt);
    session().setPhone("13800138000");
    EXPECT_EQ(session().realtimeModel(), figures);

    // A numeric cons_no is printed without a fraction or exponent, so 3300000001.0 gives
    // "3300000001", and a JSON null name is accepted.
    EXPECT_EQ(ConsModel::fromJson(QJsonObject{{"cons_no", 3300000001.0}, {"cons_name", QJsonValue()}}).cons_no, "3300000001");
}

// Figures are archived with the customer number they are of; figures archived without one
// (as before) are nobody's.
TEST_F(UserDefaultTest, RealtimeFiguresBelongToTheirCustomer) {
    session().setPhone("13800138000");
    RealtimeModel figures;
    figures.year_power_load = "1280.6";
    session().setRealtimeModel(figures, "3300100001");
    // realtimeModelOf returns the figures only for the exact customer number they were stored
    // with; an empty number matches nothing.
    EXPECT_EQ(session().realtimeModelOf("3300100001"), figures);
    EXPECT_EQ(session().realtimeModelOf("3300100002"), std::nullopt);
    EXPECT_EQ(session().realtimeModelOf(""), std::nullopt);
    EXPECT_EQ(session().realtimeModel(), figures);
    // Storing the figures again without a number removes the link to 3300100001, while
    // realtimeModel() still finds them.
    session().setRealtimeModel(figures);
    EXPECT_EQ(session().realtimeModelOf("3300100001"), std::nullopt);
}

TEST_F(UserDefaultTest, ReplacingTheListKeepsTheIndexInsideIt) {
    session().setPhone("13800138000");
    struct Case { qint64 before; int size; qint64 after; };
    // Index 1 of two entries stays 1, indexes past the end (2 of 2, 5 of 3) and index -1 become 0,
    // and an empty list leaves 0.
    for (const Case& c : QList<Case>{{1, 2, 1}, {2, 2, 0}, {5, 3, 0}, {-1, 2, 0}, {0, 0, 0}}) {
        session().setSelectedCons(c.before);
        QList<ConsModel> list;
        // Each entry gets its own number, counting up from 3300000001.
        for (int i = 0; i < c.size; ++i) list.append(ConsModel{"公司", QString::number(3300000001 + i), "1", "路"});
        session().setConsModels(list);
        EXPECT_EQ(session().selectedCons(), c.after) << c.before << " of " << c.size;
    }
}
