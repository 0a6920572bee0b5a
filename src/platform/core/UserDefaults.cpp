#include "UserDefaults.h"
#include "Paths.h"
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <memory>
#include "HomeFile.h"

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
    const HomeFile::Contents contents = HomeFile::read(file_);
    if (contents.state == HomeFile::State::Damaged) return lost();
    if (contents.state == HomeFile::State::Absent) {
        // A damaged file kept aside whose loss could not be written down (a full disk) is
        // still a loss, not a first start.
        if (!HomeFile::keptAside(file_).isEmpty()) lost();
        return;
    }
    QDataStream in(contents.bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    in >> magic;
    QVariantMap m;
    if (magic == kMagic) in >> m;
    if (magic == kMagic && in.status() == QDataStream::Ok && in.atEnd()) {
        values_ = m;
        return;
    }
    HomeFile::keepAside(file_, QStringLiteral("not a user defaults file, or cut short"));
    lost();
}

// What the file held is lost to this run: the new file starts with the time of the loss.
void UserDefaults::lost() {
    values_.clear();
    values_.insert(QString::fromLatin1(kDamagedKey), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    synchronize();
}

void UserDefaults::markDamaged(const QString& key, const QString& why) {
    qWarning("user defaults: the entry %s is damaged (%s); what it held counts as unknown", qPrintable(key),
             qPrintable(why));
    values_.remove(key);
    values_.insert(QString::fromLatin1(kDamagedKey), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    synchronize();
}

QVariant UserDefaults::objectForKey(const QString& key, QMetaType::Type type) {
    const QVariant value = values_.value(key);
    if (!value.isValid() || value.typeId() == type) return value;
    markDamaged(key, QStringLiteral("%1 where %2 is kept").arg(QString::fromLatin1(value.typeName()),
                                                             QString::fromLatin1(QMetaType(type).name())));
    return {};
}

bool UserDefaults::synchronize() { return write(values_); }

bool UserDefaults::write(const QVariantMap& values) const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << values;
    // A value that streams badly would make a file that does not read back.
    return out.status() == QDataStream::Ok && HomeFile::write(file_, bytes);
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
        ++unwritten_;
        return false;
    }
    return change([&](QVariantMap& values) { values.insert(key, value); });
}

bool UserDefaults::removeObjectForKey(const QString& key) {
    return !values_.contains(key) || change([&](QVariantMap& values) { values.remove(key); });
}

// The values change only once the file holds the change.
bool UserDefaults::change(const std::function<void(QVariantMap&)>& edit) {
    QVariantMap values = values_;
    edit(values);
    if (!write(values)) {
        ++unwritten_;
        return false;
    }
    values_ = std::move(values);
    return true;
}

} // namespace pf
