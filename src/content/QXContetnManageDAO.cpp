/*
 * Keeps the local content tables in step with the content service through a chain of up to three
 * requests, and forwards the reads and writes of articles, tariff tiers, periods, agreement and
 * version rows to QXContentTables over the shared statements_ runner. RequestVersion sends the
 * version check; SuccessRequest dispatches on requestType_ to versionReply, contentReply or
 * splashReply, each of which either sends the next request or calls finish. versionReply fills
 * starrqversion_, loadimageUpdateArr_, upversinlocalvArr_ and oldimageid_, which the later steps
 * read, so a chain must begin there. running_ is set by send and cleared in this file only by
 * finish or FailedRequest, which keeps a second chain from starting meanwhile.
 */
#include "QXContetnManageDAO.h"
#include <QUrl>
#include "AppDelegate.h"
#include "QXContentManageParser.h"
#include "QXNetRequest.h"
#include "QXOrgCityDAO.h"
#include "QXSplashFile.h"
#include "Strings.h"
#include "UserDefaults.h"

namespace {

// One entry per content-type key, carrying the display name and order number that newVersionRow
// copies into a fresh version row.
struct ContentType {
    const char* key;
    const char* name;  // display name of its version row
    const char* order; // order number of its version row
};

// The content types the manager knows, with what a new version row carries.
const ContentType kTypes[] = {
    {"elecprice", "电价版本", "1"}, {"agreement", "协议版本", "2"},      {"general", "节能常识版本", "3"},
    {"guide", "服务指南版本", "4"}, {"netpoint", "营业网点版本", "5"}, {"orgcity", "供电单位", "6"},
    {"loadingimage", "加载图片", "7"},
};
// Types this chain downloads when their version changed.
const QStringList kDownloaded = {"general", "agreement", "guide", "orgcity"};
// Types whose version row follows the service after a download.
const QStringList kRecorded = {"elecprice", "general", "netpoint", "agreement", "guide", "orgcity"};
// Netpoint rows are treated apart: newVersionRow stores the service version in QX_PROP_TYPE, and
// writeBackVersions updates them through updateNewestVersion.
const QString kNetpoint = QStringLiteral("netpoint");
// The version-row table name, used for every version read and write of the chain.
const QString kConfig = QString::fromLatin1(QXContentTables::ConfigTable);
// Requests of the content chain carry a session key of two blanks.
const QString kNoSessionKey = QStringLiteral("  ");

// Linear search of kTypes; nullptr for an unknown key. newVersionRow dereferences the result, and
// its callers pass only kRecorded keys or "loadingimage", all of which appear in kTypes.
const ContentType* typeOf(const QString& key) {
    for (const ContentType& t : kTypes)
        if (key == QLatin1String(t.key)) return &t;
    return nullptr;
}

// Builds the row with id 0 and an empty second field; every other type keeps the service version
// in QX_PROP_VERSION.
QXQxPropConfig newVersionRow(const QString& key, const QString& version) {
    const ContentType* t = typeOf(key);
    QXQxPropConfig row(0, QString(), key, QString::fromUtf8(t->name), QString::fromLatin1(t->order), version);
    if (key == kNetpoint) { // the outlet data itself is fetched by the outlet page
        row.setQX_PROP_TYPE(version);
        row.setQX_PROP_VERSION(QStringLiteral("0"));
    }
    return row;
}

// Query values travel percent-encoded; plain versions and type keys are unchanged by it.
QString joinEncoded(const QStringList& items) {
    // Percent-encoding each item turns a comma inside an item into %2C, so it cannot split the
    // list; {"guide","general"} gives "guide,general".
    QStringList out;
    for (const QString& item : items) out << QString::fromLatin1(QUrl::toPercentEncoding(item));
    return out.join(u',');
}

} // namespace

QXContetnManageDAO::QXContetnManageDAO(QObject* parent) : QXBaseDAO(parent) {}

QXContetnManageDAO::~QXContetnManageDAO() = default;

// --- the chain ------------------------------------------------------------------------

QXNetRequest* QXContetnManageDAO::request() {
    // Created on first use with this manager as its parent and delegate, so replies come back to
    // SuccessRequest and FailedRequest here.
    if (!cmr_) {
        cmr_ = new QXNetRequest(this);
        cmr_->setIsShowAlert(true);
        cmr_->setDelegate(this);
    }
    return cmr_;
}

