/*
 * Keeps the enterprise session on disk: short values in the standard user defaults under "_qy"
 * keys, lists and figures as compact JSON archives named after the phone. Every getter rereads its
 * key or file and every setter writes through and synchronizes at once, so the one instance holds
 * no state. Reading an archive goes through readArchive, which returns nothing for a missing or
 * unusable file; writing goes through writeArchive after making the directory. The selected index
 * and the customer list are kept consistent by setConsModels, and real-time figures are tagged
 * with the customer they belong to.
 */
#include "QXUserDefault.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include "HomeFile.h"
#include "Paths.h"
#include "UserDefaults.h"

namespace {
const char* kPhone = "telPhone_qy";
const char* kSessionKey = "sessionKey_qy";
const char* kIsSelectCons = "isSelectCons_qy";
const char* kSelectedCons = "selectedCons_qy";
const char* kEleTypes = "eleTypes_qy";
const char* kConsModelsFile = "kFilePathConsModels.data";
const char* kRealtimeModelFile = "kFilePathRealtimeModel.data";
const char* kRealtimeOwnerKey = "cons_no";

// Every access goes through the standard defaults; nothing is cached here.
pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

// An absent key gives a null text, so callers can tell "never stored" from a stored "".
QString textForKey(const char* key) {
    return defaults().hasKey(key) ? defaults().objectForKey(key).toString() : QString();
}

// A null value deletes the key rather than storing an empty text; synchronize follows every write
// so the value is on disk at once.
void setTextForKey(const QString& value, const char* key) {
    if (value.isNull()) defaults().removeObjectForKey(key);
    else defaults().setString(value, key);
    defaults().synchronize();
}

// A phone never leads out of the archive directory: characters beyond those of phone
// numbers are percent-encoded in the file name (digits stay as they are).
QString fileSafe(const QString& phone) {
    // '+' and '@' stay as they are and '.' is encoded too, so "../x" becomes "%2E%2E%2Fx" and can
    // name no other directory.
    return QString::fromLatin1(phone.toUtf8().toPercentEncoding("+@", "."));
}

// An archive that is empty, does not read, or holds JSON of another shape than its own
// (`isShape`: an array, an object) is damage, kept aside: what it held is asked of the
// service again, never taken for an empty list.
std::optional<QJsonDocument> readArchive(const QString& path, bool (QJsonDocument::*isShape)() const) {
    // Any state other than Read gives nothing and leaves the file untouched; only bytes that were
    // read but are not JSON of the right shape are kept aside below.
    const pf::HomeFile::Contents contents = pf::HomeFile::read(path);
    if (contents.state != pf::HomeFile::State::Read) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(contents.bytes, &error);
    // isShape is called through its member pointer, e.g. &QJsonDocument::isArray for the customer
    // list, so a stored object is rejected where an array is expected.
    if (error.error == QJsonParseError::NoError && (doc.*isShape)()) return doc;
    (void)pf::HomeFile::keepAside(path, QStringLiteral("not an archive"));
    return std::nullopt;
}

// Replaces the archive in one step; a failed write leaves the previous file.
void writeArchive(const QString& path, const QJsonDocument& doc) {
    // The directory is made first because the write cannot create it; the write's result is
    // ignored.
    QDir().mkpath(QXUserDefault::archiveDirectory());
    (void)pf::HomeFile::write(path, doc.toJson(QJsonDocument::Compact));
}
}

QXUserDefault& QXUserDefault::sharedQXUserDefault() {
    // Made on first use and never deleted; a function-local static is initialized only once even
    // with several threads.
    static QXUserDefault* instance = new QXUserDefault();
    return *instance;
}

QXUserDefault::QXUserDefault() { applyFirstStartRule(); }

void QXUserDefault::applyFirstStartRule() {
    // Once the flag is set the rule does nothing; otherwise index 0 is stored before the flag, so
    // the flag is never set without an index.
    if (isSelectCons()) return;
    setSelectedCons(0);
    setIsSelectCons(true);
}

QString QXUserDefault::phone() const { return textForKey(kPhone); }
void QXUserDefault::setPhone(const QString& phone) { setTextForKey(phone, kPhone); }
QString QXUserDefault::sessionKey() const { return textForKey(kSessionKey); }
void QXUserDefault::setSessionKey(const QString& sessionKey) { setTextForKey(sessionKey, kSessionKey); }

bool QXUserDefault::isSelectCons() const { return defaults().boolForKey(kIsSelectCons); }
void QXUserDefault::setIsSelectCons(bool isSelectCons) {
    defaults().setBool(isSelectCons, kIsSelectCons);
    defaults().synchronize();
}

