#include "QXDBHelper.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <sqlite3.h>
#include <utility>
#include "AlertView.h"
#include "AppDelegate.h"
#include "HomeFile.h"
#include "Paths.h"
#include "QXSqlite.h"
#include "QXTransaction.h"

// Set-up lines are debug output (off unless enabled); failures show by default.
Q_LOGGING_CATEGORY(lcDatabase, "qx.data.database", QtWarningMsg)

namespace {

// A household-distribution band: more than `from`, at most `to`.
struct Band {
    int from;
    int to;
    const char* name;
    int households;
    double percent;
    double totalPercent;
};

const Band kBands[] = {
        {0, 10, "大于0小于等于10户数", 500869, 4.01, 4.01},
        {10, 20, "大于10小于等于20户数", 546622, 4.38, 8.39},
        {20, 30, "大于20小于等于30户数", 555377, 4.45, 12.84},
        {30, 40, "大于30小于等于40户数", 567514, 4.54, 17.38},
        {40, 50, "大于40小于等于50户数", 587016, 4.7, 22.08},
        {50, 60, "大于50小于等于60户数", 593147, 4.75, 26.83},
        {60, 70, "大于60小于等于70户数", 587541, 4.71, 31.54},
        {70, 80, "大于70小于等于80户数", 575433, 4.61, 36.15},
        {80, 90, "大于80小于等于90户数", 545107, 4.37, 40.51},
        {90, 100, "大于90小于等于100户数", 539063, 4.32, 44.83},
        {100, 120, "大于100小于等于120户数", 952880, 7.63, 52.46},
        {120, 140, "大于120小于等于140户数", 806017, 6.45, 58.91},
        {140, 160, "大于140小于等于160户数", 683355, 5.47, 64.39},
        {160, 180, "大于160小于等于180户数", 587754, 4.71, 69.09},
        {180, 200, "大于180小于等于200户数", 486127, 3.89, 72.99},
        {200, 250, "大于200小于等于250户数", 913879, 7.32, 80.3},
        {250, 300, "大于250小于等于300户数", 629201, 5.04, 85.34},
        {300, 400, "大于300小于等于400户数", 760172, 6.09, 91.43},
        {400, 500, "大于400小于等于500户数", 396808, 3.18, 94.61},
        {500, 600, "大于500小于等于600户数", 223114, 1.79, 96.39},
        {600, 700, "大于600小于等于700户数", 131915, 1.06, 97.45},
        {700, 800, "大于700小于等于800户数", 81701, 0.65, 98.11},
        {800, 900, "大于800小于等于900户数", 53970, 0.43, 98.54},
        {900, 1000, "大于900小于等于1000户数", 37136, 0.3, 98.84},
        {1000, 1500, "大于1000小于等于1500户数", 81400, 0.65, 99.49},
        {1500, 2000, "大于1500小于等于2000户数", 26716, 0.21, 99.7},
        {2000, 2500, "大于2000小于等于2500户数", 12852, 0.1, 99.8},
        {2500, 999999999, "大于2500户数", 24489, 0.2, 100},
};

QString cachePath(const char* fileName) {
    return QDir(pf::Paths::cachesDirectory()).filePath(QString::fromLatin1(fileName));
}

QStringList journalsOf(const QString& path) {
    QStringList journals;
    for (const QString& suffix : QXSqlite::journalSuffixes()) journals << path + suffix;
    return journals;
}

// Leftovers of a set-up that was cut short (the file and its journals).
void removePartial(const QString& path) {
    QFile::remove(path);
    for (const QString& journal : journalsOf(path)) QFile::remove(journal);
}

// Files already checked in this run: the check runs at the first open, not at every statement.
QStringList& checkedFiles() {
    static QStringList files;
    return files;
}

// Whether the user was told this run that nothing can be saved.
bool& toldCannotSave() {
    static bool told = false;
    return told;
}

// SQLite's quick check of what stands at the path: false for anything that is not a file (a
// folder, a device, a link that leads nowhere or to itself), an empty file, one that cannot be
// opened or read (no read permission), one that is not a database and one whose pages do not
// hold together. A file that is busy is not called damaged.
bool passesQuickCheck(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0) return false;
    if (QFile file(path); !file.open(QIODevice::ReadOnly) || file.read(1).size() != 1) return false;
    sqlite3* db = QXSqlite::open(path, false, true);
    if (!db) return true;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    QString verdict;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    const int code = sqlite3_errcode(db) & 0xff;
    QXSqlite::close(db);
    if (rc == SQLITE_ROW) return verdict == QLatin1String("ok");
    return code != SQLITE_CORRUPT && code != SQLITE_NOTADB;
}

} // namespace