QXContentManageParser& QXContetnManageDAO::parser() {
    // The parser is created on first use and then kept for every later reply.
    if (!cmp_) cmp_ = std::make_unique<QXContentManageParser>();
    return *cmp_;
}

// The type is recorded before sending so SuccessRequest knows which handler the reply belongs to.
void QXContetnManageDAO::send(int type, const QString& address, bool withHeader) {
    requestType_ = type;
    running_ = true;
    // An address the request layer would refuse must still end the chain with an answer.
    if (!QUrl(address, QUrl::StrictMode).isValid() || QUrl(address).scheme().isEmpty()) {
        // Fails synchronously, which also clears running_ through FailedRequest.
        FailedRequest(QStringLiteral("0"));
        return;
    }
    // Content and splash requests go as GET with the two-blank session_key header; the version
    // check goes through plain RequestData.
    if (withHeader) request()->RequestPostData(address, {}, QStringLiteral("GET"), {{"session_key", kNoSessionKey}});
    else request()->RequestData(address);
}

void QXContetnManageDAO::RequestVersion() {
    // The address is looked up through pf::Strings::localized with VersionAddress as the key.
    if (running_) return;
    send(VersionRequest, pf::Strings::localized(QLatin1String(VersionAddress)), false);
}

void QXContetnManageDAO::RequestContent(const QStringList& types, const QStringList& versions) {
    if (running_) return;
    requestContent(types, versions);
}

void QXContetnManageDAO::requestContent(const QStringList& types, const QStringList& versions) {
    // With nothing to download the chain still checks the splash; false means no missing
    // loadingimage row is inserted on this path.
    if (types.isEmpty() && versions.isEmpty()) return splashCheck(false);
    // Types {"guide","general"} with versions {"3","0"} end the address in
    // "?ctype=guide,general&version=3,0".
    const QString address = QXNetRequest::restBase() + pf::Strings::localized(QStringLiteral("contentmanage")) +
                            u'/' + pf::Strings::localized(QStringLiteral("content")) + QStringLiteral("?ctype=") +
                            joinEncoded(types) + QStringLiteral("&version=") + joinEncoded(versions);
    send(ContentRequest, address, true);
}

void QXContetnManageDAO::SuccessRequest(const QByteArray& data) {
    // An unknown type ends the chain with an empty success, so the listener still gets its one
    // answer.
    switch (requestType_) {
    case VersionRequest: return versionReply(data);
    case ContentRequest: return contentReply(data);
    case SplashRequest: return splashReply(data);
    default: return finish({});
    }
}

void QXContetnManageDAO::FailedRequest(const QString& error) {
    // running_ is cleared before the base class reports the failure, so a RequestVersion made from
    // the listener's callback is not ignored.
    running_ = false;
    QXBaseDAO::FailedRequest(error);
}

void QXContetnManageDAO::finish(const QByteArray& data) {
    // Same order as in FailedRequest: the chain counts as ended before the delegate hears of it.
    running_ = false;
    if (auto* d = delegate()) d->SuccessRequest(data);
}

void QXContetnManageDAO::versionReply(const QByteArray& data) {
    const QXContentReply reply = parser().Parse(data);
    // A reply that is not a version list leaves starrqversion_ empty, so nothing is downloaded or
    // written back.
    starrqversion_ = reply.kind == QXContentReply::Kind::Versions ? reply.versions : QList<QXContentPair>();
    loadimageUpdateArr_ = parser().ParseLoadingImagexml(data);
    upversinlocalvArr_ = GetVersionValues(kConfig);
    oldimageid_ = pf::UserDefaults::standard().stringForKey(QLatin1String(QXSession::LoadingImageKey));

    QStringList types, versions;
    // Service general "5" with local "3" asks for general at "3"; a guide with no local row is
    // asked for at "0"; keys outside kDownloaded, such as elecprice, are never requested here.
    for (const QXContentPair& item : starrqversion_) {
        if (!kDownloaded.contains(item.key)) continue;
        const std::optional<QString> local = GetValueFromNSMArray(upversinlocalvArr_, item.key);
        if (local && *local == item.value) continue;
        types << item.key;
        versions << local.value_or(QStringLiteral("0"));
    }
    requestContent(types, versions);
}

