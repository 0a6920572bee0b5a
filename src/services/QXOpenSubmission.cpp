#include "QXOpenSubmission.h"
#include "QXPhotoLook.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <sys/stat.h>
#include "HomeFile.h"
#include "Paths.h"
#include "QXMobileNumber.h"
#include "UserDefaults.h"

namespace {
using Kind = QXOpenSubmission::Kind;
using State = QXOpenSubmission::State;
using Slot = QXOpenSubmission::Slot;

// Every file of an open submission is written whole or not at all, and an empty or
// unreadable one is damage, kept aside.
using Store = pf::HomeFile;

// The key each kind was kept under in the user defaults by earlier versions, and the
// start of its files' names now.
QString legacyKey(Kind kind, const QString& account) {
    return (kind == Kind::FaultReport ? QStringLiteral("openFaultReport_") : QStringLiteral("openServiceApplication_")) +
           account;
}

QString folder() { return pf::Paths::dataDirectory() + QStringLiteral("/OpenSubmissions"); }

// The account as a file name may carry it; one let go is kept under a name of its own.
QString base(Kind kind, const QString& account, Slot slot = Slot::Open) {
    QString key = legacyKey(kind, account);
    if (slot == Slot::LetGo) key.replace(0, 4, QStringLiteral("letGo"));
    return folder() + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(key, QByteArray(), "/"));
}
QString recordPath(Kind kind, const QString& account, Slot slot = Slot::Open) {
    return base(kind, account, slot) + QStringLiteral(".json");
}
// A photograph's file is named by what it is, so that no write of one ever lands on another's
// file while the record still names that one.
QString photoPath(Kind kind, const QString& account, Slot slot, const QString& id) {
    return base(kind, account, slot) + QStringLiteral(".photo-%1.jpg").arg(id);
}
// Where an earlier version kept the photograph in place `i`.
QString placePath(Kind kind, const QString& account, Slot slot, qsizetype i) {
    return base(kind, account, slot) + QStringLiteral(".photo%1.jpg").arg(i);
}
QString damagePath(Kind kind, const QString& account, Slot slot = Slot::Open) {
    return base(kind, account, slot) + QStringLiteral(".damaged");
}
QString settledPath(Kind kind, const QString& account) { return base(kind, account) + QStringLiteral(".settled"); }

// Every photograph file of the record, whatever its name: those it no longer names too, in
// either way of naming; with `keptAside`, also those kept aside as damaged.
QStringList photoFiles(Kind kind, const QString& account, Slot slot, bool keptAside = false) {
    const QRegularExpression own(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QFileInfo(base(kind, account, slot)).fileName() + QStringLiteral(".photo")) +
        QStringLiteral("(\\d+|-[0-9a-f]{64})") + QRegularExpression::escape(QStringLiteral(".jpg")) +
        (keptAside ? QStringLiteral("(\\.damaged-.+)?") : QString())));
    QStringList out;
    for (const QString& name : QDir(folder()).entryList(QDir::Files | QDir::System))
        if (own.match(name).hasMatch()) out << folder() + QLatin1Char('/') + name;
    return out;
}

constexpr qint64 kMostPhotos = 9;

const char* const kStates[] = {"ready", "sending", "unknown", "filed", "refused"};

QJsonObject toJson(const QXTextMap& map) {
    QJsonObject out;
    for (auto it = map.begin(); it != map.end(); ++it) out.insert(it.key(), it.value());
    return out;
}

std::optional<QXTextMap> textMap(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    QXTextMap out;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString()) return std::nullopt;
        out.insert(it.key(), it.value().toString());
    }
    return out;
}

std::optional<State> stateOf(const QString& word) {
    for (int i = 0; i < int(std::size(kStates)); ++i)
        if (word == QLatin1String(kStates[i])) return State(i);
    return std::nullopt;
}

QStringList sorted(const QSet<QString>& ids) {
    QStringList out(ids.begin(), ids.end());
    out.sort();
    return out;
}

QString sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

bool isDigest(const QString& id) { return QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(id).hasMatch(); }

// What the record keeps of a photograph to know it again: its size and digest, or the name
// of one whose bytes were never known here.
QJsonValue digestOf(const QXOpenSubmission::Photo& photo) {
    if (!isDigest(photo.id)) return QJsonObject{{QStringLiteral("id"), photo.id}};
    return QJsonObject{{QStringLiteral("size"), photo.size}, {QStringLiteral("sha256"), photo.id}};
}

