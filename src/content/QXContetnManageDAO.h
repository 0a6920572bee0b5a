#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include "QXBaseDAO.h"
#include "QXContentReply.h"
#include "QXContentTables.h"
#include "QXLadder.h"
#include "QXOutletSearch.h"
#include "QXPeriod.h"
#include "QXQxPropConfig.h"
#include "QXStatementRunner.h"
#include "QXUserGuide.h"

class QXContentManageParser;
class QXNetRequest;

// The published-content manager: keeps the local copy of the utility's published content
// (service guide, knowledge articles, tariff tiers and periods, supply organisations,
// agreement, splash image) in step with the content service, and reads it back.
//
// The chain started by RequestVersion: version check -> download of the content types
// whose version changed -> splash image when its version changed -> end. The listener
// hears BeginRequest before each request and exactly one answer when the chain ends:
// SuccessRequest with the stored splash image's name, SuccessRequest with nothing, or
// FailedRequest ("0" transport failure, "404" empty reply). A download is stored in one
// transaction together with the new versions, so a failed or partial store leaves the
// previous content and versions in place.
//
//   auto* content = new QXContetnManageDAO(this);
//   content->setDelegate(this);
//   QImage splash = content->currentLoadingImage(); // null: show "Default1.png"
//   content->RequestVersion();                      // one answer when all is done
class QXContetnManageDAO : public QXBaseDAO {
    Q_OBJECT
public:
    enum RequestType { VersionRequest = 0, ContentRequest = 1, SplashRequest = 90 };

    // Strings-table keys (and built-in values) of the content service's addresses.
    static constexpr const char* VersionAddress = "http://content.power.example/appv2/services/rest/contentmanage/version";
    static constexpr const char* SplashAddress = "http://content.power.example/appv2/services/rest/contentmanage/splash/";
    static constexpr const char* LoadingImageKey = "loadingimage";

    explicit QXContetnManageDAO(QObject* parent = nullptr);
    ~QXContetnManageDAO() override;

    int requestType() const { return requestType_; }
    // True from the start of a request until the chain has answered.
    bool isRunning() const { return running_; }

    // --- the chain ------------------------------------------------------------------
    // Starts the version check. Ignored while a chain of this manager runs.
    void RequestVersion();
    // Downloads the listed types at the listed versions (lists of the same length) and
    // stores what the reply carries; with both lists empty goes on to the splash check.
    // Ignored while a chain of this manager runs.
    void RequestContent(const QStringList& types, const QStringList& versions);

    // --- splash image ---------------------------------------------------------------
    // The stored splash image's bytes: the named file when the name is longer than 10
    // characters and the file exists, else the file named under "cshowloadingimage";
    // null when there is none.
    QByteArray queryCurrentLoadingImage(const QString& name = QString()) const;
    // The stored splash image, decoded. When none is stored or it does not decode, the
    // splash version is reset to "0" (so the next check fetches it again) and the image
    // is null; a stored file that does not decode is kept aside as damaged.
    QImage currentLoadingImage();

    // --- version rows -----------------------------------------------------------------
    QList<QXQxPropConfig> GetVersionValues(const QString& table);
    static std::optional<QString> GetValueFromNSMArray(const QList<QXQxPropConfig>& rows, const QString& key);
    bool InsertItenmVersion(const QString& table, const QXQxPropConfig& row);
    bool UpdateItemVersion(const QString& table, const QString& key, const QString& version);
    bool UpdateSaleNetWOrkNewVersion(const QString& table, const QString& key, const QString& version);
    std::optional<QXQxPropConfig> GetConfigItemByQX_PROP_IDV1(const QString& key, const QString& table);
    std::optional<QXQxPropConfig> GetConfigItemByQX_PROP_ID(const QString& key, const QString& table,
                                                            const QString& version);

    // --- agreement ------------------------------------------------------------------
    QString getAgreement();
    void insertAgreement(const QString& base64Text); // replaces the stored one, all or nothing
    bool deleteAgreemnet();

    // --- service guide (UserGuide) and knowledge (General) articles --------------------
    QList<QXUserGuide> resultAUGSet(int number); // negative: all, ascending
    QList<QXUserGuide> resultAGSet(int number);
    void insertAUGObject(const QXUserGuide& article);
    void insertAGObject(const QXUserGuide& article);
    void insertAUGWithValues(int number, const QString& title, const QString& storedContent, const QString& isDelete);
    void insertAGWithValues(int number, const QString& title, const QString& storedContent, const QString& isDelete);
    bool updateAUGAtRow(int number, const QString& title, const QString& storedContent);
    bool updateAGAtRow(int number, const QString& title, const QString& storedContent);
    bool deleteAUGAtRow(int number, bool isDelete);
    bool deleteAGAtRow(int number, bool isDelete);

    // --- tariff tiers and periods -----------------------------------------------------
    QList<QXLadder> resultALSet(int number);
    void insertALObject(const QXLadder& ladder);
    bool updateALAtRow(int number, const QString& level, const QString& addPrice);
    void insertALWithValues(int number, const QString& level, const QString& addPrice);
    QList<QXPeriod> resultPeroidSet(int rowId);
    void insertAPObject(const QXPeriod& period);
    bool updateAPAtRow(const QString& type, const QString& monthScope, const QString& priceF, const QString& priceG,
                       const QString& priceP);
    void insertAPWithValues(const QString& type, const QString& monthScope, const QString& priceF,
                            const QString& priceG, const QString& priceP);

    // --- service outlets (table SaleNetwork, see QXOutletSearch) ----------------------
    QList<QXSaleNetwork> resultRoundNetWordSet(double lat, double lon, int radius);
    QList<QXSaleNetwork> resultNameRoundNetWordSet(double lat, double lon, const QString& keyword);
    static QList<QXSaleNetwork> GetSortMutablArr(const QList<QXSaleNetwork>& list, double lat, double lon, int radius) {
        return QXOutletSearch::GetSortMutablArr(list, lat, lon, radius);
    }
    static QList<double> getAround(double lat, double lon, int radius) { return QXOutletSearch::getAround(lat, lon, radius); }
    static double LantitudeLongitudeDist(double lon1, double lat1, double lon2, double lat2) {
        return QXOutletSearch::LantitudeLongitudeDist(lon1, lat1, lon2, lat2);
    }

    // --- request callbacks ------------------------------------------------------------
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

private:
    QXContentTables tables() { return QXContentTables(statements_); }
    QXNetRequest* request();
    QXContentManageParser& parser();
    void send(int type, const QString& address, bool withHeader);
    void requestContent(const QStringList& types, const QStringList& versions);
    void versionReply(const QByteArray& data);
    void contentReply(const QByteArray& data);
    void splashReply(const QByteArray& data);
    bool storeContent(const QXContentLists& lists);
    void writeBackVersions(QXContentTables& tables, const QStringList& present);
    void splashCheck(bool afterContent);
    void finish(const QByteArray& data);

    QXStatementRunner statements_{*this};
    QXNetRequest* cmr_ = nullptr;                      // owned as a child
    std::unique_ptr<QXContentManageParser> cmp_;
    int requestType_ = VersionRequest;
    bool running_ = false;
    QList<QXContentPair> starrqversion_;           // the service's versions, last version reply
    QList<QXQxPropConfig> upversinlocalvArr_;      // local version rows, read at each reply
    QList<QXContentPair> loadimageUpdateArr_;      // splash description, last version reply
    QString imageid_;                              // splash name the service gave
    QString oldimageid_;                           // splash name in use, "" when none
    QString imageversion_;                         // splash version to record once stored
};
