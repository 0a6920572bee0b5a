/*
 * Stores published content in database tables through sql_: articles in a table the caller names,
 * Ladder, Period, the agreement row of QxPropList, and version rows. Article content is
 * base64-encoded on write and decoded on read. The agreement arrives already encoded and is
 * decoded on read. Each insert of an article, ladder or period first checks its key and updates an
 * existing row instead, so storing the same record twice overwrites rather than duplicates.
 */
#include "QXContentTables.h"
#include "QXBaseDAO.h"

namespace {
// The table name is spliced into the SQL text through %1, because ? placeholders can stand only
// for values. Values are always bound.
QString statement(const char* format, const QString& table) { return QXBaseDAO::SQL(QLatin1String(format), table); }
const QString kLadderColumns = QStringLiteral("SELECT LADDERNO,LEVEL,ADDPRICE FROM Ladder");
const QString kPeriodColumns = QStringLiteral("SELECT ROW_ID,TYPE,MONTHSCOPE,PRICE_F,PRICE_G,PRICE_P FROM Period");
} // namespace

// Column positions follow the SELECT in articles: 0 SEQUENCENO, 1 TITLE, 2 encoded CONTENT.
QXUserGuide QXContentTables::articleFrom(const QXRowSet::Row& row) {
    return QXUserGuide(row.toInt(0), row.text(1), QXBaseDAO::base64StringToString(row.text(2)));
}

QList<QXUserGuide> QXContentTables::articles(const QString& table, int number) {
    // A negative number returns every row ordered by SEQUENCENO. Any other number returns only
    // rows with that number: articles(t, 3) gives the rows whose SEQUENCENO is 3.
    const QXRowSet rows =
        number < 0 ? sql_.query(statement("SELECT SEQUENCENO,TITLE,CONTENT FROM %1 ORDER BY SEQUENCENO", table))
                   : sql_.query(statement("SELECT SEQUENCENO,TITLE,CONTENT FROM %1 WHERE SEQUENCENO=?", table),
                                {number});
    QList<QXUserGuide> out;
    for (const auto& row : rows) out.append(articleFrom(row));
    return out;
}

void QXContentTables::insertArticle(const QString& table, const QXUserGuide& article) {
    // Encoded once and used by whichever branch runs.
    const QString stored = QXBaseDAO::stringToBase64String(article.CONTENT());
    // Existence is keyed on SEQUENCENO alone, so a known number gets its title and content
    // replaced. The result of the write is not returned.
    if (sql_.exists(statement("SELECT COUNT(*) FROM %1 WHERE SEQUENCENO=?", table), {article.SEQUENCENO()}))
        updateArticle(table, article.SEQUENCENO(), article.TITLE(), stored);
    else
        insertArticleValues(table, article.SEQUENCENO(), article.TITLE(), stored);
}

bool QXContentTables::insertArticleValues(const QString& table, int number, const QString& title,
                                          const QString& storedContent) {
    return sql_.exec(statement("INSERT INTO %1(SEQUENCENO,TITLE,CONTENT) VALUES(?,?,?)", table),
                     {number, title, storedContent});
}

bool QXContentTables::updateArticle(const QString& table, int number, const QString& title,
                                    const QString& storedContent) {
    return sql_.exec(statement("UPDATE %1 SET TITLE=?,CONTENT=? WHERE SEQUENCENO=?", table),
                     {title, storedContent, number});
}

bool QXContentTables::deleteArticle(const QString& table, int number, bool isDelete) {
    // With isDelete false, nothing is executed and the result is false.
    if (!isDelete) return false;
    return sql_.exec(statement("DELETE FROM %1 WHERE SEQUENCENO=?", table), {number});
}

void QXContentTables::storeArticles(const QString& table, const QList<QXUserGuide>& list) {
    // Deletions are collected and run after all inserts, so a deletion mark wins whatever the
    // order. [{5 insert}, {5 marked}] and [{5 marked}, {5 insert}] both end with no row 5.
    QList<int> marked;
    for (const QXUserGuide& article : list) {
        if (article.isMarkedForDeletion()) marked.append(article.SEQUENCENO());
        else insertArticle(table, article);
    }
    for (int number : marked) deleteArticle(table, number, true);
}