// A record of an earlier version kept no digests: its photographs were JPEG as encoded
// here, whole from start to end mark.
bool wholeJpeg(const QByteArray& bytes) {
    return bytes.endsWith("\xFF\xD9") && !QImage::fromData(bytes, "JPEG").isNull();
}

// The photograph in place `i` of a record as it was saved, known by its digest (`digest`
// undefined: an earlier version kept none; null: lost before). Lost, cut, added to or
// replaced, its bytes are never taken (a file not as saved is kept aside): it keeps its id,
// and one never known gets a name of its own.
QXOpenSubmission::Photo photoAt(Kind kind, const QString& account, Slot slot, qsizetype i, const QJsonValue& digest) {
    QXOpenSubmission::Photo photo;
    const QJsonObject d = digest.toObject();
    const QString sha = d.value(QStringLiteral("sha256")).toString();
    photo.id = isDigest(sha) ? sha : d.value(QStringLiteral("id")).toString();
    if (photo.id.isEmpty()) photo.id = QStringLiteral("lost-%1").arg(i);
    photo.size = isDigest(sha) ? d.value(QStringLiteral("size")).toInteger(-1) : -1;
    // Named by its digest; an earlier version named it by its place.
    QString path = isDigest(sha) ? photoPath(kind, account, slot, sha) : QString();
    if (path.isEmpty() || !Store::occupied(path)) path = placePath(kind, account, slot, i);
    if (!digest.isUndefined() && !isDigest(sha)) return photo;
    const Store::Contents read = Store::read(path);
    if (read.state != Store::State::Read) return photo;
    const bool asSaved = digest.isUndefined() ? wholeJpeg(read.bytes)
                                              : photo.size == read.bytes.size() && sha == sha256(read.bytes);
    if (asSaved && digest.isUndefined()) return QXOpenSubmission::Photo::of(read.bytes);
    if (asSaved) photo.bytes = read.bytes;
    else (void)Store::keepAside(path, QStringLiteral("not the photograph saved"));
    return photo;
}

// The record's fields when they are what keep() writes (digests only from this version on).
std::optional<QJsonObject> recordOf(const QByteArray& bytes) {
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    const QJsonObject o = doc.object();
    const QJsonValue digests = o.value(QStringLiteral("photoDigests"));
    if (!doc.isObject() || !textMap(o.value(QStringLiteral("values"))) || !textMap(o.value(QStringLiteral("shown"))) ||
        !stateOf(o.value(QStringLiteral("state")).toString()) || !o.value(QStringLiteral("before")).isArray() ||
        !o.value(QStringLiteral("photos")).isDouble())
        return std::nullopt;
    // No form holds more than a few: a count past that is not what was written.
    const qint64 photos = o.value(QStringLiteral("photos")).toInteger(-1);
    if (photos < 0 || photos > kMostPhotos) return std::nullopt;
    if (!digests.isUndefined() &&
        !(digests.isArray() && digests.toArray().size() == o.value(QStringLiteral("photos")).toInteger()))
        return std::nullopt;
    // A mark of a record taken on "none" that is not as written is read as unproven (fromRecord).
    const QJsonValue uncounted = o.value(QStringLiteral("sentUncounted"));
    if (!uncounted.isUndefined() && !uncounted.isBool()) return std::nullopt;
    for (const char* ids : {"sentPhotos", "heldPhotos", "wentPhotos"}) {
        const QJsonValue list = o.value(QLatin1String(ids));
        if (!list.isUndefined() && !list.isArray()) return std::nullopt;
        for (const QJsonValue& id : list.toArray())
            if (!id.isString()) return std::nullopt;
    }
    // What a photograph that went shows decides no filing: one that cannot be read is dropped
    // (fromRecord), and that photograph is known by its bytes alone.
    return o;
}

// The record's place cannot be looked at (a file where its folder belongs, a folder not to
// be read): what it holds is unknown, which is not "nothing there". A name longer than a name
// may be can hold nothing: no record is there.
bool outOfSight(const QString& path) {
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 && errno != ENOENT && errno != ENAMETOOLONG;
}

struct RecordRead {
    std::optional<QJsonObject> record;
    bool damaged = false;
    bool leftInPlace = false; // damaged, and its mark could not be written
};

