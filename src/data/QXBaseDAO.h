#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>
#include "DelegatePtr.h"
#include "QXLocalWipe.h"
#include "QXRequestDelegate.h"
#include "QXRowSet.h"
#include "QXSqlite.h"
#include "QXTransaction.h"

class QXDBHelper;

// Base of every data-access class of the personal edition.
//
// Database: every statement runs on its own connection (opened, run, closed) and
// every value is a bound "?" parameter, never text written into the SQL. Table names
// come only from the known schema, through SQL().
//
//   class QXOrgCityDAO : public QXBaseDAO { ... };
//
//   // a write; a value with a quote is stored as it is
//   exeUpdate("INSERT INTO ORGCITY(ORGNO,BELONGCITY,ORGNAME,PORGNO) VALUES (?,?,?,?)",
//             {org.ORGNO, org.BELONGCITY, org.ORGNAME, org.PORGNO});
//
//   // a read: rows are read in full, cells by name or index; text() reads NULL as ""
//   for (const auto& row : exeQuery("SELECT ORGNO, ORGNAME FROM ORGCITY WHERE ORGNO LIKE ?",
//                                   {prefix + "%"}))
//       list << QXOrgCity(row.text("ORGNO"), row.text("ORGNAME"));
//
//   // a count
//   if (isExists("SELECT COUNT(*) FROM USER_CONS_RELA WHERE CONSNO = ?", {consNo})) ...
//
//   // a table named at run time: only a known table passes (else an empty text,
//   // which every statement call refuses)
//   exeUpdate(SQL("DELETE FROM %1", tableName));
//
//   // several writes that must land together (replacing a cache): committed only
//   // when every statement succeeded and the body returns true
//   exeTransaction([&](QXTransaction& t) {
//       t.exec("DELETE FROM HisMeterRead WHERE CONS_NO = ?", {consNo});
//       for (const auto& m : months)
//           t.exec("INSERT INTO HisMeterRead(CONS_NO,THEDATE) VALUES (?,?)", {consNo, m.date});
//       return true;
//   });
//
// Requests: the base relays the callbacks of its request objects to `delegate`
// (a guarded reference: a destroyed listener is never called). Subclasses that send
// requests override SuccessRequest() to parse the reply and answer the listener.
class QXBaseDAO : public QObject, public QXRequestDelegate, public QXLocalWipe {
    Q_OBJECT
public:
    // Creating a data-access object puts the database file in place on first use.
    explicit QXBaseDAO(QObject* parent = nullptr);
    ~QXBaseDAO() override;

    QXRequestDelegate* delegate() const { return delegate_.get(); }
    // Whether the failure `error` relayed to the delegate was already told to the user
    // (the connection alert of the request object); pages answer the others themselves.
    virtual bool failureAlerted(const QString& error) const;
    void setDelegate(QXRequestDelegate* delegate) { delegate_ = delegate; }

    // --- database ------------------------------------------------------------
    // One statement; true when it ran without error (the error goes to the debug log).
    bool exeUpdate(const QString& sql, const QVariantList& binds = {});
    // One query; all its rows (none, and ok() false, when it failed).
    QXRowSet exeQuery(const QString& sql, const QVariantList& binds = {});
    // True when the query yields a row whose first column, as an integer, is above 0.
    bool isExists(const QString& sql, const QVariantList& binds = {});
    // Several statements on one connection, all or nothing; true when committed.
    bool exeTransaction(const QXTransaction::Body& body);
    bool exeUpdates(const QList<QXSqlStatement>& statements);

    // The format with its one placeholder "%1" replaced by the table name; a null
    // text when the table is not one of the known tables.
    static QString SQL(const QString& format, const QString& table);
    // The UTF-8 text of a column, "" for a NULL column.
    static QString myUTF8String(const char* text);
    // Nothing stays open after a query (rows are read in full); kept for callers
    // that close their reads explicitly.
    void finalizeStatement() {}
    // Closes the connection last opened for this object, if one is still open.
    void CloseDataBase();
    // What the last statement left behind (row id of an INSERT, rows changed, error).
    qint64 lastInsertRowId() const { return lastInsertRowId_; }
    int changes() const { return changes_; }
    QString lastError() const { return lastError_; }

    // The local wipe of a logout: the signed-in user's tables, each delete by itself.
    void logOut() override;

    // --- dates and texts (device time zone; "now" from the platform clock) -----
    // Date patterns use the letters yyyy MM dd HH mm ss as usual.
    static QDateTime dateFromString(const QString& yyyyMMdd); // invalid when it does not fit
    static QString stringFromDate(const QDateTime& date);     // "yyyy-MM-dd HH:mm:ss" and the zone
    static QString getStringFromCurrentNow(const QString& format);
    static QString getStringFromNow(const QString& format); // four days (345600 s) before now
    // The latest 25th of a month strictly before a "yyyyMMdd" date (the reading day).
    static QString getLastMonthDate(const QString& yyyyMMdd);
    // The latest 25 December strictly before a "yyyyMMdd" date.
    static QString getLastYearDate(const QString& yyyyMMdd);
    // "yyyyMM" moved n months back (n negative: forward).
    static QString getLastAnyMonth(const QString& yyyyMM, int n);
    static QString stringToBase64String(const QString& text);
    static QString base64StringToString(const QString& base64); // "" when not Base64

    // Makes sure the session's logout can wipe the local tables (AppDelegate::logOut).
    static void installLogOutWipe();

    // --- relay of the request callbacks to `delegate` --------------------------
    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override; // tells the listener with nothing
    void FailedRequest(const QString& error) override;

private:
    struct Connection;
    void record(sqlite3* db, const QString& error);
    static void noteWriteFailure(sqlite3* db);

    std::unique_ptr<QXDBHelper> dbhelper_;
    pf::DelegatePtr<QXRequestDelegate> delegate_;
    qint64 lastInsertRowId_ = 0;
    int changes_ = 0;
    QString lastError_;
};