QList<QXLadder> QXContentTables::ladders(int number) {
    // Same rule as articles: a negative number reads all ladders ordered by LADDERNO.
    const QXRowSet rows = number < 0 ? sql_.query(kLadderColumns + QStringLiteral(" ORDER BY LADDERNO"))
                                     : sql_.query(kLadderColumns + QStringLiteral(" WHERE LADDERNO=?"), {number});
    QList<QXLadder> out;
    for (const auto& row : rows) out.append(QXLadder(row.toInt(0), row.text(1), row.text(2)));
    return out;
}

void QXContentTables::insertLadder(const QXLadder& ladder) {
    // Keyed on LADDERNO, so an existing ladder number has its level and price updated.
    if (sql_.exists(QStringLiteral("SELECT COUNT(*) FROM Ladder WHERE LADDERNO=?"), {ladder.LADDERNO()}))
        updateLadder(ladder.LADDERNO(), ladder.LEVEL(), ladder.ADDPRICE());
    else
        insertLadderValues(ladder.LADDERNO(), ladder.LEVEL(), ladder.ADDPRICE());
}

bool QXContentTables::updateLadder(int number, const QString& level, const QString& addPrice) {
    return sql_.exec(QStringLiteral("UPDATE Ladder SET LEVEL=?,ADDPRICE=? WHERE LADDERNO=?"), {level, addPrice, number});
}

bool QXContentTables::insertLadderValues(int number, const QString& level, const QString& addPrice) {
    return sql_.exec(QStringLiteral("INSERT INTO Ladder(LADDERNO,LEVEL,ADDPRICE) VALUES(?,?,?)"),
                     {number, level, addPrice});
}

QList<QXPeriod> QXContentTables::periods(int rowId) {
    // A negative rowId reads every period ordered by ROW_ID.
    const QXRowSet rows = rowId < 0 ? sql_.query(kPeriodColumns + QStringLiteral(" ORDER BY ROW_ID"))
                                    : sql_.query(kPeriodColumns + QStringLiteral(" WHERE ROW_ID=?"), {rowId});
    QList<QXPeriod> out;
    for (const auto& row : rows)
        out.append(QXPeriod(row.toInt(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5)));
    return out;
}

void QXContentTables::insertPeriod(const QXPeriod& p) {
    // Matched on TYPE because parsed periods carry row id 0, so each TYPE keeps a single row. The
    // insert leaves ROW_ID to the table.
    if (sql_.exists(QStringLiteral("SELECT COUNT(*) FROM Period WHERE TYPE=?"), {p.TYPE()}))
        updatePeriod(p.TYPE(), p.MONTHSCOPE(), p.PRICE_F(), p.PRICE_G(), p.PRICE_P());
    else
        insertPeriodValues(p.TYPE(), p.MONTHSCOPE(), p.PRICE_F(), p.PRICE_G(), p.PRICE_P());
}

bool QXContentTables::updatePeriod(const QString& type, const QString& monthScope, const QString& priceF,
                                   const QString& priceG, const QString& priceP) {
    return sql_.exec(QStringLiteral("UPDATE Period SET MONTHSCOPE=?,PRICE_F=?,PRICE_G=?,PRICE_P=? WHERE TYPE=?"),
                     {monthScope, priceF, priceG, priceP, type});
}

bool QXContentTables::insertPeriodValues(const QString& type, const QString& monthScope, const QString& priceF,
                                         const QString& priceG, const QString& priceP) {
    return sql_.exec(QStringLiteral("INSERT INTO Period(TYPE,MONTHSCOPE,PRICE_F,PRICE_G,PRICE_P) VALUES(?,?,?,?,?)"),
                     {type, monthScope, priceF, priceG, priceP});
}

bool QXContentTables::deleteAgreement() {
    return sql_.exec(QStringLiteral("DELETE FROM QxPropList WHERE QX_PROP_ID=?"), {QString(AgreementKey)});
}