// The record as the home holds it. A damaged one leaves its place only once the mark that
// says so stands: a start finding neither would take the account for one with nothing open.
RecordRead readRecord(Kind kind, const QString& account, Slot slot) {
    const QString path = recordPath(kind, account, slot);
    const Store::Contents contents = Store::read(path, Store::OnDamage::LeaveInPlace);
    RecordRead out;
    if (contents.state == Store::State::Absent) return out;
    if (contents.state == Store::State::Read) out.record = recordOf(contents.bytes);
    if (out.record) return out;
    out.damaged = true;
    const QString mark = damagePath(kind, account, slot);
    out.leftInPlace = !QFileInfo::exists(mark) && !Store::write(mark, QByteArray("unknown"));
    if (out.leftInPlace) qWarning("%s: its damage could not be marked; it stays in place", qPrintable(path));
    else (void)Store::keepAside(path, contents.why.isEmpty() ? QStringLiteral("not an open submission") : contents.why);
    return out;
}

QXOpenSubmission fromRecord(Kind kind, const QString& account, Slot slot, const QJsonObject& o) {
    QXOpenSubmission open(kind, account, slot);
    open.state = *stateOf(o.value(QStringLiteral("state")).toString());
    open.values = *textMap(o.value(QStringLiteral("values")));
    open.shown = *textMap(o.value(QStringLiteral("shown")));
    open.id = o.value(QStringLiteral("id")).toString();
    for (const QJsonValue& id : o.value(QStringLiteral("before")).toArray()) open.before.insert(id.toString());
    const QJsonArray digests = o.value(QStringLiteral("photoDigests")).toArray();
    const bool digested = o.contains(QStringLiteral("photoDigests"));
    const int photos = o.value(QStringLiteral("photos")).toInt();
    for (int i = 0; i < photos; ++i)
        open.photos << photoAt(kind, account, slot, i, digested ? digests.at(i) : QJsonValue(QJsonValue::Undefined));
    // An earlier version sent them in the order saved.
    open.sentCounted = o.contains(QStringLiteral("sentPhotos")) && !o.value(QStringLiteral("sentUncounted")).toBool();
    if (!o.contains(QStringLiteral("sentPhotos")))
        for (const QXOpenSubmission::Photo& photo : open.photos) open.sent << photo.id;
    for (const QJsonValue& id : o.value(QStringLiteral("sentPhotos")).toArray()) open.sent << id.toString();
    for (const QJsonValue& id : o.value(QStringLiteral("heldPhotos")).toArray()) open.held << id.toString();
    // Only what proves its record its own clears the mark: anything but false leaves it unproven.
    const QJsonValue onNone = o.value(QStringLiteral("takenOnNone"));
    open.takenOnNone = !onNone.isUndefined() && onNone != QJsonValue(false);
    // The last version kept only those that went and were not found missing or refused: once it
    // knew its record, any of its photographs may have gone to it (one refused after a lost answer
    // may have arrived), and it knew a photograph by its bytes alone. One before it kept none
    // (every submission goes through a save, from which on none went, before one goes).
    if (o.contains(QStringLiteral("sentPhotos")) && !o.contains(QStringLiteral("wentPhotos"))) {
        open.went = open.sent;
        for (const QXOpenSubmission::Photo& photo : open.photos)
            if (!open.id.isEmpty() && photo.identityKnown() && !open.went.contains(photo.id)) open.went << photo.id;
    }
    for (const QJsonValue& id : o.value(QStringLiteral("wentPhotos")).toArray()) open.went << id.toString();
    const QJsonObject looks = o.value(QStringLiteral("photoLooks")).toObject();
    for (auto it = looks.begin(); it != looks.end(); ++it) {
        const QByteArray text = it.value().toString().toLatin1();
        if (open.went.contains(it.key()) && QXPhotoLook::fromText(text)) open.looks.insert(it.key(), text);
    }
    return open;
}