void QXContetnManageDAO::contentReply(const QByteArray& data) {
    // Read again so the write-back and the splash check compare against the rows as they stand now
    // rather than at the version reply.
    upversinlocalvArr_ = GetVersionValues(kConfig);
    const QXContentReply reply = parser().Parse(data);
    // Nothing is stored, and the chain ends with an empty success.
    if (reply.kind != QXContentReply::Kind::Content) return finish({});
    storeContent(reply.content);
    // true lets splashCheck add a missing loadingimage version row.
    splashCheck(true);
}

bool QXContetnManageDAO::storeContent(const QXContentLists& lists) {
    // Every write below shares one transaction, so the versions written last are committed
    // together with the content they describe.
    return exeTransaction([&](QXTransaction& t) {
        QXStatementRunner sql(t);
        QXContentTables tables(sql);
        tables.storeArticles(QXContentTables::GuideTable, lists.guides);
        for (const QXLadder& ladder : lists.ladders) tables.insertLadder(ladder);
        for (const QXPeriod& period : lists.periods) tables.insertPeriod(period);
        tables.storeArticles(QXContentTables::GeneralTable, lists.generals);
        for (const QXOrgCity& org : lists.orgcitys) QXOrgCityDAO::InsertValue(org, sql);
        // The agreement table holds Base64, so the plain text is encoded before insertAgreement.
        if (lists.agreement) tables.insertAgreement(stringToBase64String(*lists.agreement));
        writeBackVersions(tables, lists.present);
        return true;
    });
}

void QXContetnManageDAO::writeBackVersions(QXContentTables& tables, const QStringList& present) {
    // upversinlocalvArr_ is not re-read inside the loop, so this list stops a key repeated in the
    // service list from inserting a second row.
    QStringList inserted;
    for (const QXContentPair& item : starrqversion_) {
        // elecprice and netpoint are recorded even though this chain never downloads them.
        if (!kRecorded.contains(item.key)) continue;
        // Asked for but not in the reply: the old version stays, so the next launch asks again.
        if (kDownloaded.contains(item.key) && !present.contains(item.key)) continue;
        const std::optional<QString> local = GetValueFromNSMArray(upversinlocalvArr_, item.key);
        if (!local) {
            if (!inserted.contains(item.key)) tables.insertVersionRow(kConfig, newVersionRow(item.key, item.value));
            inserted << item.key;
            continue;
        }
        if (*local == item.value) continue;
        // Example: local netpoint "4", service "6" goes through updateNewestVersion; guide "2" to
        // "3" goes through updateVersion.
        if (item.key == kNetpoint) tables.updateNewestVersion(kConfig, item.key, item.value);
        else tables.updateVersion(kConfig, item.key, item.value);
    }
}

void QXContetnManageDAO::splashCheck(bool afterContent) {
    // Needs exactly four entries in the splash description and at least one local version row;
    // otherwise the chain ends with an empty success.
    if (loadimageUpdateArr_.size() != 4 || upversinlocalvArr_.isEmpty()) return finish({});
    // Cleared so a description without "sid" cannot reuse the previous chain's name.
    imageid_.clear();
    const QString key = QLatin1String(LoadingImageKey);
    const std::optional<QString> local = GetValueFromNSMArray(upversinlocalvArr_, key);
    // local stays nullopt for this call, so the comparison below still counts the version as
    // changed.
    if (afterContent && !local) InsertItenmVersion(kConfig, newVersionRow(key, QStringLiteral("0")));
    bool changed = false;
    for (const QXContentPair& entry : loadimageUpdateArr_) {
        // A missing local row counts as a change, so the first check always fetches when the name
        // is accepted.
        if (entry.key == QLatin1String("version") && (!local || *local != entry.value)) {
            imageversion_ = entry.value;
            changed = true;
        } else if (entry.key == QLatin1String("sid")) {
            imageid_ = entry.value;
        }
    }
    // No request when the version matches, or when safeName rejects the name by returning a null
    // string.
    if (!changed || QXSplashFile::safeName(imageid_).isNull()) return finish({});
    send(SplashRequest, pf::Strings::localized(QLatin1String(SplashAddress)) +
                                  QXNetRequest::pathSegment(imageid_), true);
}

