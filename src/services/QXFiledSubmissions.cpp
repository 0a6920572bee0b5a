/*
 * Keeps a small JSON record, per submission kind and account, of what was filed while a form is
 * open: the filed entries with their values and photo ids, the ids claimed, and a flag saying that
 * what was filed is unknown. read() loads and checks the file; known() merges it with what this
 * object holds in memory but may not have written. Every change (claim, add, answer, startAnew)
 * writes the merged state back. Online purchases keep no record. After a failed write, the
 * unwritten facts stay in memory and in unknownUnwritten_, so later queries still see them.
 */
#include "QXFiledSubmissions.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include "HomeFile.h"

namespace {
using Store = pf::HomeFile;

// No customer files more than a few while a form is open; the oldest go first past this.
constexpr qsizetype kMostKept = 16;
// Records claimed while a submission stays open: far more than any customer files meanwhile.
constexpr qsizetype kMostClaimed = 64;
// A record of that many entries is far smaller: a larger file is not one we wrote.
constexpr qint64 kMostBytes = qint64(1) << 20;

// Rejects the whole entry when any part has the wrong type, such as a number among the values or
// the photos, so read() can see the count drop and treat the file as damaged.
std::optional<QXFiledSubmissions::Filed> filedOf(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    if (!value.isObject() || !o.value(QStringLiteral("id")).isString() || !o.value(QStringLiteral("values")).isObject() ||
        !o.value(QStringLiteral("photos")).isArray())
        return std::nullopt;
    QXFiledSubmissions::Filed filed;
    filed.id = o.value(QStringLiteral("id")).toString();
    const QJsonObject values = o.value(QStringLiteral("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!it.value().isString()) return std::nullopt;
        filed.values.insert(it.key(), it.value().toString());
    }
    for (const QJsonValue& photo : o.value(QStringLiteral("photos")).toArray()) {
        if (!photo.isString()) return std::nullopt;
        filed.photos.insert(photo.toString());
    }
    return filed;
}

QJsonObject toJson(const QXFiledSubmissions::Filed& filed) {
    QJsonObject values;
    for (auto it = filed.values.begin(); it != filed.values.end(); ++it) values.insert(it.key(), it.value());
    // Photos are a set; sorting makes the same set always write the same array.
    QStringList photos(filed.photos.begin(), filed.photos.end());
    photos.sort();
    return {{QStringLiteral("id"), filed.id}, {QStringLiteral("values"), values},
            {QStringLiteral("photos"), QJsonArray::fromStringList(photos)}};
}

std::optional<QStringList> textsOf(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    QStringList out;
    for (const QJsonValue& text : value.toArray()) {
        // An empty id rejects the whole list, just as a non-string does.
        if (!text.isString() || text.toString().isEmpty()) return std::nullopt;
        out << text.toString();
    }
    return out;
}

// Keeps claims unique and in order of first claim, dropping the oldest past 64; for example, the
// 65th distinct id pushes out the first.
void addClaim(QStringList& claimed, const QString& id) {
    if (id.isEmpty() || claimed.contains(id)) return;
    claimed << id;
    while (claimed.size() > kMostClaimed) claimed.removeFirst();
}
} // namespace

QXFiledSubmissions::QXFiledSubmissions(Kind kind, QString account) : kind_(kind), account_(std::move(account)) {}

QString QXFiledSubmissions::path() const {
    return QXOpenSubmission::homePath(kind_, account_, QStringLiteral(".filed"));
}

// Written whole by write(); anything else is damage, kept aside: what it held is unknown, and
// the mark that says so is written in its place at once, so that no later read takes the
// account for one with nothing filed.
QXFiledSubmissions::Kept QXFiledSubmissions::read() {
    Kept kept;
    if (kind_ == Kind::OnlinePurchase) return kept;
    // Reads at most kMostBytes; the store moves damaged content aside instead of returning it.
    const Store::Contents read = Store::read(path(), Store::OnDamage::KeepAside, kMostBytes);
    if (read.state == Store::State::Absent) return kept;
    if (read.state == Store::State::Read) {
        const QJsonDocument doc = QJsonDocument::fromJson(read.bytes);
        const QJsonObject o = doc.object();
        const QJsonValue list = o.value(QStringLiteral("filed"));
        const QJsonValue claimed = o.value(QStringLiteral("claimed"));
        const QJsonValue unknown = o.value(QStringLiteral("unknown"));
        // Each good entry is kept here, but any bad one makes the count check below fail.
        for (const QJsonValue& value : list.toArray())
            if (const auto one = filedOf(value)) kept.filed << *one;
        // A file without claims reads as an empty list; a claims value that is present but
        // malformed gives nullopt.
        const std::optional<QStringList> ids = claimed.isUndefined() ? QStringList() : textsOf(claimed);
        // The file is sound only when its text is a JSON object, every entry parsed, neither list
        // exceeds its bound, and unknown is absent or a boolean. For example, 17 filed entries
        // fail even if all of them parse.
        const bool sound = doc.isObject() && list.isArray() && kept.filed.size() == list.toArray().size() &&
                           kept.filed.size() <= kMostKept && ids && ids->size() <= kMostClaimed &&
                           (unknown.isUndefined() || unknown.isBool());
        if (sound) {
            kept.unknown = unknown.toBool();
            // Going through addClaim enforces uniqueness again on the ids the file listed.
            for (const QString& id : *ids) addClaim(kept.claimed, id);
            // An earlier version kept no claims: the records its filings were filed as are.
            if (claimed.isUndefined())
                for (const Filed& f : kept.filed) addClaim(kept.claimed, f.id);
            return kept;
        }
        (void)Store::keepAside(path(), QStringLiteral("not a list of filed submissions"));
    }
    // Reached for damage (a state neither Absent nor Read) and for unsound contents: the filings
    // and claims held in memory are kept, and unknown is set true.
    kept = {filed_, claimed_, true};
    write(kept);
    return kept;
}

QXFiledSubmissions::Kept QXFiledSubmissions::known() {
    Kept kept = read();
    // Adds in-memory filings the file lacks, comparing id, values and photos together, so the same
    // id filed with other values appears twice.
    for (const Filed& f : filed_) {
        const bool has = std::any_of(kept.filed.cbegin(), kept.filed.cend(), [&](const Filed& k) {
            return k.id == f.id && k.values == f.values && k.photos == f.photos;
        });
        if (!has) kept.filed << f;
    }
    for (const QString& id : claimed_) addClaim(kept.claimed, id);
    // Also carries an unknown mark that could not be written.
    kept.unknown = kept.unknown || unknownUnwritten_;
    return kept;
}

void QXFiledSubmissions::write(Kept kept) {
    if (kind_ == Kind::OnlinePurchase) return;
    while (kept.filed.size() > kMostKept) kept.filed.removeFirst();
    QJsonArray list;
    for (const Filed& f : kept.filed) list.append(toJson(f));
    const QJsonObject o{{QStringLiteral("filed"), list},
                        {QStringLiteral("claimed"), QJsonArray::fromStringList(kept.claimed)},
                        {QStringLiteral("unknown"), kept.unknown}};
    (void)QDir().mkpath(QFileInfo(path()).path());
    if (Store::write(path(), QJsonDocument(o).toJson(QJsonDocument::Compact))) {
        unknownUnwritten_ = false;
        return;
    }
    qWarning("what was filed could not be written down; it is known while the form is open");
    // Only the unknown mark needs remembering here: filings and claims already stay in filed_ and
    // claimed_ and join the next known().
    unknownUnwritten_ = unknownUnwritten_ || kept.unknown;
}

void QXFiledSubmissions::startAnew(bool anyOpen) {
    if (kind_ == Kind::OnlinePurchase) return;
    // Reads before clearing memory, so damage is marked and the claims on file are known.
    const Kept kept = read();
    filed_.clear();
    claimed_.clear();
    unknownUnwritten_ = false;
    // With anyOpen false, the file is removed and nothing is kept.
    if (!anyOpen) {
        Store::remove(path());
        return;
    }
    claimed_ = kept.claimed;
    // While a form is open, the claims and the unknown mark are kept and the filings are dropped.
    write({{}, kept.claimed, kept.unknown});
}

bool QXFiledSubmissions::damaged() { return known().unknown; }

bool QXFiledSubmissions::holds(const QXTextMap& values, const QSet<QString>& photos) {
    const QList<Filed> filed = known().filed;
    // Matches when a filing has exactly these values and holds at least these photos; for example,
    // a filing with {a,b} holds {a} but not {a,c}.
    return std::any_of(filed.cbegin(), filed.cend(),
                       [&](const Filed& f) { return f.values == values && f.photos.contains(photos); });
}

QSet<QString> QXFiledSubmissions::claimed() {
    const QStringList ids = known().claimed;
    return QSet<QString>(ids.cbegin(), ids.cend());
}

void QXFiledSubmissions::claim(const QString& id) {
    if (id.isEmpty()) return;
    addClaim(claimed_, id);
    // Writes the merged state, so the claim is on file unless the write fails.
    write(known());
}

void QXFiledSubmissions::add(Filed filed) {
    addClaim(claimed_, filed.id);
    filed_ << std::move(filed);
    while (filed_.size() > kMostKept) filed_.removeFirst();
    write(known());
}

void QXFiledSubmissions::answer() {
    Kept kept = known();
    // Clears the unknown mark both on file and in memory, keeping the filings and claims.
    kept.unknown = false;
    unknownUnwritten_ = false;
    write(kept);
}
