/*
 * Checks QXDBHelper's set-up of the cached SQLite database, which runs either from initDatabase or
 * from constructing a QXBaseDAO. The set-up copies a shipped resource file, or else builds twenty
 * tables in a fixed order and seeds the household distribution bands. It moves users from the
 * previous file and clears the session key on the first set-up of a run. A damaged file, something
 * other than a file in its place, or leftover journals are kept aside under a damaged- name and
 * logged, and the stored session ends. Each test points resources at an empty temporary folder and
 * resets the app and run state, so it starts as a fresh launch.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>
#include "AppDelegate.h"
#include "HomeFile.h"
#include "Paths.h"
#include "QXBaseDAO.h"
#include "QXDBHelper.h"
#include "QxTest.h"
#include "SqliteCli.h"
#include "UserDefaults.h"
#include <functional>

namespace {

// The table statements as SQLite keeps them in sqlite_master (it drops "IF NOT EXISTS").
QStringList expectedSchema() {
    // The statements are kept byte for byte, odd spacing such as "METATYPEID  TEXT" and "TEXT )"
    // included, because they are compared with sqlite_master text exactly.
    static const char* statements[] = {
        "CREATE TABLE IF NOT EXISTS ConsElectric(row_id INTEGER PRIMARY KEY,CONS_NO,REMAINING_RMB TEXT,REMAINING_DATE TEXT,ESTIMATE_DAY TEXT,ELECTRIC_DAY TEXT,ELECTRIC_BEGIN_DAY TEXT,ELECTRIC_END_DAY TEXT,ELECTRIC_MONTH TEXT,ELECTRIC_YEAR TEXT,STEP_NAME TEXT,STEP_ELECTROVALENCE TEXT,STEP_TIME,STEP_WATER TEXT,STEP_ECONOMY TEXT,UPDATE_DATE TEXT )",
        "CREATE TABLE IF NOT EXISTS QxUser(USER_NO INTEGER PRIMARY KEY,USER_DOCUMENTS TEXT,USER_NAME TEXT,USER_ORG TEXT,USER_PHONE TEXT,USER_PASSWORD TEXT,USER_SIGN TEXT,USER_IS_PASSWOED TEXT,USER_IS_NOTLOGO TEXT,USER_EXPRIE_DATE TEXT,USER_AREA TEXT)",
        "CREATE TABLE IF NOT EXISTS PowerCut(CUT_ID INTEGER PRIMARY KEY,CUT_ORG_NO TEXT,CUT_AREA TEXT,CUT_TIME_BEGIN TEXT,CUT_TIME_END TEXT,CUT_RANGE TEXT)",
        "CREATE TABLE IF NOT EXISTS CutConsRela(RELA_ID INTEGER PRIMARY KEY,CUT_ID TEXT,CONS_NO TEXT)",
        "CREATE TABLE IF NOT EXISTS SaleNetwork(NETWORK_ID INTEGER PRIMARY KEY,NETWORK_AREA TEXT,NETWORK_ORG TEXT,NETWORK_NAME TEXT,NETWORK_TYPE TEXT,NETWORK_ADDR TEXT,NETWORK_PHONE TEXT,NETWORK_TIME TEXT,NETWORK_GPS TEXT,NETWORK_IMAGE TEXT,NETWORK_GPS_LAT TEXT,NETWORK_GPS_LON TEXT)",
        "CREATE TABLE IF NOT EXISTS CustMessage(MESSAGE_ID INTEGER PRIMARY KEY,USER_NO TEXT,MESSAGE_AREA TEXT,MESSAGE_ORG TEXT,MESSAGE_TXT TEXT,MESSAGE_NAME TEXT,MESSAGE_PHONE TEXT,MESSAGE_ADDR TEXT,MESSAGE_DATE TEXT,REPLY_TXT TEXT,REPLY_DATE TEXT)",
        "CREATE TABLE IF NOT EXISTS QxPropConfig(ROW_ID INTEGER PRIMARY KEY,QX_PROP_TYPE TEXT,QX_PROP_ID TEXT,QX_PROP_NAME TEXT,QX_ORDER_ID TEXT,QX_PROP_VERSION TEXT)",
        "CREATE TABLE IF NOT EXISTS QxPropList(ROW_ID INTEGER PRIMARY KEY,QX_PROP_TYPE TEXT,QX_PROP_ID TEXT,QX_PROP_NAME TEXT,QX_ORDER_ID TEXT,QX_PROP_ATTR TEXT)",
        "CREATE TABLE IF NOT EXISTS ConsReadElectric(ROW_ID INTEGER PRIMARY KEY,CONS_NO TEXT,READ_TXT TEXT,SUM_ELECTRIC TEXT,READ_TXT_J TEXT,J_ELECTRIC TEXT,READ_TXT_F TEXT,F_ELECTRIC TEXT,READ_TXT_P TEXT,P_ELECTRIC TEXT,READ_TXT_G TEXT,G_ELECTRIC TEXT,READ_DATE TEXT,TYPE_CODE TEXT,H_READ_TXT TEXT,H_READ_TXT_J TEXT,H_READ_TXT_F TEXT,H_READ_TXT_P TEXT,H_READ_TXT_G TEXT,H_READ_DATE TEXT,ISCalc TEXT)",
        "CREATE TABLE IF NOT EXISTS UserGuide(SEQUENCENO INTEGER PRIMARY KEY,TITLE TEXT,CONTENT TEXT)",
        "CREATE TABLE IF NOT EXISTS General(SEQUENCENO INTEGER PRIMARY KEY,TITLE TEXT,CONTENT TEXT)",
        "CREATE TABLE IF NOT EXISTS Ladder(LADDERNO INTEGER PRIMARY KEY,LEVEL TEXT,ADDPRICE TEXT)",
        "CREATE TABLE IF NOT EXISTS Period(ROW_ID INTEGER PRIMARY KEY,TYPE TEXT,MONTHSCOPE TEXT,PRICE_F TEXT,PRICE_G TEXT,PRICE_P TEXT)",
        "CREATE TABLE IF NOT EXISTS PowerOffNotice(NOTICEID INTEGER PRIMARY KEY,OVERTIME TEXT,METATYPEID  TEXT,SCOPE TEXT,ORGNO TEXT,STARTTIME TEXT)",
        "CREATE TABLE IF NOT EXISTS USER_CONS_RELA(RELAID INTEGER PRIMARY KEY,USERNO TEXT,CONSNO TEXT,CONSNAME TEXT,RELAORDER TEXT,ELECADDR TEXT,ORGNO TEXT, KGORGNO TEXT, REQUESTE_STATE TEXT, PREPAYMODE TEXT, ISDEFAULT TEXT)",
        "CREATE TABLE IF NOT EXISTS ORGCITY(rowid int PRIMARY KEY,ORGNO TEXT,BELONGCITY TEXT,ORGNAME TEXT,PORGNO TEXT)",
        "CREATE TABLE IF NOT EXISTS HisMeterRead(row_id INTEGER PRIMARY KEY,CONS_NO,THEDATE TEXT,READ_TOTAL TEXT,READ_F TEXT,READ_P TEXT,READ_G TEXT,READ_LADDER1 TEXT,READ_LADDER2 TEXT,MONEY_TOTAL TEXT,MONEY_READ_F TEXT,MONEY_READ_P TEXT,MONEY_READ_G TEXT,MONEY_READ_LADDER1 TEXT,MONEY_READ_LADDER2 TEXT,PRICE_READ_F TEXT,PRICE_READ_P TEXT,PRICE_READ_G TEXT,PRICE_LADDER1 TEXT,PRICE_LADDER2 TEXT,UPDATE_DATE TEXT , REMAND_METERNO TEXT, REMAND_MONEY TEXT, REMAND_THEDATE TEXT)",
        "CREATE TABLE IF NOT EXISTS PQ_DISTRIBUTION (ROWID INTEGER PRIMARY KEY  NOT NULL , RANGE_S INTEGER NOT NULL , RANGE_E INTEGER NOT NULL , RANGE_NAME VARCHAR(60), CONS_COUNT INTEGER NOT NULL , CONS_PERCENT FLOAT NOT NULL , TOTAL_PERCENT FLOAT NOT NULL , UPDATE_DATE VARCHAR(21))",
        "CREATE TABLE IF NOT EXISTS ConsPrice(row_id INTEGER PRIMARY KEY,CONS_NO TEXT,RANGE_TYPE_CODE TEXT,PRC_TI_CODE TEXT,KWH_PRC TEXT)",
        "CREATE TABLE IF NOT EXISTS HisMeterReadNew(row_id INTEGER PRIMARY KEY,CONS_NO,THEDATE TEXT,READ_TOTAL TEXT,READ_F TEXT,READ_P TEXT,READ_G TEXT,READ_LADDER1 TEXT,READ_LADDER2 TEXT,MONEY_TOTAL TEXT,MONEY_READ_F TEXT,MONEY_READ_P TEXT,MONEY_READ_G TEXT,MONEY_READ_LADDER1 TEXT,MONEY_READ_LADDER2 TEXT,PRICE_READ_F TEXT,PRICE_READ_P TEXT,PRICE_READ_G TEXT,PRICE_LADDER1 TEXT,PRICE_LADDER2 TEXT,UPDATE_DATE TEXT,REMAND_METERNO TEXT,REMAND_MONEY TEXT,REMAND_THEDATE TEXT)",
    };
    QStringList list;
    // Only the IF NOT EXISTS clause is removed; the rest has to match what the database holds.
    for (const char* s : statements) list << QString::fromUtf8(s).replace("CREATE TABLE IF NOT EXISTS ", "CREATE TABLE ");
    return list;
}

// Each row is RANGE_S|RANGE_E|RANGE_NAME|CONS_COUNT|CONS_PERCENT|TOTAL_PERCENT, 28 bands in all.
// TOTAL_PERCENT is the running sum, e.g. 4.01 + 4.38 = 8.39 for the second band.
const char* kExpectedBands[] = {
    "0|10|大于0小于等于10户数|500869|4.01|4.01",
    "10|20|大于10小于等于20户数|546622|4.38|8.39",
    "20|30|大于20小于等于30户数|555377|4.45|12.84",
    "30|40|大于30小于等于40户数|567514|4.54|17.38",
    "40|50|大于40小于等于50户数|587016|4.7|22.08",
    "50|60|大于50小于等于60户数|593147|4.75|26.83",
    "60|70|大于60小于等于70户数|587541|4.71|31.54",
    "70|80|大于70小于等于80户数|575433|4.61|36.15",
    "80|90|大于80小于等于90户数|545107|4.37|40.51",
    "90|100|大于90小于等于100户数|539063|4.32|44.83",
    "100|120|大于100小于等于120户数|952880|7.63|52.46",
    "120|140|大于120小于等于140户数|806017|6.45|58.91",
    "140|160|大于140小于等于160户数|683355|5.47|64.39",
    "160|180|大于160小于等于180户数|587754|4.71|69.09",
    "180|200|大于180小于等于200户数|486127|3.89|72.99",
    "200|250|大于200小于等于250户数|913879|7.32|80.3",
    "250|300|大于250小于等于300户数|629201|5.04|85.34",
    "300|400|大于300小于等于400户数|760172|6.09|91.43",
    "400|500|大于400小于等于500户数|396808|3.18|94.61",
    "500|600|大于500小于等于600户数|223114|1.79|96.39",
    "600|700|大于600小于等于700户数|131915|1.06|97.45",
    "700|800|大于700小于等于800户数|81701|0.65|98.11",
    "800|900|大于800小于等于900户数|53970|0.43|98.54",
    "900|1000|大于900小于等于1000户数|37136|0.3|98.84",
    "1000|1500|大于1000小于等于1500户数|81400|0.65|99.49",
    "1500|2000|大于1500小于等于2000户数|26716|0.21|99.7",
    "2000|2500|大于2000小于等于2500户数|12852|0.1|99.8",
    "2500|999999999|大于2500户数|24489|0.2|100.0",
};

class DBHelperTest : public QxTest {
protected:
    // The resource directory is saved before being pointed at the empty temporary folder, so
    // TearDown can restore it even when a test fails. No initial file is shipped unless the test
    // makes one.
    void SetUp() override {
        QxTest::SetUp();
        savedResources_ = pf::Paths::resourceDirectory();
        ASSERT_TRUE(resources_.isValid());
        pf::Paths::setResourceDirectory(resources_.path());
        // resetApp and forgetRunState make the next set-up count as the first of a fresh launch,
        // which the session-key and damage tests rely on.
        AppDelegate::resetApp();
        QXDBHelper::forgetRunState();
    }
    // The app is reset before the resource directory is restored, so no state set up against the
    // temporary folder outlives the test.
    void TearDown() override {
        AppDelegate::resetApp();
        pf::Paths::setResourceDirectory(savedResources_);
        QxTest::TearDown();
    }

    QString cachePath(const QString& name) const { return QDir(pf::Paths::cachesDirectory()).filePath(name); }
    // The current database file; previousPath names the file migration reads users from.
    QString dbPath() const { return cachePath("QXVLPhone2.1.sqlite3"); }
    QString previousPath() const { return cachePath("QXVLPhone2.0.sqlite3"); }

    // A previous-release file with the given users (phone, password); "NULL" stays SQL NULL.
    void makePreviousFile(const QStringList& userValues) {
        // The previous file's QxUser holds only the columns migration copies, with USER_NO
        // numbering the rows.
        QString sql = "CREATE TABLE QxUser(USER_NO INTEGER PRIMARY KEY,USER_PHONE TEXT,USER_PASSWORD TEXT,"
                      "USER_SIGN TEXT,USER_EXPRIE_DATE TEXT);";
        for (const QString& v : userValues)
            sql += "INSERT INTO QxUser(USER_PHONE,USER_PASSWORD,USER_SIGN,USER_EXPRIE_DATE) VALUES (" + v + ");";
        // The script is expected to produce no output from sqliteCli.
        ASSERT_TRUE(sqliteCli(previousPath(), sql).isEmpty());
    }
    // An initial file in the resources built by the given SQL.
    void makeResourceFile(const QString& sql) {
        const QString file = QDir(resources_.path()).filePath("QXVLPhone2.1.sqlite3");
        ASSERT_TRUE(sqliteCli(file, sql).isEmpty());
        // The resource is made read-only so that
        // CopiesTheInitialFileFromResourcesWritableAndRunsNoSchema can show that the copied
        // database still takes writes.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    // A fresh empty folder per test; an invalid one fails SetUp.
    QTemporaryDir resources_;
    QString savedResources_;
};

} // namespace

TEST_F(DBHelperTest, WithoutResourceFileCreatesTheTwentyTablesVerbatimInOrder) {
    QXDBHelper helper;
    EXPECT_TRUE(helper.initDatabase());
    ASSERT_TRUE(QFileInfo::exists(dbPath()));
    // Tables are listed by rowid, so order matters as well as text.
    EXPECT_EQ(sqliteCli(dbPath(), "select sql from sqlite_master where type='table' order by rowid"), expectedSchema());
    // Nothing of the set-up is left beside the database file.
    EXPECT_EQ(QDir(pf::Paths::cachesDirectory()).entryList(QDir::Files), QStringList{"QXVLPhone2.1.sqlite3"});
}

TEST_F(DBHelperTest, SeedsTheHouseholdDistributionBands) {
    QXDBHelper().initDatabase();
    QStringList expected;
    int rowid = 0;
    // Rowids count from 1 in band order, and the trailing 1 is "UPDATE_DATE is null", so every
    // band is seeded without a date.
    for (const char* band : kExpectedBands) expected << QString::number(++rowid) + "|" + QString::fromUtf8(band) + "|1";
    EXPECT_EQ(sqliteCli(dbPath(), "select ROWID,RANGE_S,RANGE_E,RANGE_NAME,CONS_COUNT,CONS_PERCENT,TOTAL_PERCENT,"
                                  "UPDATE_DATE is null from PQ_DISTRIBUTION order by ROWID"),
              expected);
}

TEST_F(DBHelperTest, FirstSetUpClearsTheSessionKeyLaterOnesLeaveIt) {
    AppDelegate::App()->setSessionKey("key-1");
    QXDBHelper().initDatabase();
    // The first set-up of a run drops a stored session key.
    EXPECT_TRUE(AppDelegate::App()->sessionKey().isNull());

    AppDelegate::App()->setSessionKey("key-2");
    QXDBHelper().initDatabase();
    // After the first, later set-ups in the same run leave a key alone.
    EXPECT_EQ(AppDelegate::App()->sessionKey(), "key-2");
}

TEST_F(DBHelperTest, ExistingFileIsNeverRebuilt) {
    ASSERT_TRUE(sqliteCli(dbPath(), "CREATE TABLE Mine(a); INSERT INTO Mine VALUES (7);").isEmpty());
    QXDBHelper().initDatabase();
    // Only the existing table is there, so no schema statement ran against the file.
    EXPECT_EQ(sqliteCli(dbPath(), "select name from sqlite_master"), QStringList{"Mine"});
}

TEST_F(DBHelperTest, CopiesTheInitialFileFromResourcesWritableAndRunsNoSchema) {
    makeResourceFile("CREATE TABLE QxUser(USER_NO INTEGER PRIMARY KEY,USER_PHONE TEXT,USER_PASSWORD TEXT,"
                     "USER_SIGN TEXT,USER_EXPRIE_DATE TEXT); CREATE TABLE Shipped(a); INSERT INTO Shipped VALUES ('x');");
    // Constructing the DAO alone runs the set-up; there is no call to initDatabase.
    QXBaseDAO dao;
    // Only the shipped tables exist, so the twenty-table schema was not run over the copy.
    EXPECT_EQ(sqliteCli(dbPath(), "select name from sqlite_master order by rowid"), (QStringList{"QxUser", "Shipped"}));
    EXPECT_EQ(sqliteCli(dbPath(), "select a from Shipped"), QStringList{"x"});
    // The resource was read-only; the copy takes writes.
    EXPECT_TRUE(dao.exeUpdate("INSERT INTO Shipped VALUES (?)", {"y"}));
}

TEST_F(DBHelperTest, MigrationMovesEveryUserExactlyAndDeletesThePreviousFile) {
    // Doubled quotes test escaping on the way across; the second user has a NULL password.
    makePreviousFile({"'13800000001','pw''1','s1','20261231'", "'13800000002',NULL,'it''s','20270101'"});
    QXDBHelper().initDatabase();
    EXPECT_FALSE(QFileInfo::exists(previousPath()));
    // The final 0 in both rows shows the NULL password arrives as empty text, not NULL, and quotes
    // survive exactly.
    EXPECT_EQ(sqliteCli(dbPath(), "select USER_PHONE,USER_PASSWORD,USER_SIGN,USER_EXPRIE_DATE,"
                                  "USER_PASSWORD is null from QxUser order by USER_NO"),
              (QStringList{"13800000001|pw'1|s1|20261231|0", "13800000002||it's|20270101|0"}));
}

TEST_F(DBHelperTest, MigrationWithoutUsersOrTableKeepsThePreviousFileAndIsNotRetried) {
    // One previous file has an empty QxUser and the other has no QxUser at all.
    for (const QString& previous : {QString("CREATE TABLE QxUser(USER_PHONE,USER_PASSWORD,USER_SIGN,USER_EXPRIE_DATE);"),
                                    QString("CREATE TABLE Other(a);")}) {
        SCOPED_TRACE(previous.toStdString());
        // Both files are removed so each case starts as a first launch with only the previous file
        // present.
        QFile::remove(dbPath());
        QFile::remove(previousPath());
        ASSERT_TRUE(sqliteCli(previousPath(), previous).isEmpty());
        QXDBHelper().initDatabase();
        // With nothing to move, the previous file is not deleted.
        EXPECT_TRUE(QFileInfo::exists(previousPath()));
        EXPECT_EQ(sqliteCli(dbPath(), "select count(*) from QxUser"), QStringList{"0"});
        // A second attempt in the same run reports false rather than running again.
        EXPECT_FALSE(QXDBHelper().migration_QxUser());
    }
}

TEST_F(DBHelperTest, FailingMigrationCopiesNoUserAndKeepsThePreviousFile) {
    // The new file refuses one of the three users part-way through the copy.
    makeResourceFile("CREATE TABLE QxUser(USER_NO INTEGER PRIMARY KEY,USER_PHONE TEXT,USER_PASSWORD TEXT,"
                     "USER_SIGN TEXT,USER_EXPRIE_DATE TEXT);"
                     "CREATE TRIGGER refuse BEFORE INSERT ON QxUser WHEN NEW.USER_PHONE = 'bad' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The refused user is the second of three, so the first was already copied when the insert
    // aborts.
    makePreviousFile({"'13800000001','a','b','c'", "'bad','a','b','c'", "'13800000003','a','b','c'"});
    QXDBHelper().initDatabase();
    ASSERT_TRUE(QFileInfo::exists(previousPath()));
    // None of the three users is copied, the first included, so the copy is all or nothing.
    EXPECT_EQ(sqliteCli(dbPath(), "select count(*) from QxUser"), QStringList{"0"});
    // The previous file still holds all three users in order, untouched by the failed attempt.
    EXPECT_EQ(sqliteCli(previousPath(), "select USER_PHONE from QxUser order by USER_NO"),
              (QStringList{"13800000001", "bad", "13800000003"}));
}

TEST_F(DBHelperTest, BusyFileMakesAnUpdateWaitAboutTheTimeOutThenFail) {
    QXBaseDAO dao;
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().toUtf8().constData(), &blocker), SQLITE_OK);
    // An exclusive transaction on a separate connection keeps the DAO from writing.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(dao.exeUpdate("INSERT INTO QxUser(USER_PHONE) VALUES (?)", {"1"}));
    // The update waits at least about 90 ms for the lock before failing, but gives up well under 5
    // s.
    EXPECT_GE(waited.elapsed(), 90);
    EXPECT_LT(waited.elapsed(), 5000);

    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    // Once the lock is gone the same DAO writes again, so one failure leaves it usable.
    EXPECT_TRUE(dao.exeUpdate("INSERT INTO QxUser(USER_PHONE) VALUES (?)", {"1"}));
}

namespace {

// A file that SQLite cannot use as it is, made from a good file of several pages.
struct Damage {
    const char* name;
    // Changes the open database file in place; name also becomes the test name.
    std::function<void(QFile&)> apply;
};

class DamagedDatabaseTest : public DBHelperTest, public ::testing::WithParamInterface<Damage> {
public:
    // A static function with a static list, so it can be installed as a plain QtMessageHandler and
    // read after it is removed.
    static void capture(QtMsgType, const QMessageLogContext&, const QString& text) { log() << text; }
    static QStringList& log() {
        static QStringList lines;
        return lines;
    }
};

QByteArray md5Of(const QString& path) {
    QFile f(path);
    // An unreadable path gives an empty QByteArray instead of a digest.
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5) : QByteArray();
}

} // namespace

// At the next launch the damaged file is kept aside untouched, a fresh file is built, the
// session ends and the log names the kept file.
TEST_P(DamagedDatabaseTest, IsKeptAsideAndBuiltAnewAndTheSessionEnds) {
    {
        QXDBHelper().initDatabase();
        // Two hundred rows of about 200 characters spread the data over several pages, so halving
        // the file or overwriting one page hits real content.
        QString rows = "BEGIN; INSERT INTO QxUser(USER_PHONE) VALUES ('13800138000');";
        for (int i = 0; i < 200; ++i)
            rows += QString("INSERT INTO USER_CONS_RELA(CONSNO,ELECADDR) VALUES ('01%1','%2');").arg(i).arg(QString(200, 'x'));
        ASSERT_TRUE(sqliteCli(dbPath(), rows + "COMMIT;").isEmpty());
    }
    // A stored session key and account, so the test can see the session end.
    pf::UserDefaults::standard().setString("stored-key", QXSession::SessionKeyKey);
    pf::UserDefaults::standard().setString("13800138000", QXSession::AccountKey);
    {
        QFile file(dbPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The damage is applied through a file opened after every connection to it has closed.
        GetParam().apply(file);
    }
    // The checksum is taken before the launch to prove later that the kept copy is unchanged.
    const QByteArray damaged = md5Of(dbPath());
    AppDelegate::resetApp(); // the next launch
    QXDBHelper::forgetRunState();
    // The session is restored and logged in before any DAO opens the damaged file.
    AppDelegate::App()->restoreSession();
    ASSERT_TRUE(AppDelegate::App()->isLoggedIn());

    log().clear();
    // Log messages are captured only while the DAO opens, where the damage check and keep-aside
    // happen.
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    QXBaseDAO dao;
    qInstallMessageHandler(previous);

    // The kept file is the database name followed by .damaged-, and exactly one must exist.
    const QStringList kept = QDir(pf::Paths::cachesDirectory()).entryList({"QXVLPhone2.1.sqlite3.damaged-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << GetParam().name;
    EXPECT_EQ(md5Of(cachePath(kept.first())), damaged) << "kept as it was";
    EXPECT_TRUE(log().join("\n").contains(kept.first())) << log().join("\n").toStdString();
    // The rebuilt file passes SQLite's integrity check and has the full schema with no users.
    EXPECT_EQ(sqliteCli(dbPath(), "PRAGMA integrity_check"), QStringList("ok"));
    EXPECT_EQ(sqliteCli(dbPath(), "select sql from sqlite_master where type='table' order by rowid"), expectedSchema());
    EXPECT_EQ(sqliteCli(dbPath(), "select count(*) from QxUser"), QStringList("0"));
    EXPECT_TRUE(dao.exeUpdate("INSERT INTO QxUser(USER_PHONE) VALUES (?)", {"1"}));
    // Ending the session logs out, stores the guest marker as session key and removes the stored
    // account.
    EXPECT_FALSE(AppDelegate::App()->isLoggedIn());
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey(QXSession::SessionKeyKey), QXSession::GuestMarker);
    EXPECT_FALSE(pf::UserDefaults::standard().hasKey(QXSession::AccountKey));

    // Later opens of the same run do not check again; the next launch finds a good file.
    QXBaseDAO again;
    // A second DAO in the same run has not checked again; clearing the run state makes the next
    // DAO a new launch.
    QXDBHelper::forgetRunState();
    QXBaseDAO nextLaunch;
    // The new launch finds the rebuilt file good, so it keeps nothing new aside, and the user row
    // inserted earlier is still there.
    EXPECT_EQ(QDir(pf::Paths::cachesDirectory()).entryList({"*.damaged-*"}, QDir::Files).size(), 1);
    EXPECT_EQ(sqliteCli(dbPath(), "select count(*) from QxUser"), QStringList("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedDatabaseTest,
    ::testing::Values(Damage{"zero length", [](QFile& f) { f.resize(0); }},
                      Damage{"truncated", [](QFile& f) { f.resize(f.size() / 2); }},
                      Damage{"not a database", [](QFile& f) {
                                 // Eight kilobytes of one repeated byte, with no SQLite header at
                                 // the start.
                                 f.resize(0);
                                 f.write(QByteArray(8192, 'n'));
                             }},
                      Damage{"a corrupt page", [](QFile& f) {
                                 // Overwrites the fourth page, assuming SQLite's default 4096-byte
                                 // page size, while leaving the header intact.
                                 f.seek(4096 * 3);
                                 f.write(QByteArray(4096, char(0xAB)));
                             }}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        // gtest test names cannot hold spaces, so the damage name has them replaced.
        return QString::fromLatin1(info.param.name).replace(' ', '_').toStdString();
    });

// Whatever stands where the file belongs and is not a file cannot be read as the database:
// it is damage like an empty or cut file, kept aside as it is (a folder with what it holds,
// a link as a link), the database is built anew and the stored session ends.
TEST_F(DBHelperTest, SomethingOtherThanAFileInItsPlaceIsKeptAsideAndBuiltAnew) {
    const struct {
        const char* name;
        std::function<void(const QString&)> put;
        // A folder is kept with its contents; links are kept as links and not followed.
        bool keptAsFolder;
    } cases[] = {
        {"a folder",
         [](const QString& p) {
             ASSERT_TRUE(QDir().mkpath(p));
             QFile inside(p + "/left");
             ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
             inside.write("kept");
         },
         true},
        {"a link to itself", [](const QString& p) { ASSERT_TRUE(QFile::link(p, p)); }, false},
        {"a link that leads nowhere", [](const QString& p) { ASSERT_TRUE(QFile::link(p + ".gone", p)); }, false},
        {"a link to a device", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/null", p)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the caches folder removes the previous case's kept entry, so each case must
        // find exactly one.
        QDir(pf::Paths::cachesDirectory()).removeRecursively();
        c.put(dbPath());
        pf::UserDefaults::standard().setString("stored-key", QXSession::SessionKeyKey);
        AppDelegate::resetApp(); // the next launch
        QXDBHelper::forgetRunState();
        // A stored session key is restored, so ending the session can be checked.
        AppDelegate::App()->restoreSession();
        QXBaseDAO dao;
        EXPECT_TRUE(dao.exeUpdate("INSERT INTO QxUser(USER_PHONE) VALUES (?)", {"1"}));
        EXPECT_EQ(sqliteCli(dbPath(), "PRAGMA integrity_check"), QStringList("ok"));
        EXPECT_FALSE(AppDelegate::App()->isLoggedIn()) << "the customer signs in again";
        const QStringList kept =
                QDir(pf::Paths::cachesDirectory())
                        .entryList({"QXVLPhone2.1.sqlite3.damaged-*"}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        ASSERT_EQ(kept.size(), 1) << kept.join(", ").toStdString();
        if (c.keptAsFolder) {
            QFile inside(cachePath(kept.first()) + "/left");
            ASSERT_TRUE(inside.open(QIODevice::ReadOnly));
            EXPECT_EQ(inside.readAll(), "kept");
        } else {
            // The link itself was moved aside, not whatever it points at.
            EXPECT_TRUE(QFileInfo(cachePath(kept.first())).isSymLink());
        }
        // Keeping damage aside shows no alert to the user.
        EXPECT_TRUE(ui::alerts().isEmpty()) << ui::alerts().join("\n").toStdString();
    }
}

namespace {

// A database whose pages all hold `marker`, with the journal a process killed in the middle of
// a transaction on it leaves beside it: the pages as they were before, which SQLite plays into
// whatever database it then finds beside the journal.
// A table of old pages, each holding `marker`, written in one transaction.
QByteArray oldPages(const QByteArray& marker) {
    // One hundred rows of about 3000 bytes each, every one carrying the marker, in a single
    // committed transaction.
    QByteArray sql = "CREATE TABLE OldPages(t TEXT); BEGIN;";
    for (int i = 0; i < 100; ++i) sql += "INSERT INTO OldPages VALUES ('" + marker + QByteArray(3000, 'o') + "');";
    return sql + "COMMIT;";
}

void layWithHotJournal(const QString& path, const QByteArray& marker) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // Unsynced: the journal's header says to play every page it holds.
    const QByteArray sql =
        "PRAGMA journal_mode=DELETE;" + oldPages(marker) + "PRAGMA synchronous=OFF; BEGIN; UPDATE OldPages SET t = 'new';";
    // The open UPDATE touches every row, so the journal holds the original pages with the marker.
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    QByteArray hot;
    {
        QFile journal(path + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        // The journal is copied while the transaction is still open and it is hot.
        hot = journal.readAll();
    }
    ASSERT_TRUE(hot.contains(marker));
    // Rolling back and closing removes the journal, so it is rewritten below with the copied
    // bytes, as a kill would have left it.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile journal(path + "-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    ASSERT_EQ(journal.write(hot), hot.size());
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A kill while a damaged database is kept aside, after its journal went and before it did:
// the next launch finds it damaged again and builds a new one, which holds none of the old
// pages (an old journal left beside it would have been played into it).
TEST_F(DBHelperTest, AKillWhileTheDamagedFileIsKeptAsideLeavesNoOldJournalBesideTheNewOne) {
    const QByteArray marker = "a page of the damaged database";
    // The database starts with a hot journal holding the marker pages.
    ASSERT_NO_FATAL_FAILURE(layWithHotJournal(dbPath(), marker));
    {
        QFile damaged(dbPath());
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        // Emptying the file makes it damaged while the journal stays beside it.
        ASSERT_TRUE(damaged.resize(0));
    }
    {
        // KilledScope makes the keep-aside step stop as if the process were killed there; the DAO
        // is destroyed at the end of the block.
        pf::HomeFile::KilledScope killed(pf::HomeFile::Kill::KeepingAside);
        QXBaseDAO dao;
    }
    // The database was not yet moved when the kill came.
    EXPECT_TRUE(QFileInfo(dbPath()).isFile()) << "the kill left it in its place";
    // The journal was already moved away before the kill, so nothing is left to be played into a
    // new file.
    EXPECT_FALSE(pf::HomeFile::occupied(dbPath() + "-journal"));

    AppDelegate::resetApp(); // the next launch
    QXDBHelper::forgetRunState();
    QXBaseDAO dao;
    EXPECT_TRUE(dao.exeUpdate("INSERT INTO QxUser(USER_PHONE) VALUES (?)", {"1"}));
    EXPECT_EQ(sqliteCli(dbPath(), "PRAGMA integrity_check"), QStringList("ok"));
    EXPECT_EQ(sqliteCli(dbPath(), "select sql from sqlite_master where type='table' order by rowid"), expectedSchema());
    // No marker page reached the new database.
    EXPECT_FALSE(bytesOf(dbPath()).contains(marker)) << "an old page in the new database";
    const QStringList kept = QDir(pf::Paths::cachesDirectory()).entryList({"QXVLPhone2.1.sqlite3.damaged-*"}, QDir::Files);
    // Two entries are kept across both launches: the journal from the killed run and the database,
    // and one of them ends in -journal.
    EXPECT_EQ(kept.filter(QRegularExpression("-journal$")).size(), 1) << kept.join(", ").toStdString();
    EXPECT_EQ(kept.size(), 2) << kept.join(", ").toStdString();
}

namespace {

// The write-ahead log and its index a process killed with a WAL database open leaves beside it:
// the pages of a commit not yet copied into the database, which SQLite would take for pages of
// whatever database it finds beside them.
void layWithLiveWal(const QString& path, const QByteArray& marker) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // Autocheckpoint 0 keeps the committed pages in the -wal file instead of copying them into the
    // database.
    const QByteArray sql = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;" + oldPages(marker);
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    QMap<QString, QByteArray> left;
    for (const char* suffix : {"-wal", "-shm"}) {
        QFile f(path + suffix);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << suffix;
        left[path + suffix] = f.readAll();
    }
    // The log really holds the marker pages before it is saved.
    ASSERT_TRUE(left[path + "-wal"].contains(marker));
    sqlite3_close(db); // the last connection ends the log; a kill would have left it
    for (auto it = left.cbegin(); it != left.cend(); ++it) {
        QFile f(it.key());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both files are written back with the copied bytes after close removed them.
        ASSERT_EQ(f.write(*it), it->size());
    }
}

} // namespace

// A journal, or a log with its index, whose database went while they were live (an earlier
// version killed in a transaction): the next launch keeps each aside, said once, before it
// builds the new database, which holds none of their pages and passes SQLite's full check.
TEST_F(DBHelperTest, JournalsWithNoDatabaseBesideThemAreKeptAsideBeforeANewOneIsBuilt) {
    const struct {
        const char* name;
        std::function<void(const QString&, const QByteArray&)> lay;
        QStringList suffixes;
    } cases[] = {
        {"a hot journal", layWithHotJournal, {"-journal"}},
        {"a log and its index", layWithLiveWal, {"-wal", "-shm"}},
    };
    const QByteArray marker = "a page of a database that went";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(pf::Paths::cachesDirectory()).removeRecursively();
        // The caches folder is emptied, then made again, so the laying functions have somewhere to
        // write.
        QDir().mkpath(pf::Paths::cachesDirectory());
        ASSERT_NO_FATAL_FAILURE(c.lay(dbPath(), marker));
        // Removing the database leaves its journal or log with no database beside it.
        ASSERT_TRUE(QFile::remove(dbPath()));
        QMap<QString, QByteArray> left;
        // The leftover bytes are saved per suffix to compare with what gets kept aside.
        for (const QString& suffix : c.suffixes) left[suffix] = bytesOf(dbPath() + suffix);

        AppDelegate::resetApp(); // the next launch
        QXDBHelper::forgetRunState();
        // HomeFile's run state is cleared too, so its keep-aside counts as a new launch.
        pf::HomeFile::forgetRunState();
        DamagedDatabaseTest::log().clear();
        // The log is captured over both the set-up and the first update.
        const QtMessageHandler previous = qInstallMessageHandler(DamagedDatabaseTest::capture);
        QXBaseDAO dao;
        const bool updated = dao.exeUpdate("INSERT INTO QxUser(USER_PHONE) VALUES (?)", {"1"});
        qInstallMessageHandler(previous);

        EXPECT_TRUE(updated);
        EXPECT_EQ(sqliteCli(dbPath(), "PRAGMA integrity_check"), QStringList("ok"));
        EXPECT_EQ(sqliteCli(dbPath(), "select sql from sqlite_master where type='table' order by rowid"), expectedSchema());
        EXPECT_FALSE(bytesOf(dbPath()).contains(marker)) << "an old page in the new database";
        const QString said = DamagedDatabaseTest::log().join("\n");
        for (const QString& suffix : c.suffixes) {
            const QStringList kept = pf::HomeFile::keptAside(dbPath() + suffix);
            ASSERT_EQ(kept.size(), 1) << suffix.toStdString();
            EXPECT_EQ(bytesOf(cachePath(kept.first())), left[suffix]) << "kept as it was";
            // Each kept file is named in the log exactly once.
            EXPECT_EQ(said.count(kept.first()), 1) << said.toStdString();
        }
        // Leftover journals are kept aside without alerting the user.
        EXPECT_TRUE(ui::alerts().isEmpty()) << ui::alerts().join("\n").toStdString();
    }
}

// A home that cannot take the file: the user is told once, the application goes on.
TEST_F(DBHelperTest, AHomeThatCannotBeWrittenIsToldOnce) {
    // The caches folder is a file (permissions do not stop every user): nothing can be created in it.
    const QString caches = pf::Paths::cachesDirectory();
    // Removing the folder and putting a plain file at its path means nothing can be created under
    // the caches path.
    ASSERT_TRUE(QDir(caches).removeRecursively());
    {
        QFile blocker(caches);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    QXBaseDAO dao;
    EXPECT_FALSE(dao.exeUpdate("INSERT INTO QxUser(USER_PHONE) VALUES (?)", {"1"}));
    // A second failing update on the same DAO adds no second alert.
    EXPECT_FALSE(dao.exeUpdate("INSERT INTO QxUser(USER_PHONE) VALUES (?)", {"2"}));
    QXBaseDAO another;
    // Across two DAOs and two failed updates exactly one alert is shown, with title, the
    // kCannotSave message and one button, joined by |.
    EXPECT_EQ(ui::alerts(), QStringList(QStringLiteral("信息提示|") + QXDBHelper::kCannotSave + "|确定"));
}
