/*
 * Implements a database access base over SQLite: every update, query or transaction opens the
 * database through a scoped Connection, runs, records the last error, insert row id and change
 * count, and closes the database again. Write failures caused by an unwritable or full file are
 * reported to the user, while other failures are left to the caller. Static helpers turn yyyyMMdd
 * text into billing-style dates ending on day 25, format the current time, and convert to and from
 * base64. Request callbacks are passed on to delegate_ when it is set.
 */
#include "QXBaseDAO.h"
#include <QLocale>
#include <QRegularExpression>
#include <QLoggingCategory>
#include <sqlite3.h>
#include "AppDelegate.h"
#include "Clock.h"
#include "QXDBHelper.h"

// With QtWarningMsg as the default threshold, the qCDebug messages below stay hidden unless
// logging rules enable this category.
Q_LOGGING_CATEGORY(lcDao, "qx.data.dao", QtWarningMsg)

namespace {

// Like a C integer read of text: leading blanks, a sign, then digits; else 0.
int leadingInt(QStringView text) {
    // For example, "  -07x" skips two blanks, takes the minus, reads 0 and then 7, and stops at x,
    // giving -7; text without digits gives 0.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    // A lone sign with no digits after it still yields 0.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) value = value * 10 + (text[i].unicode() - u'0');
    return negative ? -value : value;
}

QString yearMonth(int year, int month) {
    // The month is zero-padded to two digits, so year Y and month 3 give Y followed by "03".
    return QString::number(year) + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

QString formatDate(const QDateTime& date, const QString& format) {
    // The C locale keeps digits and names the same whatever the user's locale, and the time is
    // turned into local time first.
    return QLocale::c().toString(date.toLocalTime(), format);
}

} // namespace

// The connection of one statement: opened through the helper, closed when done.
struct QXBaseDAO::Connection {
    // Opening in the constructor and closing in the destructor ties the connection to the scope of
    // one statement, and it is closed even on an early return.
    explicit Connection(QXDBHelper& helper) : helper(helper), db(helper.getOpenedDatabase()) {}
    ~Connection() { helper.closeDatabase(); }
    QXDBHelper& helper;
    sqlite3* db;
};

QXBaseDAO::QXBaseDAO(QObject* parent) : QObject(parent), dbhelper_(std::make_unique<QXDBHelper>()) {
    dbhelper_->getDatabase();
    installLogOutWipe();
}

QXBaseDAO::~QXBaseDAO() = default;

// The base class always answers false.
bool QXBaseDAO::failureAlerted(const QString&) const { return false; }

void QXBaseDAO::installLogOutWipe() {
    AppDelegate* app = AppDelegate::App();
    // The factory is only set when none exists, so the first constructed DAO installs it, and DAOs
    // made by the factory skip this step instead of recursing.
    if (!app->hasDaoFactory()) app->setDaoFactory([] { return std::make_unique<QXBaseDAO>(); });
}

void QXBaseDAO::record(sqlite3* db, const QString& error) {
    lastError_ = error;
    // Runs after every statement, so the row id and change count describe only the latest one;
    // with no db both become 0.
    lastInsertRowId_ = db ? sqlite3_last_insert_rowid(db) : 0;
    changes_ = db ? sqlite3_changes(db) : 0;
    // A null error string means success, which is why callers pass QString() when the statement
    // succeeded.
    if (!error.isNull()) qCDebug(lcDao) << "statement failed:" << error;
}

// A write that failed because the file cannot be written (a read-only or missing home)
// is told to the user; other failures (constraints, a busy file) are the caller's.
void QXBaseDAO::noteWriteFailure(sqlite3* db) {
    // Masking with 0xff reduces an extended result code to its primary code, for example
    // SQLITE_IOERR_WRITE to SQLITE_IOERR; a null db counts as cannot-open.
    const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_CANTOPEN;
    if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_FULL)
        QXDBHelper::reportCannotSave();
}

bool QXBaseDAO::exeUpdate(const QString& sql, const QVariantList& binds) {
    Connection c(*dbhelper_);
    QString error;
    const bool ok = QXSqlite::execute(c.db, sql, binds, &error);
    // record must read c.db before the Connection closes the database at the end of this scope.
    record(c.db, ok ? QString() : error);
    if (!ok) noteWriteFailure(c.db);
    return ok;
}

QXRowSet QXBaseDAO::exeQuery(const QString& sql, const QVariantList& binds) {
    Connection c(*dbhelper_);
    QXRowSet rows = QXSqlite::query(c.db, sql, binds);
    record(c.db, rows.ok() ? QString() : rows.error());
    return rows;
}

bool QXBaseDAO::isExists(const QString& sql, const QVariantList& binds) {
    const QXRowSet rows = exeQuery(sql, binds);
    // Expects a count-style query: true only when the first column of the first row is above 0,
    // while a failed or empty result gives false.
    return rows.ok() && !rows.isEmpty() && rows.at(0).toInt64(0) > 0;
}

bool QXBaseDAO::exeTransaction(const QXTransaction::Body& body) {
    Connection c(*dbhelper_);
    QString error;
    const bool ok = QXTransaction::run(c.db, body, &error);
    record(c.db, ok ? QString() : error);
    if (!ok) noteWriteFailure(c.db);
    return ok;
}

bool QXBaseDAO::exeUpdates(const QList<QXSqlStatement>& statements) {
    // Returning false at the first failing statement stops the loop and the remaining statements
    // are not run; statements is captured by reference because the body runs inside this call.
    return exeTransaction([&statements](QXTransaction& t) {
        for (const QXSqlStatement& s : statements)
            if (!t.exec(s.sql, s.binds)) return false;
        return true;
    });
}