void QXContetnManageDAO::splashReply(const QByteArray& data) {
    const QString name = QXSplashFile::safeName(imageid_);
    // The new image is in place before the old one goes, so a failed write loses nothing.
    if (!QXSplashFile::write(name, data)) return finish({});
    // The old file is removed only under a different safe name, so refetching the same name never
    // deletes the file just written.
    if (!oldimageid_.isEmpty() && QXSplashFile::safeName(oldimageid_) != name) QXSplashFile::remove(oldimageid_);
    // The version is recorded only after the write succeeded; the name then goes to user defaults
    // and, as UTF-8, to the listener.
    UpdateItemVersion(kConfig, QLatin1String(LoadingImageKey), imageversion_);
    pf::UserDefaults::standard().setString(name, QLatin1String(QXSession::LoadingImageKey));
    finish(name.toUtf8());
}

// --- splash image ---------------------------------------------------------------------

QByteArray QXContetnManageDAO::queryCurrentLoadingImage(const QString& name) const {
    // Names of ten characters or fewer skip straight to the stored name; an empty stored name
    // gives a null QByteArray.
    if (name.size() > 10) {
        const QByteArray named = QXSplashFile::read(name);
        if (!named.isNull()) return named;
    }
    const QString stored = pf::UserDefaults::standard().stringForKey(QLatin1String(QXSession::LoadingImageKey));
    return stored.isEmpty() ? QByteArray() : QXSplashFile::read(stored);
}

QImage QXContetnManageDAO::currentLoadingImage() {
    const QByteArray bytes = queryCurrentLoadingImage();
    // Empty bytes give a null image without any decode attempt.
    QImage image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    // Stored bytes that are no image are damage: kept aside, not overwritten by the new fetch.
    if (!bytes.isEmpty() && image.isNull())
        QXSplashFile::keepAside(pf::UserDefaults::standard().stringForKey(QLatin1String(QXSession::LoadingImageKey)),
                                QStringLiteral("not an image"));
    // With the local version at "0", a service version "7" differs in splashCheck, so the next
    // chain fetches the image again.
    if (image.isNull()) UpdateItemVersion(kConfig, QLatin1String(LoadingImageKey), QStringLiteral("0"));
    return image;
}

// --- version rows ---------------------------------------------------------------------

QList<QXQxPropConfig> QXContetnManageDAO::GetVersionValues(const QString& table) {
    return tables().versionRows(table);
}

std::optional<QString> QXContetnManageDAO::GetValueFromNSMArray(const QList<QXQxPropConfig>& rows,
                                                                const QString& key) {
    // The first row whose QX_PROP_ID matches wins; nullopt for no row, which callers treat apart
    // from an empty version.
    for (const QXQxPropConfig& row : rows)
        if (row.QX_PROP_ID() == key) return row.QX_PROP_VERSION();
    return std::nullopt;
}

bool QXContetnManageDAO::InsertItenmVersion(const QString& table, const QXQxPropConfig& row) {
    return tables().insertVersionRow(table, row);
}

bool QXContetnManageDAO::UpdateItemVersion(const QString& table, const QString& key, const QString& version) {
    return tables().updateVersion(table, key, version);
}

bool QXContetnManageDAO::UpdateSaleNetWOrkNewVersion(const QString& table, const QString& key,
                                                     const QString& version) {
    return tables().updateNewestVersion(table, key, version);
}

// Takes key before table, the reverse of QXContentTables::versionRow, and looks up by key alone.
std::optional<QXQxPropConfig> QXContetnManageDAO::GetConfigItemByQX_PROP_IDV1(const QString& key,
                                                                             const QString& table) {
    return tables().versionRow(table, key);
}

std::optional<QXQxPropConfig> QXContetnManageDAO::GetConfigItemByQX_PROP_ID(const QString& key, const QString& table,
                                                                           const QString& version) {
    return tables().versionRow(table, key, version);
}

// --- service outlets ----------------------------------------------------------------

QList<QXSaleNetwork> QXContetnManageDAO::resultRoundNetWordSet(double lat, double lon, int radius) {
    // A new QXOutletSearch per call, over the same statements_ runner as the content tables.
    return QXOutletSearch(statements_).resultRoundNetWordSet(lat, lon, radius);
}

