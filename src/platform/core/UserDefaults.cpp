#include "UserDefaults.h"
#include "Paths.h"
#include <QDataStream>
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
    if (!f.open(QIODevice::ReadOnly)) return;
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
    // An unreadable file starts empty rather than failing; a copy is kept, since the
    // next change replaces the file.
    if (f.size() == 0) return;
    const QString kept = file_ + ".corrupt";
    QFile::remove(kept);
    f.close();
    QFile::copy(file_, kept);
    qWarning("user defaults %s are unreadable; starting empty, the old file is kept as %s",
             qPrintable(file_), qPrintable(kept));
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
    return f.commit();
}

QVariant UserDefaults::objectForKey(const QString& key) const { return values_.value(key); }
QString UserDefaults::stringForKey(const QString& key) const { return values_.value(key).toString(); }
bool UserDefaults::boolForKey(const QString& key) const { return values_.value(key).toBool(); }
qint64 UserDefaults::integerForKey(const QString& key) const { return values_.value(key).toLongLong(); }
double UserDefaults::doubleForKey(const QString& key) const { return values_.value(key).toDouble(); }
QByteArray UserDefaults::dataForKey(const QString& key) const { return values_.value(key).toByteArray(); }
bool UserDefaults::hasKey(const QString& key) const { return values_.contains(key); }

void UserDefaults::setObject(const QVariant& value, const QString& key) {
    if (!value.isValid()) { removeObjectForKey(key); return; }
    if (!storable(value)) {
        // Kept, it would make every later write of the file fail.
        qWarning("user defaults: a value of type %s cannot be stored (key %s)", value.typeName(), qPrintable(key));
        return;
    }
    values_.insert(key, value);
    synchronize();
}

void UserDefaults::removeObjectForKey(const QString& key) {
    if (values_.remove(key)) synchronize();
}

} // namespace pf