const QList<QXDBHelper::Table>& QXDBHelper::schema() {
    static const QList<Table> tables = {
        {QStringLiteral("ConsElectric"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS ConsElectric(row_id INTEGER PRIMARY KEY,CONS_NO,REMAINING_RMB TEXT,REMAINING_DATE TEXT,ESTIMATE_DAY TEXT,ELECTRIC_DAY TEXT,ELECTRIC_BEGIN_DAY TEXT,ELECTRIC_END_DAY TEXT,ELECTRIC_MONTH TEXT,ELECTRIC_YEAR TEXT,STEP_NAME TEXT,STEP_ELECTROVALENCE TEXT,STEP_TIME,STEP_WATER TEXT,STEP_ECONOMY TEXT,UPDATE_DATE TEXT )")},
        {QStringLiteral("QxUser"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS QxUser(USER_NO INTEGER PRIMARY KEY,USER_DOCUMENTS TEXT,USER_NAME TEXT,USER_ORG TEXT,USER_PHONE TEXT,USER_PASSWORD TEXT,USER_SIGN TEXT,USER_IS_PASSWOED TEXT,USER_IS_NOTLOGO TEXT,USER_EXPRIE_DATE TEXT,USER_AREA TEXT)")},
        {QStringLiteral("PowerCut"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS PowerCut(CUT_ID INTEGER PRIMARY KEY,CUT_ORG_NO TEXT,CUT_AREA TEXT,CUT_TIME_BEGIN TEXT,CUT_TIME_END TEXT,CUT_RANGE TEXT)")},
        {QStringLiteral("CutConsRela"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS CutConsRela(RELA_ID INTEGER PRIMARY KEY,CUT_ID TEXT,CONS_NO TEXT)")},
        {QStringLiteral("SaleNetwork"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS SaleNetwork(NETWORK_ID INTEGER PRIMARY KEY,NETWORK_AREA TEXT,NETWORK_ORG TEXT,NETWORK_NAME TEXT,NETWORK_TYPE TEXT,NETWORK_ADDR TEXT,NETWORK_PHONE TEXT,NETWORK_TIME TEXT,NETWORK_GPS TEXT,NETWORK_IMAGE TEXT,NETWORK_GPS_LAT TEXT,NETWORK_GPS_LON TEXT)")},
        {QStringLiteral("CustMessage"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS CustMessage(MESSAGE_ID INTEGER PRIMARY KEY,USER_NO TEXT,MESSAGE_AREA TEXT,MESSAGE_ORG TEXT,MESSAGE_TXT TEXT,MESSAGE_NAME TEXT,MESSAGE_PHONE TEXT,MESSAGE_ADDR TEXT,MESSAGE_DATE TEXT,REPLY_TXT TEXT,REPLY_DATE TEXT)")},
        {QStringLiteral("QxPropConfig"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS QxPropConfig(ROW_ID INTEGER PRIMARY KEY,QX_PROP_TYPE TEXT,QX_PROP_ID TEXT,QX_PROP_NAME TEXT,QX_ORDER_ID TEXT,QX_PROP_VERSION TEXT)")},
        {QStringLiteral("QxPropList"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS QxPropList(ROW_ID INTEGER PRIMARY KEY,QX_PROP_TYPE TEXT,QX_PROP_ID TEXT,QX_PROP_NAME TEXT,QX_ORDER_ID TEXT,QX_PROP_ATTR TEXT)")},
        {QStringLiteral("ConsReadElectric"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS ConsReadElectric(ROW_ID INTEGER PRIMARY KEY,CONS_NO TEXT,READ_TXT TEXT,SUM_ELECTRIC TEXT,READ_TXT_J TEXT,J_ELECTRIC TEXT,READ_TXT_F TEXT,F_ELECTRIC TEXT,READ_TXT_P TEXT,P_ELECTRIC TEXT,READ_TXT_G TEXT,G_ELECTRIC TEXT,READ_DATE TEXT,TYPE_CODE TEXT,H_READ_TXT TEXT,H_READ_TXT_J TEXT,H_READ_TXT_F TEXT,H_READ_TXT_P TEXT,H_READ_TXT_G TEXT,H_READ_DATE TEXT,ISCalc TEXT)")},
        {QStringLiteral("UserGuide"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS UserGuide(SEQUENCENO INTEGER PRIMARY KEY,TITLE TEXT,CONTENT TEXT)")},
        {QStringLiteral("General"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS General(SEQUENCENO INTEGER PRIMARY KEY,TITLE TEXT,CONTENT TEXT)")},
        {QStringLiteral("Ladder"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS Ladder(LADDERNO INTEGER PRIMARY KEY,LEVEL TEXT,ADDPRICE TEXT)")},
        {QStringLiteral("Period"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS Period(ROW_ID INTEGER PRIMARY KEY,TYPE TEXT,MONTHSCOPE TEXT,PRICE_F TEXT,PRICE_G TEXT,PRICE_P TEXT)")},
        {QStringLiteral("PowerOffNotice"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS PowerOffNotice(NOTICEID INTEGER PRIMARY KEY,OVERTIME TEXT,METATYPEID  TEXT,SCOPE TEXT,ORGNO TEXT,STARTTIME TEXT)")},
        {QStringLiteral("USER_CONS_RELA"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS USER_CONS_RELA(RELAID INTEGER PRIMARY KEY,USERNO TEXT,CONSNO TEXT,CONSNAME TEXT,RELAORDER TEXT,ELECADDR TEXT,ORGNO TEXT, KGORGNO TEXT, REQUESTE_STATE TEXT, PREPAYMODE TEXT, ISDEFAULT TEXT)")},
        {QStringLiteral("ORGCITY"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS ORGCITY(rowid int PRIMARY KEY,ORGNO TEXT,BELONGCITY TEXT,ORGNAME TEXT,PORGNO TEXT)")},
        {QStringLiteral("HisMeterRead"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS HisMeterRead(row_id INTEGER PRIMARY KEY,CONS_NO,THEDATE TEXT,READ_TOTAL TEXT,READ_F TEXT,READ_P TEXT,READ_G TEXT,READ_LADDER1 TEXT,READ_LADDER2 TEXT,MONEY_TOTAL TEXT,MONEY_READ_F TEXT,MONEY_READ_P TEXT,MONEY_READ_G TEXT,MONEY_READ_LADDER1 TEXT,MONEY_READ_LADDER2 TEXT,PRICE_READ_F TEXT,PRICE_READ_P TEXT,PRICE_READ_G TEXT,PRICE_LADDER1 TEXT,PRICE_LADDER2 TEXT,UPDATE_DATE TEXT , REMAND_METERNO TEXT, REMAND_MONEY TEXT, REMAND_THEDATE TEXT)")},
        {QStringLiteral("PQ_DISTRIBUTION"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS PQ_DISTRIBUTION (ROWID INTEGER PRIMARY KEY  NOT NULL , RANGE_S INTEGER NOT NULL , RANGE_E INTEGER NOT NULL , RANGE_NAME VARCHAR(60), CONS_COUNT INTEGER NOT NULL , CONS_PERCENT FLOAT NOT NULL , TOTAL_PERCENT FLOAT NOT NULL , UPDATE_DATE VARCHAR(21))")},
        {QStringLiteral("ConsPrice"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS ConsPrice(row_id INTEGER PRIMARY KEY,CONS_NO TEXT,RANGE_TYPE_CODE TEXT,PRC_TI_CODE TEXT,KWH_PRC TEXT)")},
        {QStringLiteral("HisMeterReadNew"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS HisMeterReadNew(row_id INTEGER PRIMARY KEY,CONS_NO,THEDATE TEXT,READ_TOTAL TEXT,READ_F TEXT,READ_P TEXT,READ_G TEXT,READ_LADDER1 TEXT,READ_LADDER2 TEXT,MONEY_TOTAL TEXT,MONEY_READ_F TEXT,MONEY_READ_P TEXT,MONEY_READ_G TEXT,MONEY_READ_LADDER1 TEXT,MONEY_READ_LADDER2 TEXT,PRICE_READ_F TEXT,PRICE_READ_P TEXT,PRICE_READ_G TEXT,PRICE_LADDER1 TEXT,PRICE_LADDER2 TEXT,UPDATE_DATE TEXT,REMAND_METERNO TEXT,REMAND_MONEY TEXT,REMAND_THEDATE TEXT)")},
    };
    return tables;
}

const QStringList& QXDBHelper::tableNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const Table& t : schema()) list << t.name;
        return list;
    }();
    return names;
}

bool QXDBHelper::isKnownTable(const QString& name) { return tableNames().contains(name); }

QXDBHelper::QXDBHelper() = default;

QXDBHelper::~QXDBHelper() { closeDatabase(); }

QString QXDBHelper::getDatabasePath() {
    return cachePath(DatabaseFileName);
}

bool QXDBHelper::initDatabase() {
    const QString path = getDatabasePath();
    const bool firstOpen = !checkedFiles().contains(path);
    if (firstOpen) checkedFiles().append(path);
    // A link that leads nowhere is no file, yet it stands in the new file's way.
    if (pf::HomeFile::occupied(path)) {
        if (!firstOpen || passesQuickCheck(path)) return true;
        if (!keepDamagedFile(path)) return true;
    } else if (!keepOrphanJournals(path)) {
        reportCannotSave();
        return true;
    }

    // The file is built under a side name and moved in place once complete, so a
    // set-up cut short never leaves a half-built file that would be kept for good.
    const QString partial = path + QStringLiteral(".partial");
    removePartial(partial);
    bool built = copyInitialFile(partial);
    if (!built) {
        removePartial(partial);
        built = CreateUseSQLV2_1(partial);
    }
    if (built && !QFile::rename(partial, path)) built = false;
    removePartial(partial);
    if (!built) reportCannotSave();

    const QString previous = cachePath(PreviousDatabaseFileName);
    if (QFileInfo::exists(previous) && migration_QxUser()) QFile::remove(previous);

    AppDelegate::App()->setSessionKey(QString());
    return true;
}

// The damaged file goes aside under a new name with its journals, never deleted; the caller
// then builds a fresh file as on a first launch. The journals go first: SQLite plays a journal
// it finds beside a database into it, whichever database it was written for. The stored
// session ends with it: the account row is gone, and signing in again brings the service's
// data back.
bool QXDBHelper::keepDamagedFile(const QString& path) {
    const QString aside =
        pf::HomeFile::keepAside(path, QStringLiteral("SQLite cannot use it; a new one is built"), QXSqlite::journalSuffixes());
    if (aside.isEmpty()) return false;
    AppDelegate::App()->endStoredSession();
    return true;
}

// A journal with no database beside it (its database went while a transaction was open) goes
// aside before a new database takes the name: SQLite would play it into the new one.
bool QXDBHelper::keepOrphanJournals(const QString& path) {
    for (const QString& journal : journalsOf(path)) {
        if (!pf::HomeFile::occupied(journal)) continue;
        if (pf::HomeFile::keepAside(journal, QStringLiteral("no database stands beside it")).isEmpty()) return false;
    }
    return true;
}

void QXDBHelper::reportCannotSave() {
    qCWarning(lcDatabase) << "the local database cannot be written";
    if (std::exchange(toldCannotSave(), true)) return;
    pf::AlertView::show(QStringLiteral("信息提示"), QString::fromUtf8(kCannotSave), {QStringLiteral("确定")});
}

void QXDBHelper::forgetRunState() {
    checkedFiles().clear();
    toldCannotSave() = false;
}

bool QXDBHelper::copyInitialFile(const QString& to) {
    const QString from = pf::Paths::pathForResource(QString::fromLatin1(DatabaseFileName));
    if (from.isEmpty() || !QFile::copy(from, to)) return false;
    // Resources are read-only; the copy must take writes.
    return QFile::setPermissions(to, QFile::permissions(to) | QFile::ReadOwner | QFile::WriteOwner);
}

sqlite3* QXDBHelper::getDatabase() {
    initDatabase();
    return database_;
}

sqlite3* QXDBHelper::getOpenedDatabase() {
    closeDatabase();
    database_ = QXSqlite::open(getDatabasePath());
    if (!database_) qCInfo(lcDatabase) << "database could not be opened";
    return database_;
}

sqlite3* QXDBHelper::openDBWithName(const QString& fileName, bool readOnly) const {
    return QXSqlite::open(QDir(pf::Paths::cachesDirectory()).filePath(fileName), false, readOnly);
}

void QXDBHelper::closeDatabase() {
    QXSqlite::close(database_);
    database_ = nullptr;
}

bool QXDBHelper::CreateUseSQLV2_1(const QString& path) {
    closeDatabase();
    database_ = QXSqlite::open(path, true);
    if (!database_) qCInfo(lcDatabase) << "database could not be created";
    // One commit for the whole set-up (a single disk flush); each statement still
    // stands alone: one that fails is logged and the rest go on.
    QXSqlite::execute(database_, QStringLiteral("BEGIN"));
    for (const Table& table : schema()) {
        QString error;
        if (QXSqlite::execute(database_, table.createStatement, {}, &error))
            qCDebug(lcDatabase) << "create table" << table.name << "ok";
        else
            qCInfo(lcDatabase) << "create table" << table.name << "failed:" << error;
    }
    InsertPercentData();
    QString error;
    const bool committed = QXSqlite::execute(database_, QStringLiteral("COMMIT"), {}, &error);
    if (!committed && database_) qCInfo(lcDatabase) << "schema not written:" << error;
    closeDatabase();
    return committed;
}

void QXDBHelper::InsertPercentData() {
    if (database_) sqlite3_busy_timeout(database_, QXSqlite::BusyTimeoutMs);
    const QString insert = QStringLiteral(
        "INSERT INTO PQ_DISTRIBUTION(RANGE_S,RANGE_E,RANGE_NAME,CONS_COUNT,CONS_PERCENT,TOTAL_PERCENT)  VALUES(?,?,?,?,?,?)");
    for (const Band& band : kBands) {
        QString error;
        if (!QXSqlite::execute(database_, insert,
                               {band.from, band.to, QString::fromUtf8(band.name), band.households, band.percent,
                                band.totalPercent},
                               &error))
            qCInfo(lcDatabase) << "seed row not inserted:" << error;
    }
}

bool QXDBHelper::migration_QxUser() {
    sqlite3* previous = openDBWithName(QString::fromLatin1(PreviousDatabaseFileName), true);
    sqlite3* current = openDBWithName(QString::fromLatin1(DatabaseFileName));
    bool moved = false;
    if (previous && current) {
        const QXRowSet users =
            QXSqlite::query(previous, QStringLiteral("SELECT USER_PHONE, USER_PASSWORD, USER_SIGN,USER_EXPRIE_DATE FROM QxUser"));
        if (!users.ok()) {
            qCDebug(lcDatabase) << "previous users not readable:" << users.error();
        } else if (users.isEmpty()) {
            qCDebug(lcDatabase) << "previous file holds no users";
        } else {
            // All users or none: the previous file goes only when every row arrived.
            QString error;
            moved = QXTransaction::run(
                current,
                [&users](QXTransaction& t) {
                    for (const auto& user : users)
                        t.exec(QStringLiteral("INSERT INTO QxUser(USER_PHONE,USER_PASSWORD,USER_SIGN,USER_EXPRIE_DATE) VALUES (?,?,?,?)"),
                               {user.text(0), user.text(1), user.text(2), user.text(3)});
                    return true;
                },
                &error);
            if (!moved) qCInfo(lcDatabase) << "users not moved:" << error;
        }
    }
    QXSqlite::close(previous);
    QXSqlite::close(current);
    return moved;
}
