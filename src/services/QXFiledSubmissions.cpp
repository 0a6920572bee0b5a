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
// A record of that many entries is far smaller: a larger file is not one we wrote.
constexpr qint64 kMostBytes = qint64(1) << 20;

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
    QStringList photos(filed.photos.begin(), filed.photos.end());
    photos.sort();
    return {{QStringLiteral("id"), filed.id}, {QStringLiteral("values"), values},
            {QStringLiteral("photos"), QJsonArray::fromStringList(photos)}};
}
} // namespace

QXFiledSubmissions::QXFiledSubmissions(Kind kind, QString account) : kind_(kind), account_(std::move(account)) {
    (void)read();
    forget();
}

QString QXFiledSubmissions::path() const {
    return QXOpenSubmission::homePath(kind_, account_, QStringLiteral(".filed"));
}

// None when the home holds none; damage is kept aside, said, and leaves them unknown.
std::optional<QList<QXFiledSubmissions::Filed>> QXFiledSubmissions::read() const {
    if (kind_ == Kind::OnlinePurchase) return std::nullopt;
    const Store::Contents read = Store::read(path(), Store::OnDamage::KeepAside, kMostBytes);
    if (read.state == Store::State::Absent) return std::nullopt;
    if (read.state != Store::State::Read) {
        damaged_ = true;
        return std::nullopt;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(read.bytes);
    const QJsonValue list = doc.object().value(QStringLiteral("filed"));
    QList<Filed> filed;
    for (const QJsonValue& value : list.toArray())
        if (const auto one = filedOf(value)) filed << *one;
    if (!doc.isObject() || !list.isArray() || filed.size() != list.toArray().size() || filed.size() > kMostKept) {
        damaged_ = true;
        (void)Store::keepAside(path(), QStringLiteral("not a list of filed submissions"));
        return std::nullopt;
    }
    return filed;
}

QList<QXFiledSubmissions::Filed> QXFiledSubmissions::all() const { return read().value_or(QList<Filed>()) + unwritten_; }

bool QXFiledSubmissions::holds(const QXTextMap& values, const QSet<QString>& photos) const {
    const QList<Filed> filed = all();
    return std::any_of(filed.cbegin(), filed.cend(),
                       [&](const Filed& f) { return f.values == values && f.photos.contains(photos); });
}

QSet<QString> QXFiledSubmissions::ids() const {
    QSet<QString> out;
    for (const Filed& f : all())
        if (!f.id.isEmpty()) out.insert(f.id);
    return out;
}

void QXFiledSubmissions::add(Filed filed) {
    if (kind_ == Kind::OnlinePurchase) return;
    QList<Filed> kept = read().value_or(QList<Filed>()) << std::move(filed);
    while (kept.size() > kMostKept) kept.removeFirst();
    QJsonArray list;
    for (const Filed& f : kept) list.append(toJson(f));
    (void)QDir().mkpath(QFileInfo(path()).path());
    // Filed after the customer was asked: damage found before is answered, as a settle answers it.
    damaged_ = false;
    if (Store::write(path(), QJsonDocument(QJsonObject{{QStringLiteral("filed"), list}}).toJson(QJsonDocument::Compact)))
        return;
    qWarning("a submission just filed could not be written down; it is known while the form is open");
    unwritten_ << kept.last();
}

void QXFiledSubmissions::forget() {
    unwritten_.clear();
    damaged_ = false;
    Store::remove(path());
}
