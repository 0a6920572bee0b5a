#pragma once
#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

// Owner of the local SQLite database "QXVLPhone2.1.sqlite3" in the caches directory.
// On first use it puts the file in place (a copy of the initial file from the
// resources, else the schema built here with its seeded table), carries the users of
// the previous release's file over, and clears the in-memory session key. Every
// statement runs on a connection opened for it and closed after it (QXBaseDAO);
// connections wait up to 100 ms for a busy file.
class QXDBHelper {
public:
    static constexpr const char* DatabaseFileName = "QXVLPhone2.1.sqlite3";
    static constexpr const char* PreviousDatabaseFileName = "QXVLPhone2.0.sqlite3";

    struct Table {
        QString name;
        QString createStatement; // kept verbatim: sqlite_master shows it
    };
    // The 20 tables in the order they are created.
    static const QList<Table>& schema();
    // The known table names; SQL texts take table names only from this list.
    static const QStringList& tableNames();
    static bool isKnownTable(const QString& name);

    QXDBHelper();
    ~QXDBHelper(); // closes `database`
    QXDBHelper(const QXDBHelper&) = delete;
    QXDBHelper& operator=(const QXDBHelper&) = delete;

    // Puts the database file in place when it is missing; always true. At the first open of
    // the run the file gets SQLite's quick check: a damaged file, or anything else standing in
    // its place (a folder, a device, a link leading nowhere), is kept aside under a new name
    // (logged), a fresh one is built and the stored session ends. A journal found with no
    // database beside it is kept aside the same way before the new file takes the name.
    bool initDatabase();
    // Tells the user once a run that the local data cannot be saved (logged every time).
    static void reportCannotSave();
    // Forgets what this run checked and told (tests: the next open is a new launch's).
    static void forgetRunState();
    static constexpr const char* kCannotSave = "存储空间不可用，数据无法保存。";
    // Runs initDatabase and returns `database` (statements do not run on it).
    sqlite3* getDatabase();
    // Full path of the database file.
    static QString getDatabasePath();
    // Opens the database file into `database` (closing one left open) and returns it.
    sqlite3* getOpenedDatabase();
    // Opens a file of the caches directory without keeping it; the caller closes it
    // with QXSqlite::close. A missing file is not created.
    sqlite3* openDBWithName(const QString& fileName, bool readOnly = false) const;
    // Closes the connection in `database`.
    void closeDatabase();
    sqlite3* database() const { return database_; }

    // Builds the schema and the seed in the file at `path` (created when missing);
    // false when nothing could be written.
    bool CreateUseSQLV2_1(const QString& path);
    // Inserts the household-distribution rows on `database`.
    void InsertPercentData();
    // Copies the users of the previous release's file in one transaction; true only
    // when there were users and every one of them was copied.
    bool migration_QxUser();

private:
    static bool copyInitialFile(const QString& to);
    static bool keepDamagedFile(const QString& path);
    static bool keepOrphanJournals(const QString& path);
    sqlite3* database_ = nullptr;
};
