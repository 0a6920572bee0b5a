#include "QXOpenSubmission.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QVariantMap>
#include <iterator>
#include "HomeFile.h"
#include "Paths.h"
#include "UserDefaults.h"

namespace {
using Kind = QXOpenSubmission::Kind;
using State = QXOpenSubmission::State;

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

// The account as a file name may carry it.
QString base(Kind kind, const QString& account) {
    return folder() + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(legacyKey(kind, account), QByteArray(), "/"));
}
QString recordPath(Kind kind, const QString& account) { return base(kind, account) + QStringLiteral(".json"); }
QString photoPath(Kind kind, const QString& account, qsizetype i) {
    return base(kind, account) + QStringLiteral(".photo%1.jpg").arg(i);
}
QString damagePath(Kind kind, const QString& account) { return base(kind, account) + QStringLiteral(".damaged"); }
QString settledPath(Kind kind, const QString& account) { return base(kind, account) + QStringLiteral(".settled"); }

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

// The record as the data directory holds it; nothing when it cannot be what it must be.
std::optional<QXOpenSubmission> parse(Kind kind, const QString& account, const QByteArray& bytes, bool& damaged) {
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    const QJsonObject o = doc.object();
    const auto values = textMap(o.value(QStringLiteral("values")));
    const auto shown = textMap(o.value(QStringLiteral("shown")));
    const auto state = stateOf(o.value(QStringLiteral("state")).toString());
    if (!doc.isObject() || !values || !shown || !state || !o.value(QStringLiteral("before")).isArray() ||
        !o.value(QStringLiteral("photos")).isDouble())
        return std::nullopt;
    QXOpenSubmission open(kind, account);
    open.state = *state;
    open.values = *values;
    open.shown = *shown;
    open.id = o.value(QStringLiteral("id")).toString();
    for (const QJsonValue& id : o.value(QStringLiteral("before")).toArray()) open.before.insert(id.toString());
    const int photos = o.value(QStringLiteral("photos")).toInt();
    for (int i = 0; i < photos; ++i) {
        const Store::Contents photo = Store::read(photoPath(kind, account, i));
        if (photo.state == Store::State::Read) open.photos << photo.bytes;
        else damaged = true; // a photograph it had is lost: what it holds is not fully known
    }
    return open;
}

// An open record an earlier version left in the user defaults.
std::optional<QXOpenSubmission> legacy(Kind kind, const QString& account) {
    const QVariantMap m = pf::UserDefaults::standard().objectForKey(legacyKey(kind, account)).toMap();
    if (m.isEmpty()) return std::nullopt;
    QXOpenSubmission open(kind, account);
    const QVariantMap values = m.value(QStringLiteral("values")).toMap();
    for (auto it = values.begin(); it != values.end(); ++it) open.values.insert(it.key(), it.value().toString());
    // A fault report counted its photographs among its entries; they were not kept.
    open.values.remove(QStringLiteral("photos"));
    for (const QString& id : m.value(QStringLiteral("before")).toStringList()) open.before.insert(id);
    open.id = m.value(QStringLiteral("id")).toString();
    if (m.value(QStringLiteral("filed")).toBool()) open.state = State::Filed;
    else if (m.value(QStringLiteral("mayHaveLeft")).toBool()) open.state = State::Unknown;
    else return std::nullopt; // its save never left
    return open;
}
} // namespace

QXOpenSubmission::Loaded QXOpenSubmission::load(Kind kind, const QString& account) {
    Loaded out;
    if (kind == Kind::OnlinePurchase) return out;
    const Store::Contents record = Store::read(recordPath(kind, account));
    if (record.state == Store::State::Read) {
        out.open = parse(kind, account, record.bytes, out.damaged);
        if (!out.open) (void)Store::keepAside(recordPath(kind, account), QStringLiteral("not an open submission"));
    }
    if (record.state == Store::State::Damaged || (record.state == Store::State::Read && !out.open)) {
        out.damaged = true;
        // Kept aside now: the mark says so at every later start until a submission settles.
        (void)Store::write(damagePath(kind, account), QByteArray("unknown"));
    }
    if (!out.open) out.open = legacy(kind, account);
    if (out.open && out.open->state == State::Sending) out.open->state = State::Unknown;
    if (out.open && out.open->state == State::Refused) out.open.reset();
    if (QFile::exists(damagePath(kind, account))) out.damaged = true;
    // Damaged user defaults may have lost an open record an earlier version kept there.
    const QString defaultsDamaged = pf::UserDefaults::standard().damagedAt();
    if (!defaultsDamaged.isEmpty() &&
        Store::read(settledPath(kind, account)).bytes != defaultsDamaged.toUtf8())
        out.damaged = true;
    return out;
}

bool QXOpenSubmission::keep() const {
    if (kind_ == Kind::OnlinePurchase) return true;
    QDir().mkpath(folder());
    for (qsizetype i = 0; i < photos.size(); ++i)
        if (!Store::write(photoPath(kind_, account_, i), photos.at(i))) return false;
    QJsonArray ids;
    for (const QString& id : before) ids.append(id);
    const QJsonObject o{{QStringLiteral("state"), QLatin1String(kStates[int(state)])},
                        {QStringLiteral("values"), toJson(values)},
                        {QStringLiteral("shown"), toJson(shown)},
                        {QStringLiteral("before"), ids},
                        {QStringLiteral("id"), id},
                        {QStringLiteral("photos"), int(photos.size())}};
    if (!Store::write(recordPath(kind_, account_), QJsonDocument(o).toJson(QJsonDocument::Compact))) return false;
    for (qsizetype i = photos.size(); QFile::exists(photoPath(kind_, account_, i)); ++i)
        Store::remove(photoPath(kind_, account_, i));
    // Carried on from where an earlier version kept it: it is kept here now.
    pf::UserDefaults::standard().removeObjectForKey(legacyKey(kind_, account_));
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
    drop();
    if (kind_ == Kind::OnlinePurchase) return;
    Store::remove(damagePath(kind_, account_));
    const QString defaultsDamaged = pf::UserDefaults::standard().damagedAt();
    if (defaultsDamaged.isEmpty()) return;
    QDir().mkpath(folder());
    (void)Store::write(settledPath(kind_, account_), defaultsDamaged.toUtf8());
}

void QXOpenSubmission::drop() const {
    if (kind_ == Kind::OnlinePurchase) return;
    Store::remove(recordPath(kind_, account_));
    for (qsizetype i = 0; QFile::exists(photoPath(kind_, account_, i)); ++i) Store::remove(photoPath(kind_, account_, i));
    if (pf::UserDefaults::standard().hasKey(legacyKey(kind_, account_)))
        pf::UserDefaults::standard().removeObjectForKey(legacyKey(kind_, account_));
}