bool QXContentTables::insertAgreement(const QString& base64Text) {
    // The old agreement row is deleted first, so the new text does not sit beside it. The result
    // is true only when both the delete and the insert succeed. The insert runs even if the delete
    // failed.
    const bool deleted = deleteAgreement();
    return sql_.exec(QStringLiteral("INSERT INTO QxPropList(QX_PROP_ID,QX_PROP_NAME) VALUES(?,?)"),
                     {QString(AgreementKey), base64Text}) &&
           deleted;
}

QString QXContentTables::agreement() {
    const QXRowSet rows =
        sql_.query(QStringLiteral("SELECT QX_PROP_NAME FROM QxPropList WHERE QX_PROP_ID=? ORDER BY ROW_ID LIMIT 1"),
                   {QString(AgreementKey)});
    return QXBaseDAO::base64StringToString(rows.isEmpty() ? QString() : rows.at(0).text(0));
}

QXQxPropConfig QXContentTables::versionFrom(const QXRowSet::Row& row) {
    // Positions follow the SELECT in versionRows: ROW_ID, QX_PROP_TYPE, QX_PROP_ID, QX_PROP_NAME,
    // QX_ORDER_ID, QX_PROP_VERSION. QX_PROP_TYPE comes before QX_PROP_ID here.
    return QXQxPropConfig(row.toInt(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5));
}

QList<QXQxPropConfig> QXContentTables::versionRows(const QString& table) {
    QList<QXQxPropConfig> out;
    for (const auto& row : sql_.query(statement(
             "SELECT ROW_ID,QX_PROP_TYPE,QX_PROP_ID,QX_PROP_NAME,QX_ORDER_ID,QX_PROP_VERSION FROM %1 ORDER BY ROW_ID",
             table)))
        out.append(versionFrom(row));
    return out;
}

bool QXContentTables::insertVersionRow(const QString& table, const QXQxPropConfig& row) {
    // The bind order follows this INSERT's column list, which puts QX_PROP_ID first. ROW_ID is
    // left to the table.
    return sql_.exec(
        statement("INSERT INTO %1(QX_PROP_ID,QX_PROP_TYPE,QX_PROP_NAME,QX_ORDER_ID,QX_PROP_VERSION) VALUES(?,?,?,?,?)",
                  table),
        {row.QX_PROP_ID(), row.QX_PROP_TYPE(), row.QX_PROP_NAME(), row.QX_ORDER_ID(), row.QX_PROP_VERSION()});
}

bool QXContentTables::updateVersion(const QString& table, const QString& key, const QString& version) {
    return sql_.exec(statement("UPDATE %1 SET QX_PROP_VERSION=? WHERE QX_PROP_ID=?", table), {version, key});
}

bool QXContentTables::updateNewestVersion(const QString& table, const QString& key, const QString& version) {
    // Writes the given version into QX_PROP_TYPE. A row thus holds one version from this call in
    // QX_PROP_TYPE and another from updateVersion in QX_PROP_VERSION.
    return sql_.exec(statement("UPDATE %1 SET QX_PROP_TYPE=? WHERE QX_PROP_ID=?", table), {version, key});
}

std::optional<QXQxPropConfig> QXContentTables::versionRow(const QString& table, const QString& key,
                                                          const std::optional<QString>& version) {
    const char* base =
        "SELECT ROW_ID,QX_PROP_TYPE,QX_PROP_ID,QX_PROP_NAME,QX_ORDER_ID,QX_PROP_VERSION FROM %1 WHERE QX_PROP_ID=?";
    QString sql = statement(base, table);
    // A null statement ends the lookup with no row.
    if (sql.isNull()) return std::nullopt;
    QVariantList binds{key};
    // With a version given, a row must match both the key and the version. versionRow(t, "guide",
    // "3") finds only a guide row whose QX_PROP_VERSION is "3".
    if (version) {
        sql += QStringLiteral(" AND QX_PROP_VERSION=?");
        binds << *version;
    }
    // When several rows match, the one with the lowest ROW_ID is returned.
    const QXRowSet rows = sql_.query(sql + QStringLiteral(" ORDER BY ROW_ID LIMIT 1"), binds);
    if (rows.isEmpty()) return std::nullopt;
    return versionFrom(rows.at(0));
}
