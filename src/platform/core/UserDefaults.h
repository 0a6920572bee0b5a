#pragma once
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace pf {

// The platform's user defaults: typed values by key, kept in one file in the
// data directory and written through on every change so they survive restarts.
//
// Every change is written whole or not at all (HomeFile): a change that did not reach the
// file changes nothing, in the file or in memory, and says so.
//
// A file that cannot be read back (empty, unreadable, not a defaults file, cut short) is not
// taken as "nothing stored": it is kept aside as "<file>.damaged-<stamp>" (said once, in the
// log), and the time it was found stays under kDamagedKey in the new file, so that a value
// that may have been lost (an open payment) can be taken as unknown rather than as absent.
// An entry that cannot be what its owner keeps there (a text where a map is kept) is damage
// of the same kind. No file at all is a first start.
class UserDefaults {
public:
    static constexpr const char* kDamagedKey = "pf.userDefaultsDamagedAt";

    static UserDefaults& standard();
    // Drops the in-memory copy; the next access reads the file of the current home.
    static void reset();

    QVariant objectForKey(const QString& key) const;
    // The entry when it is absent or of `type`; an entry of another type is damage
    // (markDamaged) and reads as absent.
    QVariant objectForKey(const QString& key, QMetaType::Type type);
    // The entry under `key` cannot be what was stored there: it is dropped, said once, and
    // the loss is written down under kDamagedKey as for an unreadable file.
    void markDamaged(const QString& key, const QString& why);
    QString stringForKey(const QString& key) const;       // empty when absent
    bool boolForKey(const QString& key) const;            // false when absent
    qint64 integerForKey(const QString& key) const;       // 0 when absent
    double doubleForKey(const QString& key) const;        // 0 when absent
    QByteArray dataForKey(const QString& key) const;
    bool hasKey(const QString& key) const;

    // Whether the change reached the file (a value that cannot be stored changes nothing).
    bool setObject(const QVariant& value, const QString& key); // invalid QVariant removes
    void setString(const QString& value, const QString& key) { setObject(value, key); }
    void setBool(bool value, const QString& key) { setObject(value, key); }
    void setInteger(qint64 value, const QString& key) { setObject(value, key); }
    void setDouble(double value, const QString& key) { setObject(value, key); }
    bool removeObjectForKey(const QString& key);
    // When an unreadable file was found (UTC, ISO text), or empty; see kDamagedKey.
    QString damagedAt() const { return values_.value(QString::fromLatin1(kDamagedKey)).toString(); }
    // How many changes of this copy did not reach the file: one who asked others to write
    // down their part (through a notification, say) sees whether every part arrived.
    quint64 unwrittenChanges() const { return unwritten_; }
    bool synchronize();
    QVariantMap dictionaryRepresentation() const { return values_; }
    QString filePath() const { return file_; }

private:
    explicit UserDefaults(const QString& file);
    void load();
    void lost();
    [[nodiscard]] bool write(const QVariantMap& values) const;
    [[nodiscard]] bool change(const std::function<void(QVariantMap&)>& edit);
    QString file_;
    QVariantMap values_;
    quint64 unwritten_ = 0;
};

} // namespace pf