qint64 QXUserDefault::selectedCons() const { return defaults().integerForKey(kSelectedCons); }
void QXUserDefault::setSelectedCons(qint64 selectedCons) {
    defaults().setInteger(selectedCons, kSelectedCons);
    defaults().synchronize();
}

std::optional<QStringList> QXUserDefault::eleTypes() const {
    // An absent key gives nothing, which stays distinct from a stored empty list.
    if (!defaults().hasKey(kEleTypes)) return std::nullopt;
    return defaults().objectForKey(kEleTypes).toStringList();
}

void QXUserDefault::setEleTypes(const std::optional<QStringList>& eleTypes) {
    if (eleTypes) defaults().setObject(*eleTypes, kEleTypes);
    else defaults().removeObjectForKey(kEleTypes);
    defaults().synchronize();
}

QString QXUserDefault::archiveDirectory() { return pf::Paths::cachesDirectory() + "/GuiDangCache"; }

QString QXUserDefault::consModelsPath() const {
    // With phone "123" the path is "<caches>/GuiDangCache/123_kFilePathConsModels.data".
    return archiveDirectory() + "/" + QString("%1_%2").arg(fileSafe(phone()), kConsModelsFile);
}

// Per phone, like the customer list: one account's balance and loads are never shown to another.
QString QXUserDefault::realtimeModelPath() const {
    return archiveDirectory() + "/" + QString("%1_%2").arg(fileSafe(phone()), kRealtimeModelFile);
}

std::optional<QList<ConsModel>> QXUserDefault::consModels() const {
    const auto doc = readArchive(consModelsPath(), &QJsonDocument::isArray);
    if (!doc) return std::nullopt;
    QList<ConsModel> list;
    // An entry that is not an object becomes a ConsModel whose fields all have no value.
    for (const QJsonValue& entry : doc->array()) list.append(ConsModel::fromJson(entry.toObject()));
    return list;
}

void QXUserDefault::setConsModels(const std::optional<QList<ConsModel>>& consModels) {
    const QString path = consModelsPath();
    // Passing nothing deletes the file and leaves the stored index as it is.
    if (!consModels) {
        QFile::remove(path);
        return;
    }
    QJsonArray array;
    for (const ConsModel& model : *consModels) array.append(model.toJson());
    writeArchive(path, QJsonDocument(array));
    // The stored index must name an entry of the new list, or it would name another customer.
    const qint64 index = selectedCons();
    // E.g. index 3 with a new list of two entries resets to 0; an empty list also stores 0.
    if (index < 0 || index >= consModels->size()) setSelectedCons(0);
}

std::optional<RealtimeModel> QXUserDefault::realtimeModel() const {
    const auto doc = readArchive(realtimeModelPath(), &QJsonDocument::isObject);
    if (!doc) return std::nullopt;
    return RealtimeModel::fromJson(doc->object());
}

void QXUserDefault::setRealtimeModel(const std::optional<RealtimeModel>& realtimeModel, const QString& consNo) {
    if (!realtimeModel) {
        QFile::remove(realtimeModelPath());
        return;
    }
    QJsonObject archived = realtimeModel->toJson();
    // An empty number archives the figures without owner, so realtimeModelOf never returns them;
    // "cons_no" is not among RealtimeModel's keys, so fromJson ignores it on reading.
    if (!consNo.isEmpty()) archived.insert(QLatin1String(kRealtimeOwnerKey), consNo);
    writeArchive(realtimeModelPath(), QJsonDocument(archived));
}

std::optional<RealtimeModel> QXUserDefault::realtimeModelOf(const QString& consNo) const {
    // An empty number matches nothing, not even figures archived without owner.
    if (consNo.isEmpty()) return std::nullopt;
    const auto doc = readArchive(realtimeModelPath(), &QJsonDocument::isObject);
    // A missing owner key reads as an empty text, which cannot equal the non-empty consNo.
    if (!doc || doc->object().value(QLatin1String(kRealtimeOwnerKey)).toString() != consNo)
        return std::nullopt;
    return RealtimeModel::fromJson(doc->object());
}

std::optional<ConsModel> QXUserDefault::selectedConsModel() const {
    const auto list = consModels();
    const qint64 index = selectedCons();
    // Nothing when the list is missing or the index lies outside it.
    if (!list || index < 0 || index >= list->size()) return std::nullopt;
    return list->at(index);
}

QString QXUserDefault::selectedConsNo() const {
    const auto chosen = selectedConsModel();
    // Gives an empty, non-null text when there is no entry or the entry has no number.
    return !chosen || chosen->cons_no.isNull() ? QString("") : chosen->cons_no;
}