QList<QXSaleNetwork> QXContetnManageDAO::resultNameRoundNetWordSet(double lat, double lon, const QString& keyword) {
    return QXOutletSearch(statements_).resultNameRoundNetWordSet(lat, lon, keyword);
}

// --- agreement ------------------------------------------------------------------------

QString QXContetnManageDAO::getAgreement() { return tables().agreement(); }

void QXContetnManageDAO::insertAgreement(const QString& base64Text) {
    // Runs in its own transaction, unlike deleteAgreemnet, which runs its statement directly.
    exeTransaction([&](QXTransaction& t) {
        QXStatementRunner sql(t);
        return QXContentTables(sql).insertAgreement(base64Text);
    });
}

bool QXContetnManageDAO::deleteAgreemnet() { return tables().deleteAgreement(); }

// --- articles -------------------------------------------------------------------------

QList<QXUserGuide> QXContetnManageDAO::resultAUGSet(int number) {
    return tables().articles(QXContentTables::GuideTable, number);
}
QList<QXUserGuide> QXContetnManageDAO::resultAGSet(int number) {
    return tables().articles(QXContentTables::GeneralTable, number);
}
void QXContetnManageDAO::insertAUGObject(const QXUserGuide& a) { tables().insertArticle(QXContentTables::GuideTable, a); }
void QXContetnManageDAO::insertAGObject(const QXUserGuide& a) { tables().insertArticle(QXContentTables::GeneralTable, a); }
// The fourth argument is ignored; insertArticleValues takes no deletion mark.
void QXContetnManageDAO::insertAUGWithValues(int number, const QString& title, const QString& storedContent,
                                             const QString&) {
    tables().insertArticleValues(QXContentTables::GuideTable, number, title, storedContent);
}
void QXContetnManageDAO::insertAGWithValues(int number, const QString& title, const QString& storedContent,
                                            const QString&) {
    tables().insertArticleValues(QXContentTables::GeneralTable, number, title, storedContent);
}
bool QXContetnManageDAO::updateAUGAtRow(int number, const QString& title, const QString& storedContent) {
    return tables().updateArticle(QXContentTables::GuideTable, number, title, storedContent);
}
bool QXContetnManageDAO::updateAGAtRow(int number, const QString& title, const QString& storedContent) {
    return tables().updateArticle(QXContentTables::GeneralTable, number, title, storedContent);
}
// Passed on as given: the row goes only when isDelete is set, and false comes back otherwise.
bool QXContetnManageDAO::deleteAUGAtRow(int number, bool isDelete) {
    return tables().deleteArticle(QXContentTables::GuideTable, number, isDelete);
}
bool QXContetnManageDAO::deleteAGAtRow(int number, bool isDelete) {
    return tables().deleteArticle(QXContentTables::GeneralTable, number, isDelete);
}

// --- tariff tiers and periods ---------------------------------------------------------

QList<QXLadder> QXContetnManageDAO::resultALSet(int number) { return tables().ladders(number); }
void QXContetnManageDAO::insertALObject(const QXLadder& ladder) { tables().insertLadder(ladder); }
bool QXContetnManageDAO::updateALAtRow(int number, const QString& level, const QString& addPrice) {
    return tables().updateLadder(number, level, addPrice);
}
void QXContetnManageDAO::insertALWithValues(int number, const QString& level, const QString& addPrice) {
    tables().insertLadderValues(number, level, addPrice);
}
// Periods are read by rowId but updated by type, so callers need the TYPE of a row to change it.
QList<QXPeriod> QXContetnManageDAO::resultPeroidSet(int rowId) { return tables().periods(rowId); }
void QXContetnManageDAO::insertAPObject(const QXPeriod& period) { tables().insertPeriod(period); }
bool QXContetnManageDAO::updateAPAtRow(const QString& type, const QString& monthScope, const QString& priceF,
                                       const QString& priceG, const QString& priceP) {
    return tables().updatePeriod(type, monthScope, priceF, priceG, priceP);
}
void QXContetnManageDAO::insertAPWithValues(const QString& type, const QString& monthScope, const QString& priceF,
                                            const QString& priceG, const QString& priceP) {
    tables().insertPeriodValues(type, monthScope, priceF, priceG, priceP);
}
