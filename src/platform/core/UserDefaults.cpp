#include "UserDefaults.h"
#include "Paths.h"
#include <QDataStream>
#include <QDateTime>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <memory>

namespace pf {

namespace {
std::unique_ptr<UserDefaults>& instance() {
    static std::unique_ptr<UserDefaults> p;
    return p;
}
constexpr quint32 kMagic = 0x51584446; // "QXDF"

// Whether the value reads back from the file (a type without stream operators is
// written as nothing readable).
bool storable(const QVariant& value) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << value;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    QVariant back;
    in >> back;
    return out.status() == QDataStream::Ok && in.status() == QDataStream::Ok;
}
}

UserDefaults& UserDefaults::standard() {
    auto& p = instance();
    if (!p) p.reset(new UserDefaults(Paths::dataDirectory() + "/userdefaults.dat"));
    return *p;
}

void UserDefaults::reset() { instance().reset(); }

UserDefaults::UserDefaults(const QString& file) : file_(file) { load(); }

void UserDefaults::load() {
    QFile f(file_);
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly)) return keepAside(f);
    if (f.size() == 0) return; // created, never written
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    in >> magic;
    QVariantMap m;
    if (magic == kMagic) in >> m;
    if (magic == kMagic && in.status() == QDataStream::Ok) {
        values_ = m;
        return;
    }
    keepAside(f);
}

// What the file held is lost to this run: the file goes aside (the next change replaces
// it), and the loss is written down in the new one.
void UserDefaults::keepAside(QFile& f) {
    f.close();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = file_ + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(kept); ++n) kept = file_ + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    const bool moved = QFile::copy(file_, kept);
    qWarning("user defaults %s are unreadable; %s", qPrintable(file_),
             moved ? qPrintable(QStringLiteral("kept as ") + kept) : "they could not be kept aside");
    values_.insert(QString::fromLatin1(kDamagedKey), now.toString(Qt::ISODate));
    synchronize();
}

bool UserDefaults::synchronize() {
    QSaveFile f(file_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QDataStream out(&f);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << values_;
    if (out.status() != QDataStream::Ok) { // the file keeps what it held
        f.cancelWriting();
        return false;
    }
    if (f.commit()) return true;
    qWarning("user defaults %s could not be written", qPrintable(file_));
    return false;
}

QVariant UserDefaults::objectForKey(const QString& key) const { return values_.value(key); }
QString UserDefaults::stringForKey(const QString& key) const { return values_.value(key).toString(); }
bool UserDefaults::boolForKey(const QString& key) const { return values_.value(key).toBool(); }
qint64 UserDefaults::integerForKey(const QString& key) const { return values_.value(key).toLongLong(); }
double UserDefaults::doubleForKey(const QString& key) const { return values_.value(key).toDouble(); }
QByteArray UserDefaults::dataForKey(const QString& key) const { return values_.value(key).toByteArray(); }
bool UserDefaults::hasKey(const QString& key) const { return values_.contains(key); }

bool UserDefaults::setObject(const QVariant& value, const QString& key) {
    if (!value.isValid()) return removeObjectForKey(key);
    if (!storable(value)) {
        // Kept, it would make every later write of the file fail.
        qWarning("user defaults: a value of type %s cannot be stored (key %s)", value.typeName(), qPrintable(key));
        return false;
    }
    values_.insert(key, value);
    return synchronize();
}

bool UserDefaults::removeObjectForKey(const QString& key) {
    return !values_.remove(key) || synchronize();
}

} // namespace pf
