#pragma once
#include <QList>
#include <QString>
#include <optional>
#include "QXLadder.h"
#include "QXPeriod.h"
#include "QXQxPropConfig.h"
#include "QXStatementRunner.h"
#include "QXUserGuide.h"

// The statements of the published-content tables: articles (UserGuide, General), tariff
// tiers (Ladder), time-of-use periods (Period), the agreement (QxPropList) and the
// version rows (QxPropConfig). Every value is bound; table names pass only when known.
// Article contents and the agreement are stored as Base64 of their UTF-8 bytes.
class QXContentTables {
public:
    static constexpr const char* GuideTable = "UserGuide";
    static constexpr const char* GeneralTable = "General";
    static constexpr const char* ConfigTable = "QxPropConfig";
    static constexpr const char* AgreementKey = "agreement";

    explicit QXContentTables(QXStatementRunner& sql) : sql_(sql) {}

    // --- articles of UserGuide or General ---------------------------------------------
    // All rows (number < 0) or the row of that number, ascending, contents decoded.
    QList<QXUserGuide> articles(const QString& table, int number);
    // Inserts or updates by SEQUENCENO; the record's CONTENT is stored as Base64.
    void insertArticle(const QString& table, const QXUserGuide& article);
    bool insertArticleValues(const QString& table, int number, const QString& title, const QString& storedContent);
    bool updateArticle(const QString& table, int number, const QString& title, const QString& storedContent);
    // Deletes the row only when `isDelete` is set; false otherwise.
    bool deleteArticle(const QString& table, int number, bool isDelete);
    // A reply's list: unmarked articles written in order, then the marked ones deleted.
    void storeArticles(const QString& table, const QList<QXUserGuide>& articles);

    // --- tariff tiers and periods -----------------------------------------------------
    QList<QXLadder> ladders(int number); // all (number < 0), ascending, or one
    void insertLadder(const QXLadder& ladder);
    bool updateLadder(int number, const QString& level, const QString& addPrice);
    bool insertLadderValues(int number, const QString& level, const QString& addPrice);
    QList<QXPeriod> periods(int rowId); // all (rowId < 0), ascending, or one
    // Matched by TYPE: an existing row keeps its ROW_ID and takes the new scope and prices.
    void insertPeriod(const QXPeriod& period);
    bool updatePeriod(const QString& type, const QString& monthScope, const QString& priceF, const QString& priceG,
                      const QString& priceP);
    bool insertPeriodValues(const QString& type, const QString& monthScope, const QString& priceF,
                            const QString& priceG, const QString& priceP);

    // --- agreement ------------------------------------------------------------------
    bool deleteAgreement();
    // Replaces the stored agreement by the given (already Base64) text.
    bool insertAgreement(const QString& base64Text);
    // The stored agreement decoded; "" when there is none.
    QString agreement();

    // --- version rows ---------------------------------------------------------------
    QList<QXQxPropConfig> versionRows(const QString& table);
    bool insertVersionRow(const QString& table, const QXQxPropConfig& row);
    bool updateVersion(const QString& table, const QString& key, const QString& version);
    bool updateNewestVersion(const QString& table, const QString& key, const QString& version);
    std::optional<QXQxPropConfig> versionRow(const QString& table, const QString& key,
                                             const std::optional<QString>& version = std::nullopt);

private:
    static QXUserGuide articleFrom(const QXRowSet::Row& row);
    static QXQxPropConfig versionFrom(const QXRowSet::Row& row);
    QXStatementRunner& sql_;
};