QString QXBaseDAO::SQL(const QString& format, const QString& table) {
    // An unknown table, or a format without "%1", gives an empty string rather than SQL, so
    // callers must check for emptiness.
    if (!QXDBHelper::isKnownTable(table) || !format.contains(QLatin1String("%1"))) {
        qCDebug(lcDao) << "refused table name" << table;
        return QString();
    }
    return format.arg(table);
}

QString QXBaseDAO::myUTF8String(const char* text) {
    // A null pointer gives an empty string, not a null QString.
    return text ? QString::fromUtf8(text) : QStringLiteral("");
}

void QXBaseDAO::CloseDataBase() { dbhelper_->closeDatabase(); }

void QXBaseDAO::logOut() {
    // Each delete runs as its own statement with its own connection and not as one transaction;
    // results are ignored, so a failure does not stop the later deletes.
    for (const char* sql : {"delete from QxUser", "delete from USER_CONS_RELA", "delete from HisMeterRead",
                            "delete from HisMeterReadNew", "delete from ConsReadElectric"})
        exeUpdate(QString::fromLatin1(sql));
}

QDateTime QXBaseDAO::dateFromString(const QString& yyyyMMdd) {
    // The pattern demands exactly eight digits; QDate then rejects impossible values such as month
    // 13, and a valid date becomes local midnight.
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    if (!eightDigits.match(yyyyMMdd).hasMatch()) return {};
    const QDate date = QDate::fromString(yyyyMMdd, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? date.startOfDay() : QDateTime();
}

QString QXBaseDAO::stringFromDate(const QDateTime& date) {
    if (!date.isValid()) return {};
    const QDateTime local = date.toLocalTime();
    // The time zone abbreviation is appended after a space, so the result is not a pure yyyy-MM-dd
    // HH:mm:ss string.
    return formatDate(local, QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u' ' + local.timeZoneAbbreviation();
}

QString QXBaseDAO::getStringFromCurrentNow(const QString& format) {
    return formatDate(pf::Clock::current().now(), format);
}

QString QXBaseDAO::getStringFromNow(const QString& format) {
    // Moves back 345600 seconds, which is four days, before formatting.
    return formatDate(pf::Clock::current().now().addSecs(-345600), format);
}

QString QXBaseDAO::getLastMonthDate(const QString& yyyyMMdd) {
    // Text of seven characters or fewer is returned unchanged.
    if (yyyyMMdd.size() <= 7) return yyyyMMdd;
    int year = leadingInt(QStringView(yyyyMMdd).mid(0, 4));
    int month = leadingInt(QStringView(yyyyMMdd).mid(4, 2));
    const int day = leadingInt(QStringView(yyyyMMdd).mid(6, 2));
    // A day of 25 or earlier steps back one month, and January wraps to December of the year
    // before; for example Y0110 gives (Y-1)1225, while Y0326 gives Y0325.
    if (day <= 25 && --month == 0) {
        month = 12;
        --year;
    }
    return yearMonth(year, month) + QStringLiteral("25");
}

QString QXBaseDAO::getLastYearDate(const QString& yyyyMMdd) {
    if (yyyyMMdd.size() <= 7) return yyyyMMdd;
    int year = leadingInt(QStringView(yyyyMMdd).mid(0, 4));
    const int month = leadingInt(QStringView(yyyyMMdd).mid(4, 2));
    const int day = leadingInt(QStringView(yyyyMMdd).mid(6, 2));
    // Only a date after 25 December keeps its year: Y1226 gives Y1225, while Y1225 gives
    // (Y-1)1225.
    if (month < 12 || day <= 25) --year;
    return QString::number(year) + QStringLiteral("1225");
}

QString QXBaseDAO::getLastAnyMonth(const QString& yyyyMM, int n) {
    // Text of five characters or fewer is returned unchanged.
    if (yyyyMM.size() <= 5) return yyyyMM;
    const int year = leadingInt(QStringView(yyyyMM).mid(0, 4));
    const int month = leadingInt(QStringView(yyyyMM).mid(4, 2));
    // Months counted from year 0, so any n lands on a real month.
    const qint64 months = qint64(year) * 12 + (month - 1) - n;
    // Floor division, so negative month counts still split correctly; for month 01 and n = 1,
    // months is 12·year − 1, which gives year − 1 and month 12, and a negative n moves forward.
    const qint64 y = months >= 0 ? months / 12 : -((-months + 11) / 12);
    return yearMonth(int(y), int(months - y * 12) + 1);
}

QString QXBaseDAO::stringToBase64String(const QString& text) {
    // The text is encoded as UTF-8 bytes and then as base64, which is pure ASCII and so survives
    // fromLatin1.
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString QXBaseDAO::base64StringToString(const QString& base64) {
    // Invalid base64 aborts decoding, and the function then returns an empty string.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? QString::fromUtf8(*decoded) : QStringLiteral("");
}

void QXBaseDAO::BeginRequest() {
    // Each callback is passed on only while delegate_ holds a delegate; otherwise it is dropped.
    if (auto* d = delegate_.get()) d->BeginRequest();
}

void QXBaseDAO::SuccessRequest(const QByteArray&) {
    // The received payload is not passed on; the delegate always gets an empty byte array.
    if (auto* d = delegate_.get()) d->SuccessRequest(QByteArray());
}

void QXBaseDAO::FailedRequest(const QString& error) {
    if (auto* d = delegate_.get()) d->FailedRequest(error);
}