// An open record an earlier version left in the user defaults.
std::optional<QXOpenSubmission> legacy(Kind kind, const QString& account) {
    const QVariantMap m = pf::UserDefaults::standard().objectForKey(legacyKey(kind, account)).toMap();
    if (m.isEmpty()) return std::nullopt;
    QXOpenSubmission open(kind, account);
    open.sentCounted = false;
    const QVariantMap values = m.value(QStringLiteral("values")).toMap();
    for (auto it = values.begin(); it != values.end(); ++it) open.values.insert(it.key(), it.value().toString());
    // A fault report counted its photographs among its entries; they were not kept, so each
    // is to be attached again (an empty place).
    const int photos = int(qBound(qint64(0), qint64(open.values.take(QStringLiteral("photos")).toInt()), kMostPhotos));
    for (int i = 0; i < photos; ++i) {
        open.photos << QXOpenSubmission::Photo{QByteArray(), QStringLiteral("lost-%1").arg(i)};
        open.sent << open.photos.last().id; // in the order saved, as it sent them
    }
    // An application kept nothing of its photograph: whether the service holds one is
    // unknown, not "none"; the service is asked, and the customer where it holds none.
    if (kind == Kind::ServiceApplication) {
        open.photos << QXOpenSubmission::Photo{QByteArray(), QStringLiteral("lost-0")};
        open.sent << open.photos.last().id;
    }
    for (const QString& id : m.value(QStringLiteral("before")).toStringList()) open.before.insert(id);
    open.id = m.value(QStringLiteral("id")).toString();
    if (m.value(QStringLiteral("filed")).toBool()) open.state = State::Filed;
    else if (m.value(QStringLiteral("mayHaveLeft")).toBool()) open.state = State::Unknown;
    else return std::nullopt; // its save never left
    return open;
}

// The damage kept aside of the records (the open one's, the one let go's) and of their folder:
// proof that a record may have been lost, until a settle answers it.
QStringList keptAsideOf(Kind kind, const QString& account) {
    return Store::keptAside(recordPath(kind, account)) + Store::keptAside(recordPath(kind, account, Slot::LetGo)) +
           Store::keptAside(folder());
}

// Damage found before that no settle of this kind and account has answered since. A settled
// mark names what it answered, one line each: the loss of the user defaults standing then
// (which may have lost a record an earlier version kept there; an earlier version wrote only
// this line), then the damage then kept aside. One that answers no damage standing now has
// done its work.
bool unansweredDamage(Kind kind, const QString& account) {
    const QString damagedAt = pf::UserDefaults::standard().damagedAt();
    const QString settled = settledPath(kind, account);
    const QStringList answered = QString::fromUtf8(Store::read(settled).bytes).split(QLatin1Char('\n'));
    const bool defaultsLoss = !damagedAt.isEmpty() && answered.first() != damagedAt;
    bool keptLoss = false;
    bool answersKept = false;
    for (const QString& name : keptAsideOf(kind, account)) {
        if (answered.contains(name)) answersKept = true;
        else keptLoss = true;
    }
    if (!answersKept && (damagedAt.isEmpty() || defaultsLoss)) Store::remove(settled);
    return defaultsLoss || keptLoss;
}

// The folder of the records, made when missing. Anything else in its place is damage: kept
// aside, which is itself proof that records may have been lost.
bool madeFolder() {
    if (QFileInfo(folder()).isDir()) return true;
    if (Store::occupied(folder())) (void)Store::keepAside(folder(), QStringLiteral("it is no folder"));
    return QDir().mkpath(folder());
}

// --- what an earlier version kept under the number as typed -----------------------------

// The accounts other than `account` this kind and slot keep anything under that are `account`
// as typed with blanks ("138 0013 8000"): earlier versions named what they kept by the account
// as typed, in file names and in the user defaults.
QStringList earlierNames(Kind kind, const QString& account, Slot slot) {
    const QString prefix = QFileInfo(base(kind, QString(), slot)).fileName();
    const QRegularExpression typed(QStringLiteral("^") + QRegularExpression::escape(prefix) +
                                   QStringLiteral("((?:\\d|%20)*%20(?:\\d|%20)*)\\."));
    QStringList candidates;
    for (const QString& name : QDir(folder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        candidates << QUrl::fromPercentEncoding(typed.match(name).captured(1).toLatin1());
    const QString key = legacyKey(kind, QString());
    if (slot == Slot::Open)
        for (const QString& name : pf::UserDefaults::standard().dictionaryRepresentation().keys())
            if (name.startsWith(key)) candidates << name.mid(key.size());
    QStringList out;
    for (const QString& earlier : candidates)
        if (earlier != account && QXMobileNumber::account(earlier) == account && !out.contains(earlier)) out << earlier;
    return out;
}

// A photograph's file is named by the digest of its bytes ("<base>.photo-<sha256>.jpg"): true
// when these are the bytes its name says. Never for any other file (damage kept aside too).
bool isWhatItsNameSays(const QString& path, const Store::Contents& contents) {
    static const QRegularExpression named(QStringLiteral("\\.photo-([0-9a-f]{64})\\.jpg$"));
    const QRegularExpressionMatch match = named.match(path);
    return match.hasMatch() && contents.state == Store::State::Read && sha256(contents.bytes) == match.captured(1);
}

// One file of the home moved to a name of its own, in one step: a kill leaves it under one name
// or the other, never neither, never half. Where `to` stands already, the same bytes are the
// same file; other bytes are kept aside as damage under `to`'s name, never written over it,
// but for a photograph: the copy whose bytes its name says is the photograph, wherever it stood.
void moveOver(const QString& from, const QString& to) {
    if (!Store::occupied(to)) {
        if (!Store::move(from, to))
            qWarning("%s could not be carried over to %s; it stays", qPrintable(from), qPrintable(to));
        return;
    }
    const Store::Contents mine = Store::read(from, Store::OnDamage::LeaveInPlace);
    const Store::Contents theirs = Store::read(to, Store::OnDamage::LeaveInPlace);
    if (mine.state == Store::State::Read && theirs.state == Store::State::Read && mine.bytes == theirs.bytes) {
        Store::remove(from);
        return;
    }
    if (isWhatItsNameSays(from, mine) && !isWhatItsNameSays(to, theirs)) {
        // The damaged copy goes aside first; where it cannot, the sound one stays for the next load.
        if (!Store::keepAside(to, QStringLiteral("not the photograph its name says")).isEmpty()) moveOver(from, to);
        return;
    }
    const QString kept = Store::keepAside(from, QStringLiteral("another stands under the number's name"));
    const QString aside = to + kept.mid(kept.lastIndexOf(QLatin1String(".damaged-")));
    if (!kept.isEmpty() && !Store::occupied(aside)) moveOver(kept, aside);
}

// The settled mark names the damage it answered, of the open record and of the one let go:
// under the number's names now, with any the number's own mark answered.
void carrySettled(Kind kind, const QString& typed, const QString& account, const QString& from, const QString& to) {
    const Store::Contents read = Store::read(from);
    if (read.state != Store::State::Read) return;
    QStringList lines = QString::fromUtf8(read.bytes).split(QLatin1Char('\n'));
    for (const Slot slot : {Slot::Open, Slot::LetGo}) {
        const QString fromName = QFileInfo(base(kind, typed, slot)).fileName() + QLatin1Char('.');
        const QString toName = QFileInfo(base(kind, account, slot)).fileName() + QLatin1Char('.');
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (lines[i].startsWith(fromName)) lines[i].replace(0, fromName.size(), toName);
    }
    const Store::Contents theirs = Store::read(to);
    if (theirs.state == Store::State::Read) lines = QString::fromUtf8(theirs.bytes).split(QLatin1Char('\n')) + lines.sliced(1);
    if (Store::write(to, lines.join(QLatin1Char('\n')).toUtf8())) Store::remove(from);
}

// A record of this kind, slot and account stands: in its file, or where an earlier version
// kept it.
bool holdsRecord(Kind kind, const QString& account, Slot slot) {
    return Store::occupied(recordPath(kind, account, slot)) ||
           (slot == Slot::Open && pf::UserDefaults::standard().hasKey(legacyKey(kind, account)));
}

// Everything this kind and slot keep under the account as typed goes under the account, once:
// the photographs first and the record last, each moved in one step, so that a kill anywhere
// leaves what the next load carries on. A record waits under the typed name while the account
// holds one (false): neither is written over nor set aside, and it comes over once that one is
// settled.
bool carryOver(Kind kind, const QString& typed, const QString& account, Slot slot) {
    if (holdsRecord(kind, typed, slot) && holdsRecord(kind, account, slot)) return false;
    const QString record = recordPath(kind, typed, slot);
    const QString fromName = QFileInfo(base(kind, typed, slot)).fileName();
    const QString toName = QFileInfo(base(kind, account, slot)).fileName();
    const QString into = folder() + QLatin1Char('/');
    for (const QString& name : QDir(folder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // A write a kill cut short is tidied where it stands.
        if (!name.startsWith(fromName + QLatin1Char('.')) || name.endsWith(QLatin1String(".new"))) continue;
        const QString rest = name.mid(fromName.size());
        if (rest == QLatin1String(".json")) continue; // last
        if (rest == QLatin1String(".settled")) carrySettled(kind, typed, account, into + name, into + toName + rest);
        else moveOver(into + name, into + toName + rest);
    }
    // Damage of a record whose name was too long to keep whole is kept under a cut name.
    for (const QString& name : Store::keptAside(record))
        moveOver(into + name, recordPath(kind, account, slot) + name.mid(name.lastIndexOf(QLatin1String(".damaged-"))));
    if (Store::occupied(record)) moveOver(record, recordPath(kind, account, slot));
    auto& defaults = pf::UserDefaults::standard();
    if (slot == Slot::Open && defaults.hasKey(legacyKey(kind, typed)) &&
        defaults.setObject(defaults.objectForKey(legacyKey(kind, typed)), legacyKey(kind, account)))
        defaults.removeObjectForKey(legacyKey(kind, typed));
    return true;
}

// Carries over what earlier versions kept under the account as typed, for both slots whichever
// is loaded: the open record's settled mark also answers damage of the one let go, which must
// stand under the number's name as the mark does before either is read. False while a record
// of `slot` waits for the account's own to be settled.
bool carryOverEarlierNames(Kind kind, const QString& account, Slot slot) {
    bool all = true;
    for (const Slot each : {Slot::Open, Slot::LetGo})
        for (const QString& typed : earlierNames(kind, account, each))
            if (!carryOver(kind, typed, account, each) && each == slot) all = false;
    return all;
}

// Its photographs go with it, those kept aside as damaged too.
void forgetPhotosAndLegacy(Kind kind, const QString& account, Slot slot) {
    for (const QString& file : photoFiles(kind, account, slot, true)) Store::remove(file);
    if (slot == Slot::Open && pf::UserDefaults::standard().hasKey(legacyKey(kind, account)))
        pf::UserDefaults::standard().removeObjectForKey(legacyKey(kind, account));
}
} // namespace

QXOpenSubmission::Photo QXOpenSubmission::Photo::of(const QByteArray& jpeg) {
    return {jpeg, sha256(jpeg), jpeg.size()};
}

QXOpenSubmission QXOpenSubmission::keptAs(Slot slot) const {
    QXOpenSubmission out = *this;
    out.slot_ = slot;
    return out;
}

QList<int> QXOpenSubmission::damagedPhotos() const {
    QList<int> out;
    for (int i = 0; i < photos.size(); ++i) {
        const Photo& photo = photos.at(i);
        // One that went to it once it was filed may be held: the service is asked first.
        const bool mayBeHeld = held.contains(photo.id) || (state == State::Filed && sent.contains(photo.id));
        if (photo.damaged() && !mayBeHeld) out << i;
    }
    return out;
}

QList<QByteArray> QXOpenSubmission::photoBytes() const {
    QList<QByteArray> out;
    for (const Photo& photo : photos) out << photo.bytes;
    return out;
}

void QXOpenSubmission::takePhotos(const QList<QByteArray>& shown) {
    QList<Photo> incoming;
    for (const QByteArray& jpeg : shown) incoming << Photo::of(jpeg);
    QList<Photo> out;
    for (const Photo& had : photos) {
        const auto same = std::find_if(incoming.begin(), incoming.end(), [&](const Photo& p) { return p.id == had.id; });
        if (same != incoming.end()) {
            out << *same; // still shown, or attached again as it was
            incoming.erase(same);
        } else if (had.damaged()) {
            out << had; // not shown: its place waits
        }
    }
    for (Photo& place : out)
        if (place.damaged() && !held.contains(place.id) && !incoming.isEmpty()) place = incoming.takeFirst();
    photos = out + incoming;
}

QXOpenSubmission::Loaded QXOpenSubmission::load(Kind kind, const QString& account, Slot slot) {
    Loaded out;
    if (kind == Kind::OnlinePurchase) return out;
    // One kept under the number as typed that waits for this one: a submission this one does
    // not know may stand.
    const bool waiting = !carryOverEarlierNames(kind, account, slot);
    const RecordRead read = readRecord(kind, account, slot);
    if (read.record) out.open = fromRecord(kind, account, slot, *read.record);
    if (!out.open && slot == Slot::Open) out.open = legacy(kind, account);
    if (out.open && out.open->state == State::Sending) out.open->state = State::Unknown;
    if (out.open && out.open->state == State::Refused) out.open.reset();
    // Damage kept aside before is the open submission's to answer.
    const bool earlierLoss = slot == Slot::Open && unansweredDamage(kind, account);
    out.damaged = read.damaged || waiting || outOfSight(recordPath(kind, account, slot)) ||
                  QFile::exists(damagePath(kind, account, slot)) || earlierLoss;
    return out;
}

bool QXOpenSubmission::keep() const {
    if (kind_ == Kind::OnlinePurchase) return true;
    // Never written over a damaged record before the mark that tells of it stands.
    if (readRecord(kind_, account_, slot_).leftInPlace || !madeFolder()) return false;
    QStringList kept;
    QJsonArray digests;
    for (const Photo& photo : photos) {
        digests.append(digestOf(photo));
        if (photo.damaged()) continue; // lost: attached again, it is written
        kept << photoPath(kind_, account_, slot_, photo.id);
        // Named by what it is: a file of that name that reads as it is was written before.
        if (Store::read(kept.last()).bytes != photo.bytes && !Store::write(kept.last(), photo.bytes)) return false;
    }
    QJsonArray ids;
    for (const QString& id : before) ids.append(id);
    QJsonObject o{{QStringLiteral("state"), QLatin1String(kStates[int(state)])},
                        {QStringLiteral("values"), toJson(values)},
                        {QStringLiteral("shown"), toJson(shown)},
                        {QStringLiteral("before"), ids},
                        {QStringLiteral("id"), id},
                        {QStringLiteral("photos"), int(photos.size())},
                        {QStringLiteral("photoDigests"), digests},
                        {QStringLiteral("sentPhotos"), QJsonArray::fromStringList(sent)},
                        {QStringLiteral("heldPhotos"), QJsonArray::fromStringList(sorted(held))},
                        {QStringLiteral("wentPhotos"), QJsonArray::fromStringList(went)}};
    QJsonObject wentLooks;
    for (const QString& photo : went)
        if (looks.contains(photo)) wentLooks.insert(photo, QString::fromLatin1(looks.value(photo)));
    if (!wentLooks.isEmpty()) o.insert(QStringLiteral("photoLooks"), wentLooks);
    if (!sentCounted) o.insert(QStringLiteral("sentUncounted"), true);
    if (takenOnNone) o.insert(QStringLiteral("takenOnNone"), true);
    if (!Store::write(recordPath(kind_, account_, slot_), QJsonDocument(o).toJson(QJsonDocument::Compact))) return false;
    for (const QString& file : photoFiles(kind_, account_, slot_))
        if (!kept.contains(file)) Store::remove(file);
    // Carried on from where an earlier version kept it: it is kept here now.
    if (slot_ == Slot::Open) pf::UserDefaults::standard().removeObjectForKey(legacyKey(kind_, account_));
    return true;
}

bool QXOpenSubmission::markSending() {
    state = State::Sending;
    if (keep()) return true;
    state = State::Ready; // nothing is out
    return false;
}

void QXOpenSubmission::moveTo(State next) {
    state = next;
    (void)keep();
}

void QXOpenSubmission::settle() const {
    if (kind_ == Kind::OnlinePurchase) return;
    Store::remove(recordPath(kind_, account_));
    forgetPhotosAndLegacy(kind_, account_, slot_);
    Store::remove(damagePath(kind_, account_));
    Store::remove(damagePath(kind_, account_, Slot::LetGo));
    const QStringList answers = QStringList{pf::UserDefaults::standard().damagedAt()} + keptAsideOf(kind_, account_);
    if (answers.size() == 1 && answers.first().isEmpty()) return;
    if (madeFolder()) (void)Store::write(settledPath(kind_, account_), answers.join(QLatin1Char('\n')).toUtf8());
}

void QXOpenSubmission::drop() const {
    if (kind_ == Kind::OnlinePurchase) return;
    // A damaged record whose mark could not be written stays where the next start finds it.
    if (!readRecord(kind_, account_, slot_).leftInPlace) Store::remove(recordPath(kind_, account_, slot_));
    forgetPhotosAndLegacy(kind_, account_, slot_);
}

QString QXOpenSubmission::homePath(Kind kind, const QString& account, const QString& ending) {
    return base(kind, account) + ending;
}
